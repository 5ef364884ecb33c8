#pragma once

#include "handle.h"

#include "core/copy_files.h"

#include <QByteArray>

/// A copy read back from its disk through a handle of its own on the copy, around the
/// system's cache, into memory aligned to the disk's sectors; through the cache where the
/// file system refuses that (some network file systems).
class WindowsCopyReadBack final : public CopyReadBack
{
public:
    /// `file`: the copy's own handle, its data flushed. Throws CopyError about the target.
    explicit WindowsCopyReadBack(HANDLE file);
    ~WindowsCopyReadBack() override;
    WindowsCopyReadBack(const WindowsCopyReadBack&) = delete;
    WindowsCopyReadBack& operator=(const WindowsCopyReadBack&) = delete;

    QByteArrayView next() override;

private:
    Handle m_file;
    char* m_buffer = nullptr;
};

/// A file someone else may have written, read through the system's cache, as any reader
/// would see it.
class WindowsStandingFile final : public CopyReadBack
{
public:
    explicit WindowsStandingFile(Handle file);

    QByteArrayView next() override;

private:
    Handle m_file;
    QByteArray m_buffer;
};
