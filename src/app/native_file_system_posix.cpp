#include "native_file_system.h"

#include "failure.h"
#include "native_path_posix.h"
#include "wildcard_match.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::optional<struct stat> statOf(const QString& path, bool followLink)
{
    const auto native = nativePath(path);
    struct stat st {};
    if (!native || (followLink ? ::stat(native->constData(), &st) : ::lstat(native->constData(), &st)) != 0)
        return std::nullopt;
    return st;
}

// A name starting with a dot is what a hidden file is here; a trailing separator
// (folder entries carry one) is not part of the name.
bool hasHiddenName(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    const qsizetype start = path.lastIndexOf(u'/', end - 1) + 1;
    return end > start && path[start] == u'.' && path.mid(start, end - start) != u"."
           && path.mid(start, end - start) != u"..";
}

// The Windows value of a path from what lstat and stat say of it; `target` is null for a
// link that leads nowhere.
quint32 attributeValue(bool link, const struct stat* target, bool hidden)
{
    quint32 value = link ? quint32(FileAttribute::ReparsePoint) : 0;
    if (target) {
        if (S_ISDIR(target->st_mode))
            value |= FileAttribute::Directory;
        else if (S_ISREG(target->st_mode))
            value |= FileAttribute::Archive;
        if (!(target->st_mode & S_IWUSR))
            value |= FileAttribute::ReadOnly;
    }
    if (hidden)
        value |= FileAttribute::Hidden;
    return value;
}

bool isDots(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Whether a directory entry leads to a folder, following a link as a listing does.
bool entryIsFolder(int dirFd, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st {};
    return ::fstatat(dirFd, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

struct DirCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

DirHandle openFolder(const QString& folder)
{
    return DirHandle(::opendir(nativePathOrThrow(folder).constData()));
}

// The names of a folder's sub-folders or of its files, in listing order; throws when the
// folder cannot be listed.
QStringList entriesOf(const QString& folder, bool folders)
{
    const DirHandle dir = openFolder(folder);
    if (!dir)
        throwErrno();
    QStringList names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isDots(entry->d_name) && entryIsFolder(::dirfd(dir.get()), *entry) == folders)
            names.append(nameFromNative(entry->d_name));
        errno = 0;
    }
    if (errno != 0)
        throwErrno();
    return names;
}

} // namespace

bool NativeFileSystem::modificationTimeReadable(const QString& path) const
{
    return statOf(path, true).has_value();
}

std::optional<quint32> NativeFileSystem::attributes(const QString& path) const
{
    const auto own = statOf(path, false);
    if (!own)
        return std::nullopt;
    const bool link = S_ISLNK(own->st_mode);
    const auto target = link ? statOf(path, true) : own;
    return attributeValue(link, target ? &*target : nullptr, hasHiddenName(path));
}

void NativeFileSystem::setAttributesNormal(const QString& path)
{
    const QByteArray native = nativePathOrThrow(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || ::chmod(native.constData(), st.st_mode | S_IWUSR) != 0)
        throwErrno();
}

QStringList NativeFileSystem::listFiles(const QString& folder, const QString& pattern) const
{
    QStringList names;
    const auto native = nativePath(folder);
    if (!native)
        return names;
    const DirHandle dir(::opendir(native->constData()));
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (isDots(entry->d_name) || entryIsFolder(::dirfd(dir.get()), *entry))
            continue;
        const QString name = nameFromNative(entry->d_name);
        if (wildcardMatches(name, pattern))
            names.append(name);
    }
    return names;
}

// The entry types of the listing say most of what is asked; only links, hidden regular files
// (whose read-only bit decides the hidden + archive test) and entries of unknown type are
// looked at one by one, on the folder's descriptor.
QList<ListedFile> NativeFileSystem::listFilesWithDetails(const QString& folder, const QString& pattern) const
{
    QList<ListedFile> files;
    const auto native = nativePath(folder);
    if (!native)
        return files;
    const DirHandle dir(::opendir(native->constData()));
    if (!dir)
        return files;
    const int dirFd = ::dirfd(dir.get());
    // Without search permission no path inside the folder can be opened.
    const bool searchable = ::faccessat(dirFd, ".", X_OK, AT_EACCESS) == 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (isDots(entry->d_name) || entry->d_type == DT_DIR)
            continue;
        ListedFile file{nameFromNative(entry->d_name)};
        if (!wildcardMatches(file.name, pattern))
            continue;
        const bool hidden = entry->d_name[0] == '.';
        bool regular = entry->d_type == DT_REG;
        bool writable = true;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN || (regular && hidden)) {
            struct stat target {};
            const bool reachable = ::fstatat(dirFd, entry->d_name, &target, 0) == 0;
            if (reachable && S_ISDIR(target.st_mode))
                continue;
            regular = reachable && S_ISREG(target.st_mode);
            writable = (target.st_mode & S_IWUSR) != 0;
        }
        bool link = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat own {};
            link = ::fstatat(dirFd, entry->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
        }
        // A name that does not survive the trip through text names no file for the path calls.
        const bool nameUsable =
            !file.name.contains(QChar::ReplacementCharacter) || file.name.toUtf8() == entry->d_name;
        file.openable = nameUsable && searchable && regular;
        file.hiddenArchiveOnly = file.openable && hidden && writable && !link;
        files.append(file);
    }
    return files;
}

std::optional<QString> NativeFileSystem::canonicalPath(const QString& path) const
{
    const auto native = nativePath(path);
    if (!native)
        return std::nullopt;
    char resolved[PATH_MAX];
    if (!::realpath(native->constData(), resolved))
        return std::nullopt;
    return nameFromNative(resolved);
}

bool NativeFileSystem::isOpenableFile(const QString& path) const
{
    const auto st = statOf(path, true);
    return st && S_ISREG(st->st_mode);
}

QStringList NativeFileSystem::filesIn(const QString& folder) const
{
    return entriesOf(folder, false);
}

bool NativeFileSystem::sameFile(const QString& first, const QString& second) const
{
    const auto a = statOf(first, true);
    const auto b = statOf(second, true);
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

QStringList NativeFileSystem::subFolders(const QString& folder) const
{
    return entriesOf(folder, true);
}

void NativeFileSystem::createFolder(const QString& path)
{
    if (::mkdir(nativePathOrThrow(path).constData(), 0777) != 0)
        throwErrno();
}

bool NativeFileSystem::deleteFile(const QString& path)
{
    // The ordinary delete refuses read-only files; the forced one does not.
    const auto attrs = attributes(path);
    if (!attrs || (*attrs & FileAttribute::ReadOnly))
        return false;
    return forceDeleteFile(path);
}

bool NativeFileSystem::forceDeleteFile(const QString& path)
{
    const auto native = nativePath(path);
    return native && ::unlink(native->constData()) == 0;
}

std::unique_ptr<QIODevice> NativeFileSystem::openForReading(const QString& path) const
{
    // Without O_NONBLOCK a named pipe would hold the window until someone writes to it.
    const int fd = ::open(nativePathOrThrow(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throwErrno();
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(fd);
        if (!statted)
            throw std::system_error(error, std::generic_category());
        if (S_ISDIR(st.st_mode))
            throw std::system_error(EISDIR, std::generic_category());
        // A device or pipe could be read for ever.
        throw Failure(QStringLiteral("Not a regular file"));
    }
    auto file = std::make_unique<QFile>();
    file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return file;
}
