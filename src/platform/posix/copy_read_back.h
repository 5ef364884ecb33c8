#pragma once

#include "descriptor.h"

#include "core/copy_files.h"

#include <QByteArray>

#include <cstdlib>
#include <memory>

/// A copy read back from its disk, around the system's cache where the file system allows
/// (direct reads), otherwise through it with the copy's cached pages dropped first.
class PosixCopyReadBack final : public CopyReadBack
{
public:
    /// Throws CopyError about the target.
    PosixCopyReadBack(const QByteArray& folder, const QByteArray& name);

    FileIdentity identity() const override { return m_identity; }
    QByteArrayView next() override;

private:
    void readThroughTheCache();

    Descriptor m_file;
    FileIdentity m_identity;
    bool m_direct = true;
    std::unique_ptr<char, decltype(&std::free)> m_buffer{nullptr, &std::free};
};

/// Removes `name` in `folder` when it is still `file`. Throws CopyError about the target.
void removeCopyIfStill(const QByteArray& folder, const QByteArray& name, const FileIdentity& file);
