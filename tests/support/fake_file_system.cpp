#include "fake_file_system.h"

#include "core/path_helpers.h"
#include "core/wildcard_match.h"

#include <QBuffer>

#include <cerrno>
#include <system_error>

namespace {

// Gives up its bytes until a set point, then reports a read error.
class FailingReader final : public QIODevice
{
public:
    FailingReader(QByteArray content, qint64 limit)
        : m_content(std::move(content))
        , m_limit(limit)
    {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_position >= m_limit) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 count = std::min({maxSize, m_limit - m_position, qint64(m_content.size()) - m_position});
        std::copy_n(m_content.constData() + m_position, count, data);
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    bool isSequential() const override { return true; }

private:
    QByteArray m_content;
    qint64 m_limit;
    qint64 m_position = 0;
};

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

} // namespace

FakeFileSystem::FakeFileSystem(PathStyle style)
    : m_style(style)
{}

// Doubled separators name the same place, as they do for the platform's own calls.
QString FakeFileSystem::key(const QString& written) const
{
    const QString path = CollapseBackslashes(written, m_style);
    const bool driveRoot = path.size() == 3 && path[1] == u':';
    if (path.size() > 1 && path.endsWith(m_style.separator) && !driveRoot)
        return path.chopped(1);
    return path;
}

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
    if (!m_entries.contains(k))
        m_order.append(k);
    m_entries.insert(k, std::move(entry));
}

void FakeFileSystem::remove(const QString& key)
{
    m_entries.remove(key);
    m_order.removeOne(key);
}

void FakeFileSystem::addFolder(const QString& path, quint32 attributes)
{
    add(path, {true, attributes | FileAttribute::Directory, {}});
}

void FakeFileSystem::addFile(const QString& path, const QByteArray& content, quint32 attributes)
{
    add(path, {false, attributes, content});
}

bool FakeFileSystem::contains(const QString& path) const
{
    return m_entries.contains(key(path));
}

QByteArray FakeFileSystem::content(const QString& path) const
{
    return m_entries.value(key(path)).content;
}

void FakeFileSystem::failListing(const QString& folder, int error)
{
    m_listingErrors.insert(key(folder), error);
}

void FakeFileSystem::failReadingAfter(const QString& path, qint64 bytes)
{
    m_readLimits.insert(key(path), bytes);
}

void FakeFileSystem::failSetAttributes(const QString& path, int error)
{
    m_setAttributeErrors.insert(key(path), error);
}

void FakeFileSystem::failCreateFolder(const QString& path, int error)
{
    m_createErrors.insert(key(path), error);
}

void FakeFileSystem::failCopyAfter(const QString& source, qint64 bytes, int error)
{
    m_copyFaults.insert(key(source), {bytes, error});
}

QStringList FakeFileSystem::children(const QString& folder, bool folders) const
{
    QStringList names;
    const QString parent = key(folder);
    for (const QString& k : m_order) {
        const Entry& entry = m_entries[k];
        if (entry.folder == folders && parentOf(k) == parent)
            names.append(k.mid(k.lastIndexOf(m_style.separator) + 1));
    }
    return names;
}

bool FakeFileSystem::modificationTimeReadable(const QString& path) const
{
    return contains(path);
}

std::optional<quint32> FakeFileSystem::attributes(const QString& path) const
{
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend())
        return std::nullopt;
    return found->attributes;
}

void FakeFileSystem::setAttributesNormal(const QString& path)
{
    const QString k = key(path);
    if (m_setAttributeErrors.contains(k))
        fail(m_setAttributeErrors[k]);
    if (!m_entries.contains(k))
        fail(ENOENT);
    m_entries[k].attributes &= ~quint32(FileAttribute::ReadOnly | FileAttribute::Hidden | FileAttribute::System);
}

QStringList FakeFileSystem::listFiles(const QString& folder, const QString& pattern) const
{
    if (m_listingErrors.contains(key(folder)))
        return {};
    QStringList names = children(folder, false);
    names.removeIf([&](const QString& name) { return !wildcardMatches(name, pattern); });
    return names;
}

