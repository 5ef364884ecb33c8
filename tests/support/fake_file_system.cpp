#include "fake_file_system.h"

#include "core/path_helpers.h"
#include "core/walk_reader.h"

#include <QBuffer>
#include <QThread>

#include <cerrno>
#include <system_error>

namespace {

// Gives up its bytes until a set point, then reports a read error.
class FailingReader final : public QIODevice
{
public:
    // The device opens itself here, so the caller gets it ready to read, just like the buffer
    // openForReading returns otherwise.
    FailingReader(QByteArray content, qint64 limit)
        : m_content(std::move(content))
        , m_limit(limit)
    {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // With 10 bytes of content and a limit of 4, a call for 8 bytes yields 4 and the next call
        // fails. A limit of 0 fails the first call, and a limit beyond the content is never
        // reached, since the position stops at the content's end.
        if (m_position >= m_limit) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 count =
            std::min({maxSize, m_limit - m_position, qint64(m_content.size()) - m_position});
        std::copy_n(m_content.constData() + m_position, count, data);
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    // A sequential QIODevice keeps no position of its own, so m_position is what tracks progress.
    bool isSequential() const override { return true; }

private:
    QByteArray m_content;
    qint64 m_limit;
    qint64 m_position = 0;
};

// The generic category makes these plain errno values, which callers can compare with std::errc.
[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

} // namespace

FakeFileSystem::FakeFileSystem(PathStyle style)
    : m_style(style)
{}

// Doubled separators name the same place, as they do for the platform's own calls.
QString FakeFileSystem::spelled(const QString& written) const
{
    const QString path = CollapseBackslashes(written, m_style);
    const bool driveRoot = path.size() == 3 && path[1] == u':';
    // Roots keep their separator: "/" through the size test, "C:\" through driveRoot. "C:\d\"
    // becomes "C:\d".
    if (path.size() > 1 && path.endsWith(m_style.separator) && !driveRoot)
        return path.chopped(1);
    return path;
}

QString FakeFileSystem::key(const QString& written) const
{
    return m_ignoresCase ? spelled(written).toCaseFolded() : spelled(written);
}

// Expects a key, not a raw path, because it relies on there being no separator at the end except
// in a root. "C:\d\a" gives "C:\d", "C:\d" gives the root "C:\" with its separator put back, and a
// root gives an empty string.
QString FakeFileSystem::parentOf(const QString& key) const
{
    const qsizetype at = key.lastIndexOf(m_style.separator);
    if (at < 0 || at == key.size() - 1)
        return {};
    const QString parent = key.left(at);
    if (parent.isEmpty() || parent.endsWith(u':'))
        return parent + m_style.separator;
    return parent;
}

void FakeFileSystem::add(const QString& path, Entry entry)
{
    const QString k = key(path);
    // Adding a path again replaces its entry but keeps its place in the listing order.
    if (!m_entries.contains(k))
        m_order.append(k);
    // Each add takes a new number, even for a known path, so a rewritten file differs in identity
    // and in stamp.
    entry.inode = m_nextInode++;
    const QString spelling = spelled(path);
    // The name comes from the spelling and not from the key, which may be case-folded.
    entry.name = spelling.mid(spelling.lastIndexOf(m_style.separator) + 1);
    m_entries.insert(k, std::move(entry));
}

void FakeFileSystem::remove(const QString& key)
{
    m_entries.remove(key);
    m_order.removeOne(key);
}

void FakeFileSystem::addFolder(const QString& path, quint32 attributes)
{
    const std::lock_guard lock(m_mutex);
    add(path, {true, attributes | FileAttribute::Directory, {}});
}

void FakeFileSystem::ignoreCase()
{
    const std::lock_guard lock(m_mutex);
    // Keys already stored are not rebuilt, so call this before adding entries, disks or faults
    // whose paths contain capitals.
    m_ignoresCase = true;
}

void FakeFileSystem::addDisk(const QString& folder)
{
    const std::lock_guard lock(m_mutex);
    // Identities are worked out on each query, so entries that already exist below the folder move
    // to the new disk too.
    m_disks.append(key(folder));
}

// A disk's folder lies on that disk, as a mount point shows the mounted drive's root; the
// deepest disk holding a path is the one it lies on.
FileIdentity FakeFileSystem::identityOf(const QString& k, const Entry& entry) const
{
    quint64 device = 1;
    qsizetype deepest = -1;
    for (qsizetype i = 0; i < m_disks.size(); ++i) {
        const QString& disk = m_disks[i];
        // The separator is appended so that a disk at "C:\m" does not claim "C:\mnt". A root
        // already ends with one.
        const bool below =
            k == disk ||
            k.startsWith(disk.endsWith(m_style.separator) ? disk : disk + m_style.separator);
        // Disks that hold the same path are all prefixes of it, so the longest is the deepest.
        // With disks "C:\m" and "C:\m\n" added in that order, "C:\m\n\f" is on device 3, "C:\m\f"
        // on 2 and "C:\x" on 1.
        if (below && disk.size() > deepest) {
            deepest = disk.size();
            device = quint64(i) + 2;
        }
    }
    return {device, entry.inode};
}

void FakeFileSystem::addFile(const QString& path, const QByteArray& content, quint32 attributes)
{
    const std::lock_guard lock(m_mutex);
    add(path, {false, attributes, content});
}

bool FakeFileSystem::contains(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.contains(key(path));
}

QByteArray FakeFileSystem::content(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.value(key(path)).content;
}

void FakeFileSystem::failListing(const QString& folder, int error)
{
    const std::lock_guard lock(m_mutex);
    m_listingErrors.insert(key(folder), error);
}

void FakeFileSystem::failReadingAfter(const QString& path, qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    m_readLimits.insert(key(path), bytes);
}

void FakeFileSystem::failCreateFolder(const QString& path, int error)
{
    const std::lock_guard lock(m_mutex);
    m_createErrors.insert(key(path), error);
}

void FakeFileSystem::failCopyAfter(const QString& path, qint64 bytes, int error)
{
    const std::lock_guard lock(m_mutex);
    m_copyFaults.insert(key(path), {bytes, error});
}

void FakeFileSystem::writeSlowly(const QString& folder, int milliseconds)
{
    const std::lock_guard lock(m_mutex);
    m_slowWrites.insert(key(folder), milliseconds);
}

void FakeFileSystem::measureSlowly(const QString& path, int milliseconds)
{
    const std::lock_guard lock(m_mutex);
    m_slowSizes.insert(key(path), milliseconds);
}

void FakeFileSystem::changeWhileCopied(const QString& source)
{
    const std::lock_guard lock(m_mutex);
    m_changing.insert(key(source));
}

void FakeFileSystem::corruptOnDisk(const QString& folder)
{
    const std::lock_guard lock(m_mutex);
    m_corrupting.insert(key(folder));
}

void FakeFileSystem::readSlowly(const QString& source, int milliseconds)
{
    const std::lock_guard lock(m_mutex);
    m_slowReads.insert(key(source), milliseconds);
}

// Scans the whole creation list and picks direct children only, either folders or files. The
// caller must hold the mutex.
QStringList FakeFileSystem::children(const QString& folder, bool folders) const
{
    QStringList names;
    const QString parent = key(folder);
    for (const QString& k : m_order) {
        const Entry& entry = m_entries[k];
        if (entry.folder == folders && parentOf(k) == parent)
            names.append(entry.name);
    }
    return names;
}

bool FakeFileSystem::modificationTimeReadable(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    return contains(path);
}

std::optional<quint32> FakeFileSystem::attributes(const QString& path) const
{
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend())
        return std::nullopt;
    return found->attributes;
}

// This file system has no links, so following one changes nothing.
std::optional<FileIdentity> FakeFileSystem::identity(const QString& path, bool) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend())
        return std::nullopt;
    return identityOf(found.key(), *found);
}

