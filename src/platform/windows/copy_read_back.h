#pragma once

#include "handle.h"

#include "core/copy_files.h"

#include <QString>

/// A copy read back from its disk around the system's cache, into memory aligned to the
/// disk's sectors; through the cache where the file system refuses that (some network
/// file systems).
class WindowsCopyReadBack final : public CopyReadBack
{
public:
    /// Throws CopyError about the target.
    WindowsCopyReadBack(const QString& folder, const QString& name);
    ~WindowsCopyReadBack() override;
    WindowsCopyReadBack(const WindowsCopyReadBack&) = delete;
    WindowsCopyReadBack& operator=(const WindowsCopyReadBack&) = delete;

    FileIdentity identity() const override { return m_identity; }
    QByteArrayView next() override;

private:
    Handle m_file;
    FileIdentity m_identity;
    char* m_buffer = nullptr;
};

/// Removes `name` in `folder` when it is still `file`. Throws CopyError about the target.
void removeCopyIfStill(const QString& folder, const QString& name, const FileIdentity& file);
