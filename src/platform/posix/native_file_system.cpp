#include "platform/native_file_system.h"

#include "core/failure.h"
#include "folder_reader.h"
#include "native_path.h"
#include "core/wildcard_match.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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

struct EntryKind
{
    bool folder;
    bool regular;
    bool writable;
    bool link;
};

// What a directory entry is, following a link as a listing does. The entry's type answers
// for most; links, entries of unknown type and hidden regular files (whose read-only bit
// matters to the file rules) are asked about on the folder's descriptor.
EntryKind kindOf(int dirFd, const dirent64& entry)
{
    EntryKind kind{entry.d_type == DT_DIR, entry.d_type == DT_REG, true, entry.d_type == DT_LNK};
    const bool hidden = entry.d_name[0] == '.';
    if (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN || (kind.regular && hidden)) {
        struct stat target {};
        const bool reachable = ::fstatat(dirFd, entry.d_name, &target, 0) == 0;
        kind.folder = reachable && S_ISDIR(target.st_mode);
        kind.regular = reachable && S_ISREG(target.st_mode);
        kind.writable = (target.st_mode & S_IWUSR) != 0;
    }
    if (entry.d_type == DT_UNKNOWN) {
        struct stat own {};
        kind.link = ::fstatat(dirFd, entry.d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
    }
    return kind;
}

// The names of a folder's sub-folders or of its files, in listing order; throws when the
// folder cannot be listed.
QStringList entriesOf(const QString& folder, bool folders)
{
    FolderReader reader(nativePathOrThrow(folder).constData());
    if (!reader.isOpen())
        throwErrno();
    QStringList names;
    while (const dirent64* entry = reader.next()) {
        if (!isDots(entry->d_name) && kindOf(reader.fd(), *entry).folder == folders)
            names.append(nameFromNative(entry->d_name));
    }
    if (errno != 0)
        throwErrno();
    return names;
}

// Decodes a listed name into `name`, reusing its storage: nearly all names are ASCII and need
// neither the full decoder nor an allocation of their own.
void decodeName(const char* bytes, QString& name)
{
    const qsizetype length = qsizetype(std::strlen(bytes));
    name.resize(length);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            name = nameFromNative(bytes);
            return;
        }
        out[i] = byte;
    }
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

QStringList NativeFileSystem::listFiles(const QString& folder, const QString& pattern) const
{
    QStringList names;
    filesOf(folder).forEach([&](QStringView name, bool, bool) {
        if (wildcardMatches(name, pattern))
            names.append(name.toString());
    });
    return names;
}

FolderFiles NativeFileSystem::filesOf(const QString& folder) const
{
    FolderFiles files;
    try {
        subFoldersAndFiles(folder, files);
    } catch (const std::exception&) {
        return {};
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

qint64 NativeFileSystem::fileSize(const QString& path) const
{
    const auto st = statOf(path, true);
    return st && S_ISREG(st->st_mode) ? qint64(st->st_size) : 0;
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

QStringList NativeFileSystem::subFolders(const QString& folder) const
{
    return entriesOf(folder, true);
}

// The entry types of the listing say most of what is asked; only links, hidden regular files
// (whose read-only bit decides the hidden + archive test) and entries of unknown type are
// looked at one by one, on the folder's descriptor.
QStringList NativeFileSystem::subFoldersAndFiles(const QString& folder, FolderFiles& files) const
{
    FolderReader reader(nativePathOrThrow(folder).constData());
    if (!reader.isOpen())
        throwErrno();
    // Without search permission no path inside the folder can be opened.
    const bool searchable = ::faccessat(reader.fd(), ".", X_OK, AT_EACCESS) == 0;
    QStringList subFolders;
    QString name;
    while (const dirent64* entry = reader.next()) {
        if (isDots(entry->d_name))
            continue;
        const EntryKind kind = kindOf(reader.fd(), *entry);
        if (kind.folder) {
            subFolders.append(nameFromNative(entry->d_name));
            continue;
        }
        decodeName(entry->d_name, name);
        const bool openable = searchable && kind.regular;
        const bool hidden = entry->d_name[0] == '.';
        files.add(name, openable, openable && hidden && kind.writable && !kind.link);
    }
    if (errno != 0)
        throwErrno();
    return subFolders;
}

void NativeFileSystem::createFolder(const QString& path)
{
    if (::mkdir(nativePathOrThrow(path).constData(), 0777) != 0)
        throwErrno();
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