std::optional<FileStamp> FakeFileSystem::stamp(const QString& path, bool) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend())
        return std::nullopt;
    // The inode doubles as the modification time, so it grows with every write.
    return FileStamp{identityOf(found.key(), *found), !found->folder, found->content.size(),
                     qint64(found->inode), found->folder};
}

std::unique_ptr<WalkReader> FakeFileSystem::walkReader() const
{
    return std::make_unique<PathWalkReader>(*this, *this);
}

std::optional<QString> FakeFileSystem::canonicalPath(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    if (!contains(path))
        return std::nullopt;
    return spelled(path);
}

qint64 FakeFileSystem::fileSize(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    // The wait happens with the mutex held, so other calls that lock it wait as well. Paths
    // without a delay get 0.
    QThread::msleep(m_slowSizes.value(key(path)));
    const auto found = m_entries.constFind(key(path));
    return found == m_entries.cend() || found->folder ? 0 : found->content.size();
}

bool FakeFileSystem::isOpenableFile(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(path));
    return found != m_entries.cend() && !found->folder;
}

QStringList FakeFileSystem::readFolder(const QString& folder, FolderFiles* files) const
{
    const std::lock_guard lock(m_mutex);
    const QString k = key(folder);
    // The planted error comes first, so it is reported even for a folder that does not exist.
    if (m_listingErrors.contains(k))
        fail(m_listingErrors[k]);
    if (!m_entries.contains(k) || !m_entries[k].folder)
        fail(ENOENT);
    if (files) {
        for (const QString& name : children(folder, false)) {
            const QString path = joinPath(folder, name, m_style);
            // The last argument is true only for exactly these two attributes; a further bit makes
            // it false.
            files->add(name, isOpenableFile(path),
                       attributes(path) == quint32(FileAttribute::Hidden | FileAttribute::Archive));
        }
    }
    return children(folder, true);
}

