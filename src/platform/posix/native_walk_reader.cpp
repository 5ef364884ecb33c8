#include "native_walk_reader.h"

#include "folder_entries.h"
#include "folder_reader.h"
#include "native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for a walk down a chain and across the folders of one parent, far below the
// number of descriptors a process may hold.
constexpr qsizetype kFoldersKeptOpen = 256;

QString withoutTrailingSeparators(const QString& path)
{
    qsizetype end = path.size();
    while (end > 1 && path[end - 1] == u'/')
        --end;
    return path.left(end);
}

} // namespace

NativeWalkReader::~NativeWalkReader()
{
    for (const int fd : std::as_const(m_open))
        ::close(fd);
}

// A path whose parent is open is looked up by its last name in it. A path with a trailing
// separator (which makes the lookup look through a link), ".", ".." and a path without a
// parent are looked up whole.
std::optional<NativeWalkReader::Place> NativeWalkReader::placeOf(const QString& path) const
{
    const qsizetype cut = path.lastIndexOf(u'/');
    if (cut >= 0 && cut + 1 < path.size()) {
        const QString name = path.mid(cut + 1);
        const auto parent = m_open.constFind(withoutTrailingSeparators(path.left(cut + 1)));
        if (parent != m_open.cend() && name != u"." && name != u"..") {
            auto native = nativePath(name);
            if (!native)
                return std::nullopt;
            return Place{*parent, std::move(*native)};
        }
    }
    auto native = nativePath(path);
    if (!native)
        return std::nullopt;
    return Place{AT_FDCWD, std::move(*native)};
}

void NativeWalkReader::keepOpen(const QString& key, int fd)
{
    if (fd < 0)
        return;
    if (m_open.contains(key)) {
        ::close(fd);
        return;
    }
    if (m_opened.size() >= kFoldersKeptOpen)
        ::close(m_open.take(m_opened.dequeue()));
    m_open.insert(key, fd);
    m_opened.enqueue(key);
}

// As the file system's own query; a folder found is kept open for the questions about what
// it holds.
std::optional<quint32> NativeWalkReader::attributes(const QString& path)
{
    const auto place = placeOf(path);
    if (!place)
        return std::nullopt;
    const char* name = place->name.constData();
    struct stat own {};
    if (::fstatat(place->dirFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    const bool link = S_ISLNK(own.st_mode);
    struct stat target = own;
    const bool reachable = !link || ::fstatat(place->dirFd, name, &target, 0) == 0;
    if (reachable && S_ISDIR(target.st_mode)) {
        keepOpen(withoutTrailingSeparators(path),
                 ::openat(place->dirFd, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return attributeValue(link, reachable ? &target : nullptr, hasHiddenName(path));
}

std::optional<QString> NativeWalkReader::canonicalPath(const QString& path)
{
    return canonicalNativePath(path);
}

QStringList NativeWalkReader::subFolders(const QString& folder, FolderFiles* files)
{
    const QString key = withoutTrailingSeparators(folder);
    const auto open = m_open.constFind(key);
    if (open != m_open.cend()) {
        FolderReader reader(".", *open);
        if (!reader.isOpen())
            throwErrno();
        return readSubFolders(reader, files);
    }
    const auto place = placeOf(key);
    if (!place)
        throw std::system_error(EINVAL, std::generic_category());
    FolderReader reader(place->name.constData(), place->dirFd);
    if (!reader.isOpen())
        throwErrno();
    QStringList names = readSubFolders(reader, files);
    keepOpen(key, reader.release());
    return names;
}
