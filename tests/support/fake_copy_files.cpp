#include "fake_file_system.h"

#include "core/path_helpers.h"

#include <cerrno>
#include <chrono>
#include <thread>

// Copies in memory. A source and a folder on one disk are copied "in the kernel" (which here
// falls back to reading and writing), those on different disks from memory.

namespace {

// How a fake source misbehaves.
struct SourceFaults
{
    // Milliseconds slept in each read, not for the whole file.
    int readTime = 0;
    qint64 readLimit = -1; // reading past it is an I/O error
    bool changes = false;  // found changed once copied
};

class FakeCopySource final : public CopySource
{
public:
    // Holds its own content, so a later change to the entry does not alter a source already open.
    FakeCopySource(QString path, QByteArray content, FileIdentity identity, SourceFaults faults)
        : m_path(std::move(path))
        , m_content(std::move(content))
        , m_identity(identity)
        , m_faults(faults)
    {}
    qint64 size() const override { return m_content.size(); }
    bool streamed() const override { return false; }
    FileIdentity identity() const override { return m_identity; }
    qint64 read(qint64 offset, char* buffer, qint64 length) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_faults.readTime));
        // The limit is compared with the length asked for, before it is cut to what the file
        // holds.
        if (m_faults.readLimit >= 0 && offset + length > m_faults.readLimit)
            throw CopyError(CopySide::Source, EIO);
        // Cuts the read at the end of the file: with 10 bytes, asking for 4 at offset 8 gives 2,
        // and at offset 10 gives 0.
        const qint64 count = std::max<qint64>(0, std::min(length, m_content.size() - offset));
        std::copy_n(m_content.constData() + offset, count, buffer);
        return count;
    }
    std::optional<DataRegion> nextData(qint64 offset) override
    {
        if (offset >= m_content.size())
            return std::nullopt;
        // The fake has no holes: all from the offset to the end counts as data.
        return DataRegion{offset, m_content.size()};
    }
    Look checkUnchanged() override
    {
        if (m_faults.changes)
            throw CopyError::sourceChanged();
        return Look::Unchanged;
    }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QByteArray m_content;
    FileIdentity m_identity;
    SourceFaults m_faults;
};

class FakeCopyReadBack final : public CopyReadBack
{
public:
    explicit FakeCopyReadBack(QByteArray content) : m_content(std::move(content)) {}
    // Hands out pieces of up to 4096 bytes, then an empty one at the end: 10000 bytes come as
    // 4096, 4096, 1808 and 0. A piece points into this object's content, so it must not outlive
    // it.
    QByteArrayView next() override
    {
        const QByteArrayView piece =
            QByteArrayView(m_content).sliced(m_at, std::min(kPiece, m_content.size() - m_at));
        m_at += piece.size();
        return piece;
    }

private:
    static constexpr qint64 kPiece = 4096;
    QByteArray m_content;
    qint64 m_at = 0;
};

} // namespace

class FakeCopyTarget final : public CopyTarget
{
public:
    FakeCopyTarget(FakeFileSystem& fs, QString path, std::optional<std::pair<qint64, int>> fault,
                   int writeTime, bool corrupting)
        : m_fs(fs), m_path(std::move(path)), m_fault(fault), m_writeTime(writeTime), m_corrupting(corrupting)
    {}
    bool cloneFrom(CopySource&) override { return false; }
    std::optional<qint64> copyRange(CopySource&, qint64, qint64) override { return std::nullopt; }
    // An injected fault strikes once its byte count has been written.
    void write(qint64 offset, const char* data, qint64 length) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_writeTime));
        // A write that would pass the limit fails whole and stores nothing. With a limit of 100,
        // 36 bytes at offset 64 still go in, and one more byte throws.
        if (m_fault && offset + length > m_fault->first)
            throw CopyError(CopySide::Target, m_fault->second);
        // Grows but never shrinks, so writing an earlier part later keeps what lies beyond it.
        if (m_content.size() < offset + length)
            m_content.resize(offset + length);
        std::copy_n(data, length, m_content.data() + offset);
    }
    void finish(CopySource&, qint64 size) override { m_content.resize(size); }
    void flushData() override {}
    // A disk that corrupts what it is given holds the first byte changed.
    std::unique_ptr<CopyReadBack> readBack() override
    {
        // The change is made to a copy, so only the read-back sees it and place still stores the
        // bytes as written. Flipping one bit always gives a different byte, such as "a" turning
        // into "A". An empty file has no byte to change.
        QByteArray held = m_content;
        if (m_corrupting && !held.isEmpty())
            held[0] = char(held[0] ^ 0x20);
        return std::make_unique<FakeCopyReadBack>(held);
    }
    bool place(bool replace) override { return m_fs.place(m_path, m_content, replace); }

