#pragma once

#include "descriptor.h"

#include "core/copy_files.h"

#include <QByteArray>

#include <atomic>

#include <memory>
#include <sys/stat.h>

/// What the kernel turned out unable to do for the copies into one folder, so that later
/// copies do not ask again.
struct FolderAbilities
{
    std::atomic<bool> noClones{false};
    std::atomic<bool> noKernelCopies{false};
    std::atomic<bool> noAccessLists{false};
};

/// What the copy `name` in the folder `folder` would meet where this folder's copies are
/// made and placed, told without making it; std::nullopt when nothing is seen in the way.
std::optional<CopyError> foreseePosixCopy(const QByteArray& folder, const QByteArray& name,
                                          bool replace);

/// A destination folder, held open for the copies made in it, so that each copy is made
/// and named relative to the folder it was meant for.
class PosixCopyFolder final : public CopyFolder
{
public:
    /// Throws CopyError about the target.
    explicit PosixCopyFolder(const QByteArray& path);

    FileIdentity identity() const override;
    std::unique_ptr<CopyTarget> createTarget(const QString& name,
                                             const CopySource& source) override;
    bool flushable() const override { return m_readable; }
    void flush() override;
    std::unique_ptr<CopyReadBack> readStanding(const QString& name) override;

private:
    void dropInheritedAccessList(int file);

    std::shared_ptr<const Descriptor> m_folder;
    std::shared_ptr<FolderAbilities> m_abilities = std::make_shared<FolderAbilities>();
    bool m_readable = true;
    bool m_passesAccessList = true;
    struct stat m_status{};
};

/// A copy written where nobody sees it: a file without a name, or where the file system
/// has none of those, a hidden file of our own name pattern.
class PosixCopyTarget final : public CopyTarget
{
public:
    /// `mode`: the permission bits the file was created with.
    PosixCopyTarget(std::shared_ptr<const Descriptor> folder,
                    std::shared_ptr<FolderAbilities> abilities, QByteArray name, Descriptor file,
                    QByteArray temporaryName, mode_t mode);
    ~PosixCopyTarget() override;

    bool cloneFrom(CopySource& source) override;
    std::optional<qint64> copyRange(CopySource& source, qint64 offset, qint64 length) override;
    void write(qint64 offset, const char* data, qint64 length) override;
    void finish(CopySource& source, qint64 size) override;
    void flushData() override;
    std::unique_ptr<CopyReadBack> readBack() override;
    bool place(bool replace) override;

private:
    bool linkUnder(const QByteArray& name);
    QByteArray linkUnderTemporaryName();
    bool placeNamed(bool replace);
    void startWriteback(qint64 end);

    std::shared_ptr<const Descriptor> m_folder;
    QByteArray m_name;
    Descriptor m_file;
    QByteArray m_temporaryName; // empty for a file without a name
    bool m_placed = false;
    qint64 m_size = 0; // as far as the data written reaches
    qint64 m_writebackFrom = 0; // where the data not yet sent to the disk begins
    mode_t m_mode;
    std::shared_ptr<FolderAbilities> m_abilities;
};
