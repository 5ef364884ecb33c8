#pragma once

#include <QString>
#include <QTemporaryDir>

/// A file system of its own, mounted on a temporary folder for one test and unmounted
/// after it: a small tmpfs to fill up, or a loop-mounted image of a given kind. Needs root;
/// why() tells what was missing when it could not be made.
class ScratchMount
{
public:
    /// A tmpfs of `bytes`.
    static ScratchMount tmpfs(qint64 bytes);
    /// An image of `bytes` made with mkfs.`type` and `options`, mounted through a loop device.
    static ScratchMount image(const QString& type, qint64 bytes, const QStringList& options = {});
    /// An image of `bytes` made with mkfs.`type`, mounted by the FUSE driver `driver` on a
    /// loop device of its own ("ntfs-3g", "mount.exfat-fuse"): the file systems of Windows'
    /// making as a Linux desktop reaches them.
    static ScratchMount fuse(const QString& type, const QString& driver, qint64 bytes);

    ScratchMount(ScratchMount&& other) noexcept;
    ~ScratchMount();

    bool mounted() const { return m_mounted; }
    const QString& why() const { return m_why; }
    QString path() const { return m_folder.path(); }

private:
    ScratchMount() = default;
    bool made(const QString& type, qint64 bytes, const QStringList& options);
    bool runs(const QString& program, const QStringList& arguments);

    QTemporaryDir m_folder;
    QString m_image;
    QString m_loopDevice;
    bool m_mounted = false;
    QString m_why;
};
