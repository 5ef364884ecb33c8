#pragma once

#include "core/walk_reader.h"

#include <QByteArray>
#include <QHash>
#include <QQueue>

/// A walk's reader that keeps the last folders it met open and asks about a path inside one
/// of them relative to it: the kernel then resolves one name instead of the whole path.
class NativeWalkReader final : public WalkReader
{
public:
    NativeWalkReader() = default;
    ~NativeWalkReader() override;
    NativeWalkReader(const NativeWalkReader&) = delete;
    NativeWalkReader& operator=(const NativeWalkReader&) = delete;

    std::optional<quint32> attributes(const QString& path) override;
    std::optional<QString> canonicalPath(const QString& path) override;
    QStringList subFolders(const QString& folder, FolderFiles* files) override;

private:
    // Where a path's last name is looked up: in an open folder, or the whole path from the
    // current folder; none for a path that has no native form.
    struct Place
    {
        int dirFd;
        QByteArray name;
    };
    std::optional<Place> placeOf(const QString& path) const;
    void keepOpen(const QString& key, int fd);

    QHash<QString, int> m_open; // by the folder's path without trailing separators
    QQueue<QString> m_opened;   // oldest first
};