private:
    FakeFileSystem& m_fs;
    QString m_path;
    QByteArray m_content;
    std::optional<std::pair<qint64, int>> m_fault;
    int m_writeTime;
    bool m_corrupting;
};

class FakeCopyFolder final : public CopyFolder
{
public:
    FakeCopyFolder(FakeFileSystem& fs, QString path, FileIdentity identity, PathStyle style)
        : m_fs(fs)
        , m_path(std::move(path))
        , m_identity(identity)
        , m_style(style)
    {}
    FileIdentity identity() const override { return m_identity; }
    std::unique_ptr<CopyTarget> createTarget(const QString& name, const CopySource& source) override
    {
        const auto* fake = dynamic_cast<const FakeCopySource*>(&source);
        const std::lock_guard lock(m_fs.m_mutex);
        return std::make_unique<FakeCopyTarget>(
            m_fs, joinPath(m_path, name, m_style),
            m_fs.copyFault(fake ? fake->path() : QString(), m_path),
            m_fs.m_slowWrites.value(m_fs.key(m_path)), m_fs.m_corrupting.contains(m_fs.key(m_path)));
    }
    bool flushable() const override { return true; }
    void flush() override {}
    std::unique_ptr<CopyReadBack> readStanding(const QString& name) override
    {
        const std::lock_guard lock(m_fs.m_mutex);
        const auto found = m_fs.m_entries.constFind(m_fs.key(joinPath(m_path, name, m_style)));
        if (found == m_fs.m_entries.cend() || found->folder)
            return nullptr;
        return std::make_unique<FakeCopyReadBack>(found->content);
    }

private:
    FakeFileSystem& m_fs;
    QString m_path;
    FileIdentity m_identity;
    PathStyle m_style;
};

std::unique_ptr<CopySource> FakeFileSystem::openCopySource(const QString& path,
                                                           const std::optional<FileStamp>&)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend())
        throw CopyError(CopySide::Source, ENOENT);
    if (found->folder)
        throw CopyError::notAFile(CopyError::Kind::Folder);
    const SourceFaults faults{m_slowReads.value(key(path)), m_readLimits.value(key(path), -1),
                              m_changing.contains(key(path))};
    return std::make_unique<FakeCopySource>(key(path), found->content,
                                            identityOf(found.key(), *found), faults);
}

std::unique_ptr<CopyFolder> FakeFileSystem::openCopyFolder(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(path));
    if (found == m_entries.cend())
        throw CopyError(CopySide::Target, ENOENT);
    if (!found->folder)
        throw CopyError(CopySide::Target, ENOTDIR);
    // The folder keeps the path as spelled, not its key, so createTarget has to form the key again
    // for each lookup.
    return std::make_unique<FakeCopyFolder>(*this, spelled(path), identityOf(found.key(), *found),
                                            m_style);
}

// Makes the same checks in the same order as openCopyFolder, but returns the error instead of
// throwing it.
std::optional<CopyError> FakeFileSystem::foreseeCopy(const QString& folder, const QString& name,
                                                     bool replace)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.constFind(key(folder));
    if (found == m_entries.cend())
        return CopyError(CopySide::Target, ENOENT);
    if (!found->folder)
        return CopyError(CopySide::Target, ENOTDIR);
    const auto target = m_entries.constFind(key(joinPath(folder, name, m_style)));
    // A folder in the target's place is an error only when replacing. Otherwise nothing is
    // foreseen here, even if the name is taken.
    if (replace && target != m_entries.cend() && target->folder)
        return CopyError(CopySide::Target, EISDIR);
    return std::nullopt;
}

