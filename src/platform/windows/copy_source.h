#pragma once

#include "handle.h"

#include "core/copy_files.h"

#include <string>
#include <windows.h>

/// A regular file opened to be copied; a pipe or a device is refused without reading it.
class WindowsCopySource final : public CopySource
{
public:
    /// Throws CopyError about the source.
    explicit WindowsCopySource(const std::wstring& path);

    qint64 size() const override { return m_size; }
    bool streamed() const override { return m_size == 0; }
    FileIdentity identity() const override { return m_identity; }
    qint64 read(qint64 offset, char* buffer, qint64 length) override;
    std::optional<DataRegion> nextData(qint64 offset) override;
    Look checkUnchanged() override;

    HANDLE handle() const { return m_file.get(); }
    /// The attributes and times the file had when it was opened.
    const FILE_BASIC_INFO& basics() const { return m_basics; }

private:
    std::wstring m_path;
    Handle m_file;
    FileIdentity m_identity;
    qint64 m_size = 0;
    FILE_BASIC_INFO m_basics{};
};