TreeEntries FakeFileSystem::treeEntries(const QString& folder) const
{
    const std::lock_guard lock(m_mutex);
    const QString k = key(folder);
    if (m_listingErrors.contains(k))
        fail(m_listingErrors[k]);
    if (!m_entries.contains(k) || !m_entries[k].folder)
        fail(ENOENT);
    return {children(folder, false), {}, children(folder, true)};
}

void FakeFileSystem::createFolder(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    const QString k = key(path);
    // A planted error wins over the checks below. An existing file at the path counts as EEXIST
    // too.
    if (m_createErrors.contains(k))
        fail(m_createErrors[k]);
    if (m_entries.contains(k))
        fail(EEXIST);
    const QString parent = parentOf(k);
    if (!m_entries.contains(parent) || !m_entries[parent].folder)
        fail(ENOENT);
    addFolder(path);
}

bool FakeFileSystem::place(const QString& path, const QByteArray& content, bool replace)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(path));
    // A folder in the way is an error whatever replace says, while an existing file without
    // replace is a plain false.
    if (found != m_entries.cend() && found->folder)
        throw CopyError(CopySide::Target, EISDIR);
    if (found != m_entries.cend() && !replace)
        return false;
    const QString parent = parentOf(key(path));
    if (!m_entries.contains(parent))
        throw CopyError(CopySide::Target, ENOENT);
    // Removing first moves a replaced file to the end of the listing order, which add alone would
    // not do.
    remove(key(path));
    add(path, {false, FileAttribute::Archive, content});
    return true;
}

std::optional<std::pair<qint64, int>> FakeFileSystem::copyFault(const QString& source,
                                                                const QString& folder) const
{
    const std::lock_guard lock(m_mutex);
    // A fault set on the source wins over one set on the folder.
    auto fault = m_copyFaults.constFind(key(source));
    if (fault == m_copyFaults.cend())
        fault = m_copyFaults.constFind(key(folder));
    if (fault == m_copyFaults.cend())
        return std::nullopt;
    return std::pair(fault->bytes, fault->error);
}

std::unique_ptr<QIODevice> FakeFileSystem::openForReading(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    const QString k = key(path);
    const auto found = m_entries.constFind(k);
    if (found == m_entries.cend())
        fail(ENOENT);
    if (found->folder)
        fail(EISDIR);
    if (m_readLimits.contains(k))
        return std::make_unique<FailingReader>(found->content, m_readLimits[k]);
    auto buffer = std::make_unique<QBuffer>();
    // The data must be set before opening, as QBuffer ignores setData while open. The reader keeps
    // this content even if the entry is replaced later.
    buffer->setData(found->content);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

QString nativeStyle(QStringView posixPath)
{
    const PathStyle style = PathStyle::native();
    if (style.separator == u'/')
        return posixPath.toString();
    // The path should start with a slash, so that "/" becomes the root "C:\".
    return u"C:"_qs + posixPath.toString().replace(u'/', style.separator);
}
