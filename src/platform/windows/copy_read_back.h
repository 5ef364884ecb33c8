#pragma once

#include "handle.h"

#include "core/copy_files.h"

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
