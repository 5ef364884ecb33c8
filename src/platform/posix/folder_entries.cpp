#include "folder_entries.h"

#include "core/folder_files.h"
#include "core/path_info.h"
#include "folder_reader.h"
#include "native_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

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

// The entry's type answers for most; links, entries of unknown type and hidden regular files
// (whose read-only bit matters to the file rules) are asked about on the folder's descriptor.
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

bool isDots(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool hasHiddenName(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    const qsizetype start = path.lastIndexOf(u'/', end - 1) + 1;
    return end > start && path[start] == u'.' && path.mid(start, end - start) != u"."
           && path.mid(start, end - start) != u"..";
}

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

// The entry types of the listing say most of what is asked; only links, hidden regular files
// (whose read-only bit decides the hidden + archive test) and entries of unknown type are
// looked at one by one, on the folder's descriptor.
QStringList readSubFolders(FolderReader& reader, FolderFiles* files)
{
    // Without search permission no path inside the folder can be opened.
    const bool searchable = files && ::faccessat(reader.fd(), ".", X_OK, AT_EACCESS) == 0;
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
        if (!files)
            continue;
        decodeName(entry->d_name, name);
        const bool openable = searchable && kind.regular;
        const bool hidden = entry->d_name[0] == '.';
        files->add(name, openable, openable && hidden && kind.writable && !kind.link);
    }
    if (errno != 0)
        throwErrno();
    return subFolders;
}
