#include "dry_disk_view.h"

#include "row_refusals.h"

#include "core/file_system.h"
#include "core/path_helpers.h"

#include <cerrno>
#include <system_error>

namespace {

// No real file has an inode number this high: what the dry run made is told apart by it.
constexpr quint64 kMadeInode = quint64(1) << 63;

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

} // namespace

void DryDiskView::addCopy(const QString& folder, const QString& name, const FileStamp& source)
{
    // A folder that neither the overlay nor the disk has gives no identity to file the copy under,
    // so the call then changes nothing.
    const std::optional<FileIdentity> inside = folderAt(folder);
    if (!inside)
        return;
    Made& made = madeInto(*inside, folder);
    const QString key = keyOf(made, name);
    // A second copy under the same key replaces the stamp but keeps the first spelling: where case
    // is ignored, "A.txt" then "a.txt" leaves one listed name, "A.txt".
    if (!made.copies.contains(key))
        made.copyNames.append(name);
    made.copies.insert(
        key, FileStamp{newIdentity(inside->device), true, source.size, source.modifiedNs, false});
}

// A real link leads to what the dry run would have put where it points, when it put
// something there.
QString DryDiskView::followed(const QString& path)
{
    const std::optional<quint32> attributes = m_fs.attributes(path);
    if (!attributes || !(*attributes & FileAttribute::ReparsePoint))
        return path;
    return m_fs.canonicalPath(path).value_or(path);
}

std::optional<FileStamp> DryDiskView::stamp(const QString& path, bool followLink)
{
    if (const std::optional<FileIdentity> folder = madeFolderAt(path))
        return FileStamp{*folder, false, 0, 0, true};
    if (const FileStamp* copy = madeCopyAt(path))
        return *copy;
    if (followLink) {
        if (const QString target = followed(path); target != path)
            return stamp(target, true);
    }
    return m_fs.stamp(path, followLink);
}

std::optional<FileIdentity> DryDiskView::identity(const QString& path, bool followLink)
{
    if (const std::optional<FileIdentity> folder = madeFolderAt(path))
        return folder;
    if (const FileStamp* copy = madeCopyAt(path))
        return copy->identity;
    if (followLink) {
        if (const QString target = followed(path); target != path)
            return identity(target, true);
    }
    return m_fs.identity(path, followLink);
}

std::optional<QString> DryDiskView::canonicalPath(const QString& path)
{
    return m_fs.canonicalPath(path);
}

bool DryDiskView::isFolder(const QString& path)
{
    if (madeFolderAt(path))
        return true;
    return !madeCopyAt(path) && IsFolder(m_fs, path);
}

// A folder the run made holds only what it made; a real one holds what it made besides.
int DryDiskView::lookError(const QString& path)
{
    return madeFolderAt(path) || madeCopyAt(path) ? 0 : m_fs.lookError(path);
}

QStringList DryDiskView::subFolders(const QString& folder)
{
    QStringList names = madeFolderAt(folder) ? QStringList() : m_fs.subFolders(folder);
    if (const Made* made = madeIn(folder))
        names += made->folderNames;
    // No check for duplicates is needed, because createFolder refuses a name at which something
    // already stands.
    return names;
}

QStringList DryDiskView::filesIn(const QString& folder)
{
    QStringList names = madeFolderAt(folder) ? QStringList() : m_fs.filesIn(folder);
    const Made* made = madeIn(folder);
    if (!made || made->copyNames.isEmpty())
        return names;
    // Compared by key, not spelling, so a copy that replaces a real file is not listed twice: with
    // case ignored, a real "Photo.jpg" and a made "photo.jpg" give one entry.
    QSet<QString> listed;
    for (const QString& name : std::as_const(names))
        listed.insert(keyOf(*made, name));
    for (const QString& name : made->copyNames) {
        if (!listed.contains(keyOf(*made, name)))
            names.append(name);
    }
    return names;
}

TreeEntries DryDiskView::treeEntries(const QString& folder)
{
    TreeEntries entries = madeFolderAt(folder) ? TreeEntries() : m_fs.treeEntries(folder);
    const Made* made = madeIn(folder);
    if (!made)
        return entries;
    QSet<QString> listed;
    for (const QStringList* kind : {&entries.files, &entries.links})
        for (const QString& name : *kind)
            listed.insert(keyOf(*made, name));
    for (const QString& name : made->copyNames) {
        if (!listed.contains(keyOf(*made, name)))
            entries.files.append(name);
    }
    entries.folders += made->folderNames;
    return entries;
}

void DryDiskView::createFolder(const QString& path)
{
    // Links are not followed, so even a link that leads nowhere counts as taking the name.
    if (stamp(path, false))
        fail(EEXIST);
    const QString parent = parentFolder(path);
    const std::optional<FileIdentity> inside = folderAt(parent);
    if (!inside) {
        // Zero here means something stands at the parent's path but is no folder, hence ENOTDIR;
        // otherwise the error of the look is passed on.
        const int looked = lookError(parent);
        fail(looked != 0 ? looked : ENOTDIR);
    }
    const QString name = FileNameFromPath(path);
    // A made parent is not on the real disk, so the file system can be asked only about a real
    // one.
    if (!madeFolderAt(parent)) {
        if (const std::optional<CopyError> refusal = m_fs.foreseeCopy(parent, name, false))
            fail(refusal->error() != 0 ? refusal->error() : EACCES);
    }
    Made& made = madeInto(*inside, parent);
    made.folders.insert(keyOf(made, name), newIdentity(inside->device));
    made.folderNames.append(name);
}

