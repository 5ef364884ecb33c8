#pragma once

#include "descriptor.h"

#include "core/copy_files.h"

#include <QByteArray>

/// A copy read back from its disk: the pages the system caches of it are dropped when it is
/// opened, so every read goes to the disk.
class PosixCopyReadBack final : public CopyReadBack
{
public:
    /// Throws CopyError about the target.
    PosixCopyReadBack(const QByteArray& folder, const QByteArray& name);

    FileIdentity identity() const override { return m_identity; }
    qint64 read(char* buffer, qint64 length) override;

private:
    Descriptor m_file;
    FileIdentity m_identity;
};

/// Removes `name` in `folder` when it is still `file`. Throws CopyError about the target.
void removeCopyIfStill(const QByteArray& folder, const QByteArray& name, const FileIdentity& file);
