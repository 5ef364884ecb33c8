#pragma once

#include "core/file_system.h"
#include "core/path_style.h"

#include <QHash>
#include <QList>

/// An in-memory file system for what this machine cannot show: Windows paths and
/// attribute values, access refused while running as root, failures at a chosen call.
class FakeFileSystem final : public FileSystem
{
public:
    explicit FakeFileSystem(PathStyle style = PathStyle::windows());

    void addFolder(const QString& path, quint32 attributes = FileAttribute::Directory);
    void addFile(const QString& path, const QByteArray& content = {}, quint32 attributes = FileAttribute::Archive);
    bool contains(const QString& path) const;
    QByteArray content(const QString& path) const;

    /// Listing this folder fails with the error number (EACCES, ENOENT, ...).
    void failListing(const QString& folder, int error);
    /// Reading this file fails once this many bytes have been read.
    void failReadingAfter(const QString& path, qint64 bytes);
    /// Setting this file's attributes fails with the error number.
    void failSetAttributes(const QString& path, int error);
    /// Creating this folder fails with the error number.
    void failCreateFolder(const QString& path, int error);
    /// Copying this source fails with the error number once this many bytes are written.
    void failCopyAfter(const QString& source, qint64 bytes, int error);

    bool modificationTimeReadable(const QString& path) const override;
    std::optional<quint32> attributes(const QString& path) const override;
    void setAttributesNormal(const QString& path) override;
    QStringList listFiles(const QString& folder, const QString& pattern) const override;
    FolderFiles filesOf(const QString& folder) const override;
    /// The path itself when it exists: this file system has no links.
    std::optional<QString> canonicalPath(const QString& path) const override;
    bool isOpenableFile(const QString& path) const override;
    QStringList subFolders(const QString& folder) const override;
    QStringList subFoldersAndFiles(const QString& folder, FolderFiles& files) const override;
    void createFolder(const QString& path) override;
    bool deleteFile(const QString& path) override;
    bool forceDeleteFile(const QString& path) override;
    QStringList filesIn(const QString& folder) const override;
    bool sameFile(const QString& first, const QString& second) const override;
    void copyToNewFile(const QString& source, const QString& target,
                       const std::function<void()>& betweenPieces) override;
    void renameFile(const QString& from, const QString& to, bool replace) override;
    std::unique_ptr<QIODevice> openForReading(const QString& path) const override;

private:
    struct Entry
    {
        bool folder = false;
        quint32 attributes = 0;
        QByteArray content;
    };
    QString key(const QString& path) const;
    QString parentOf(const QString& key) const;
    QStringList children(const QString& folder, bool folders) const;
    void add(const QString& path, Entry entry);
    void remove(const QString& key);

    PathStyle m_style;
    QList<QString> m_order; // listing order is the order of creation
    QHash<QString, Entry> m_entries;
    QHash<QString, int> m_listingErrors;
    QHash<QString, qint64> m_readLimits;
    QHash<QString, int> m_setAttributeErrors;
    QHash<QString, int> m_createErrors;
    struct CopyFault
    {
        qint64 bytes;
        int error;
    };
    QHash<QString, CopyFault> m_copyFaults;
};