CopyReason DryDiskView::whyNoSource(const QString& source)
{
    return whyNoCopySource(m_fs, source);
}

std::optional<QSet<QString>> DryDiskView::exactNames(const QString& folder, qsizetype limit)
{
    std::optional<QSet<QString>> names;
    if (madeFolderAt(folder)) {
        // The set holds exact spellings, so where case is ignored a name missing from it could
        // still be there under another spelling.
        if (ignoresCase(folder))
            return std::nullopt;
        names.emplace();
    } else {
        names = m_fs.exactNames(folder, limit);
    }
    // An unknown listing stays unknown: adding made names to nothing would make the real ones look
    // absent.
    if (const Made* made = madeIn(folder); names && made) {
        for (const QString& name : made->copyNames + made->folderNames)
            names->insert(name);
    }
    return names;
}

bool DryDiskView::ignoresCase(const QString& folder)
{
    // A made folder takes the answer of the nearest real folder above it.
    return madeFolderAt(folder) ? ignoresCase(parentFolder(folder)) : m_fs.ignoresCase(folder);
}

qint64 DryDiskView::timeResolutionNs(const QString& path)
{
    return m_fs.timeResolutionNs(realFolderOf(path));
}

qint64 DryDiskView::copyTimeStepNs(const QString& folder)
{
    return m_fs.copyTimeStepNs(realFolderOf(folder), true);
}

// What the run made keeps times as the real folder it was made in.
QString DryDiskView::realFolderOf(const QString& path)
{
    QString real = path;
    // With /a real and /a/b and /a/b/c made, /a/b/c climbs to /a.
    while (madeFolderAt(real) || madeCopyAt(real)) {
        const QString parent = parentFolder(real);
        if (parent == real)
            break;
        real = parent;
    }
    return real;
}

bool DryDiskView::isMade(const QString& path)
{
    return madeCopyAt(path) != nullptr;
}

bool DryDiskView::isMadeFolder(const QString& path)
{
    return madeFolderAt(path).has_value();
}

// Real folders do not change in a dry run, so each path is looked at once.
std::optional<FileIdentity> DryDiskView::folderAt(const QString& path)
{
    // Made folders are asked for first and never cached, so a path remembered as missing is still
    // found once createFolder has made it.
    if (const std::optional<FileIdentity> made = madeFolderAt(path))
        return made;
    auto found = m_realFolders.constFind(path);
    if (found == m_realFolders.cend())
        found = m_realFolders.insert(path, IsFolder(m_fs, path) ? m_fs.identity(path, true)
                                                                : std::nullopt);
    return *found;
}

DryDiskView::Made* DryDiskView::madeIn(const QString& folder)
{
    if (m_made.isEmpty())
        return nullptr;
    const std::optional<FileIdentity> identity = folderAt(folder);
    if (!identity)
        return nullptr;
    // The pointer handed out is good only until madeInto adds an entry, which may move the table's
    // contents.
    const auto found = m_made.find(*identity);
    return found == m_made.end() ? nullptr : &*found;
}

DryDiskView::Made& DryDiskView::madeInto(const FileIdentity& folder, const QString& path)
{
    auto found = m_made.find(folder);
    if (found == m_made.end()) {
        Made made;
        // Settled before the first key is made and not changed after, since keys folded one way
        // would not be found the other.
        made.ignoresCase = ignoresCase(path);
        found = m_made.insert(folder, made);
    }
    return *found;
}

std::optional<FileIdentity> DryDiskView::madeFolderAt(const QString& path)
{
    if (m_made.isEmpty())
        return std::nullopt;
    const QString parent = parentFolder(path);
    // The root is its own parent; stopping there ends the recursion through madeIn and folderAt.
    if (parent == path)
        return std::nullopt;
    const Made* made = madeIn(parent);
    if (!made)
        return std::nullopt;
    const auto found = made->folders.constFind(keyOf(*made, FileNameFromPath(path)));
    if (found == made->folders.cend())
        return std::nullopt;
    return *found;
}

const FileStamp* DryDiskView::madeCopyAt(const QString& path)
{
    if (m_made.isEmpty())
        return nullptr;
    const QString parent = parentFolder(path);
    if (parent == path)
        return nullptr;
    const Made* made = madeIn(parent);
    if (!made)
        return nullptr;
    const auto found = made->copies.constFind(keyOf(*made, FileNameFromPath(path)));
    return found == made->copies.cend() ? nullptr : &*found;
}

QString DryDiskView::keyOf(const Made& made, const QString& name)
{
    return made.ignoresCase ? name.toCaseFolded() : name;
}

FileIdentity DryDiskView::newIdentity(quint64 device)
{
    // Counting from 1 below the top bit, the first inode is 2^63 + 1, the second 2^63 + 2.
    return {device, kMadeInode | ++m_madeCount};
}
