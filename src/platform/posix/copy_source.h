#pragma once

#include "descriptor.h"

#include "core/copy_files.h"

#include <QByteArray>

#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

/// The extended attributes a copy takes over from its source, read once however many
/// copies are made.
struct CopiedAttributes
{
    /// The access list, as the system stores it; empty when the file has none.
    QByteArray accessList;
    /// The "user." attributes, name and value.
    std::vector<std::pair<QByteArray, QByteArray>> user;
};

/// A regular file opened to be copied; anything else is refused before it is opened, so
/// neither a pipe nor a device can hold the copy.
class PosixCopySource final : public CopySource
{
public:
    /// `judged`: what the look that decided the copy found at the path. A regular file found
    /// then is opened at once (without waiting, whatever stands there by now) and held to
    /// what it was: a file that is not that one, or not that any more, is found out by
    /// checkUnchanged() before a copy of it takes its name. Throws CopyError about the source.
    PosixCopySource(const QByteArray& path, const std::optional<FileStamp>& judged);

    qint64 size() const override { return m_opened.st_size; }
    bool streamed() const override { return m_streamed; }
    FileIdentity identity() const override;
    qint64 read(qint64 offset, char* buffer, qint64 length) override;
    std::optional<DataRegion> nextData(qint64 offset) override;
    Look checkUnchanged() override;

    int fd() const { return m_fd.get(); }
    const struct stat& status() const { return m_opened; }
    const CopiedAttributes& attributes();

private:
    void lookAtPath();

    QByteArray m_path;
    Descriptor m_fd;
    struct stat m_opened{};
    bool m_streamed = false;
    std::mutex m_attributesMutex;
    bool m_attributesRead = false;
    CopiedAttributes m_attributes;
};
