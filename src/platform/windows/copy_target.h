#pragma once

#include "handle.h"

#include "core/copy_files.h"

#include <QString>

#include <atomic>
#include <memory>

/// A destination folder as its copies share it.
struct OpenFolder
{
    QString path;
    /// Held open so that the folder's removal during the run is noticed.
    Handle handle;
    FileIdentity identity;
    /// 0 where files cannot share blocks.
    qint64 clusterSize = 0;
    /// Set once the file system turned out unable to share blocks, so that later copies do
    /// not ask again.
    std::atomic<bool> noClones{false};
};

/// A destination folder, held open for the copies made in it.
class WindowsCopyFolder final : public CopyFolder
{
public:
    /// Throws CopyError about the target.
    explicit WindowsCopyFolder(const QString& path);

    FileIdentity identity() const override { return m_folder->identity; }
    std::unique_ptr<CopyTarget> createTarget(const QString& name, const CopySource& source) override;
    bool flushable() const override { return true; }
    void flush() override;
    std::unique_ptr<CopyReadBack> readStanding(const QString& name) override;

private:
    std::shared_ptr<OpenFolder> m_folder = std::make_shared<OpenFolder>();
};

/// A copy written where nobody sees it: a hidden file of our own name pattern, which only its
/// writer can remove or rename while it is being written.
class WindowsCopyTarget final : public CopyTarget
{
public:
    WindowsCopyTarget(std::shared_ptr<OpenFolder> folder, QString name, Handle file);
    ~WindowsCopyTarget() override;

    bool cloneFrom(CopySource& source) override;
    std::optional<qint64> copyRange(CopySource& source, qint64 offset, qint64 length) override;
    void write(qint64 offset, const char* data, qint64 length) override;
    void finish(CopySource& source, qint64 size) override;
    void flushData() override;
    std::unique_ptr<CopyReadBack> readBack() override;
    bool place(bool replace) override;

private:
    bool renameTo(bool replace);
    [[noreturn]] void failPlacing(bool replace, DWORD error);

    std::shared_ptr<OpenFolder> m_folder;
    QString m_name;
    Handle m_file;
    bool m_placed = false;
    qint64 m_size = 0; // as far as the data written reaches
    DWORD m_attributes = FILE_ATTRIBUTE_ARCHIVE; // what the copy shows once named
};