FolderFiles FakeFileSystem::filesOf(const QString& folder) const
{
    FolderFiles files;
    for (const QString& name : listFiles(folder, u"*.*"_qs)) {
        const QString path = joinPath(folder, name, m_style);
        files.add(name, isOpenableFile(path),
                  attributes(path) == quint32(FileAttribute::Hidden | FileAttribute::Archive));
    }
    return files;
}

std::optional<QString> FakeFileSystem::canonicalPath(const QString& path) const
{
    if (!contains(path))
        return std::nullopt;
    return key(path);
}

bool FakeFileSystem::isOpenableFile(const QString& path) const
{
    const auto found = m_entries.constFind(key(path));
    return found != m_entries.cend() && !found->folder;
}

QStringList FakeFileSystem::subFolders(const QString& folder) const
{
    const QString k = key(folder);
    if (m_listingErrors.contains(k))
        fail(m_listingErrors[k]);
    if (!m_entries.contains(k) || !m_entries[k].folder)
        fail(ENOENT);
    return children(folder, true);
}

QStringList FakeFileSystem::subFoldersAndFiles(const QString& folder, FolderFiles& files) const
{
    const QStringList names = subFolders(folder);
    files = filesOf(folder);
    return names;
}

void FakeFileSystem::createFolder(const QString& path)
{
    const QString k = key(path);
    if (m_createErrors.contains(k))
        fail(m_createErrors[k]);
    if (m_entries.contains(k))
        fail(EEXIST);
    const QString parent = parentOf(k);
    if (!m_entries.contains(parent) || !m_entries[parent].folder)
        fail(ENOENT);
    addFolder(path);
}

bool FakeFileSystem::deleteFile(const QString& path)
{
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend() || found->folder || (found->attributes & FileAttribute::ReadOnly))
        return false;
    remove(key(path));
    return true;
}

bool FakeFileSystem::forceDeleteFile(const QString& path)
{
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend() || found->folder)
        return false;
    remove(key(path));
    return true;
}

QStringList FakeFileSystem::filesIn(const QString& folder) const
{
    const QString k = key(folder);
    if (m_listingErrors.contains(k))
        fail(m_listingErrors[k]);
    if (!m_entries.contains(k) || !m_entries[k].folder)
        fail(ENOENT);
    return children(folder, false);
}

bool FakeFileSystem::sameFile(const QString& first, const QString& second) const
{
    return contains(first) && key(first) == key(second);
}

// The copy shows its partial target between the pieces, as a real one does; an injected
// fault strikes once its byte count has been written.
void FakeFileSystem::copyToNewFile(const QString& source, const QString& target,
                                   const std::function<void()>& betweenPieces)
{
    const auto found = m_entries.constFind(key(source));
    if (found == m_entries.cend())
        fail(ENOENT);
    if (found->folder)
        fail(EISDIR);
    const Entry copy{false, found->attributes, found->content};
    const QString parent = parentOf(key(target));
    if (!m_entries.contains(parent) || !m_entries[parent].folder)
        fail(ENOENT);
    if (contains(target))
        fail(EEXIST);
    const auto fault = m_copyFaults.constFind(key(source));
    if (fault == m_copyFaults.cend()) {
        add(target, copy);
        return;
    }
    add(target, {false, FileAttribute::Archive, copy.content.left(fault->bytes)});
    betweenPieces();
    remove(key(target));
    fail(fault->error);
}

void FakeFileSystem::renameFile(const QString& from, const QString& to, bool replace)
{
    const auto found = m_entries.constFind(key(from));
    if (found == m_entries.cend())
        fail(ENOENT);
    if (contains(to) && !replace)
        fail(EEXIST);
    if (contains(to) && m_entries[key(to)].folder)
        fail(EISDIR);
    const Entry moved = *found;
    remove(key(from));
    remove(key(to));
    add(to, moved);
}

std::unique_ptr<QIODevice> FakeFileSystem::openForReading(const QString& path) const
{
    const QString k = key(path);
    const auto found = m_entries.constFind(k);
    if (found == m_entries.cend())
        fail(ENOENT);
    if (found->folder)
        fail(EISDIR);
    if (m_readLimits.contains(k))
        return std::make_unique<FailingReader>(found->content, m_readLimits[k]);
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(found->content);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}
