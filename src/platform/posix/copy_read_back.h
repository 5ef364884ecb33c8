#pragma once

#include "descriptor.h"

#include "core/copy_files.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>

/// A copy read back from its disk through the copy's own descriptor: around the system's cache
/// where the file system allows (direct reads), otherwise through it with the copy's cached
/// pages dropped first. Lives no longer than the copy's descriptor; leaves it as it found it.
class PosixCopyReadBack final : public CopyReadBack
{
public:
    /// `file` is the copy's descriptor, its data flushed; it stays the caller's.
    explicit PosixCopyReadBack(int file);
    ~PosixCopyReadBack() override;

    QByteArrayView next() override;

private:
    void readThroughTheCache();

    int m_file;
    int m_flags;
    bool m_direct = false;
    qint64 m_piece;
    qint64 m_at = 0;
    std::unique_ptr<char, decltype(&std::free)> m_buffer{nullptr, &std::free};
};

/// A file someone else may have written, read through the system's cache, as any reader
/// would see it.
class PosixStandingFile final : public CopyReadBack
{
public:
    explicit PosixStandingFile(Descriptor file);

    QByteArrayView next() override;

private:
    Descriptor m_file;
    QByteArray m_buffer;
    qint64 m_at = 0;
};
