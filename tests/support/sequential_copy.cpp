#include "sequential_copy.h"

#include "core/path_helpers.h"
#include "core/preview_plan.h"
#include "platform/native_file_system.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

using Outcome = RunRecord::Outcome;
using Result = RunRecord::Result;

// Empty for any failure, not just a missing file. A name with a NUL is refused, since the C call
// would stop at it and look at another file.
std::optional<struct stat> look(const QString& path, bool followLink)
{
    struct stat st{};
    const QByteArray native = QFile::encodeName(path);
    if (native.contains('\0') ||
        (followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0)
        return std::nullopt;
    return st;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Both files on file systems that keep nanoseconds.
bool sameSizeAndTime(const struct stat& a, const struct stat& b)
{
    return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Writes the copy; "" when it stands, else why it could not be made.
QString writeCopy(const QString& source, const QString& target, const struct stat& from)
{
    // The checks run in the order their reasons are to win: with the folder missing and the source
    // a folder as well, the missing folder is reported.
    const auto folder = look(parentFolder(target), true);
    if (!folder)
        return u"the destination folder does not exist"_qs;
    if (S_ISDIR(from.st_mode))
        return u"the source is a folder, not a file"_qs;
    QFile in(source);
    // The type is tested before open(), which would wait for a writer on a named pipe.
    if (!S_ISREG(from.st_mode) || !in.open(QIODevice::ReadOnly))
        return u"the source file cannot be read"_qs;
    if (!S_ISDIR(folder->st_mode))
        return u"the destination is a file, not a folder"_qs;
    // A complete copy with the source's mode and time, put in place by one rename.
    const QString temporary = parentFolder(target) + u"/.sequential-copy"_qs;
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.flush())
        return u"the copy could not be written"_qs;
    out.close();
    const QByteArray native = QFile::encodeName(temporary);
    // UTIME_OMIT leaves the access time alone. The mask keeps the permission bits only: 04755
    // becomes 0755.
    const struct timespec times[2] = {{0, UTIME_OMIT}, from.st_mtim};
    ::utimensat(AT_FDCWD, native.constData(), times, 0);
    ::chmod(native.constData(), from.st_mode & 0777);
    if (::rename(native.constData(), QFile::encodeName(target).constData()) == 0)
        return {};
    ::unlink(native.constData());
    return u"the copy could not be put in place"_qs;
}

QString whyUnlisted(int error)
{
    switch (error) {
    case ENOENT:
        return u"the source folder does not exist"_qs;
    case ENOTDIR:
        return u"the source is not a folder"_qs;
    default:
        return u"the source folder cannot be read: access was denied"_qs;
    }
}

class SequentialRun
{
public:
    explicit SequentialRun(OverwriteChoice overwrite) : m_overwrite(overwrite) {}

    void row(const PreviewPlan::Row& row, qint64 index)
    {
        m_row = index;
        if (!row.destination.startsWith(u'/'))
            return report(row.source, row.target.path(), Result::NotCopied,
                          row.destination.trimmed().isEmpty()
                              ? u"the destination folder entry is empty"_qs
                              : u"the destination folder entry is not a full path"_qs);
        if (isTreeSource(row.source))
            treeRow(row);
        else if (row.source.endsWith(u'/') && row.target.path().endsWith(u'/'))
            folderRow(row);
        else
            fileStep(row.source, row.target.path(), {});
    }
    QList<Outcome> outcomes() const { return m_outcomes; }

    // The folders made for trees take their sources' modes and times once the run is over,
    // the deepest first.
    void finish()
    {
        for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it) {
            const QByteArray native = QFile::encodeName(it->first);
            const struct timespec times[2] = {{0, UTIME_OMIT}, it->second.st_mtim};
            ::chmod(native.constData(), it->second.st_mode & 07777);
            ::utimensat(AT_FDCWD, native.constData(), times, 0);
        }
    }

private:
    void report(const QString& source, const QString& target, Result result,
                const QString& reason = {})
    {
        m_outcomes.append({m_row, source, target, result, reason, {}, {}, {}, false});
    }

    // What this run wrote is known by the file itself, however its folder and name are
    // spelled and whether or not its disk tells names apart by case.
    static std::pair<dev_t, ino_t> keyOf(const struct stat& file)
    {
        return {file.st_dev, file.st_ino};
    }

    void fileStep(const QString& source, const QString& target, const QSet<QString>& inPlace)
    {
        // The source is followed through links, so a link is copied as the file it leads to; the
        // target is not, so even a dangling link counts as standing there.
        const auto from = look(source, true);
        if (!from)
            return report(source, target, Result::NotCopied, u"the source file does not exist"_qs);
        const auto standing = look(target, false);
        // This comes before the overwrite choice, or the run's own copies would be judged as older
        // files. With a/x and b/x both going to c, a/x is written, then b/x finds c/x in m_written
        // with another source and is not copied; a second a/x would count as Copied without being
        // written again.
        if (const auto earlier =
                standing ? m_written.constFind(keyOf(*standing)) : m_written.cend();
            earlier != m_written.cend()) {
            if (sameFile(*earlier, *from))
                return report(source, target, Result::Copied);
            return report(source, target, Result::NotCopied,
                          u"another file of this name was copied here in this run"_qs);
        }
        if (standing && m_overwrite == OverwriteChoice::KeepEvery)
            return report(source, target, Result::Kept);
        if (standing && m_overwrite == OverwriteChoice::ReplaceDiffering &&
            sameSizeAndTime(*from, *standing))
            return report(source, target, Result::Kept,
                          u"same size and modification time as the source"_qs);
        // Under ReplaceDiffering a regular file that is its own target does not get here, as it
        // matches itself in size and time and is Kept above.
        if (standing && sameFile(*standing, *from))
            return report(source, target, Result::NotCopied,
                          u"the target is the source file itself"_qs);
        // Replacing it would destroy a source: with s/ copied into itself, s/sub/x must not take
        // the place of s/x.
        if (standing && inPlace.contains(FileNameFromPath(target)))
            return report(source, target, Result::NotCopied,
                          u"the target is one of the files being copied"_qs);
        if (standing && S_ISDIR(standing->st_mode))
            return report(source, target, Result::NotCopied,
                          u"a folder of that name is in the way in the destination"_qs);
        if (const QString failure = writeCopy(source, target, *from); !failure.isEmpty())
            return report(source, target, Result::NotCopied, failure);
        // Looked up again because the rename brought a new inode; the value is the source, which a
        // later step for this target compares with its own.
        if (const auto written = look(target, false))
            m_written.insert(keyOf(*written), *from);
        report(source, target, Result::Copied);
    }

    QStringList listed(const QString& folder, const QString& destination, bool files)
    {
        // Reports before passing the error on, so callers only decide whether to stop or go on.
        try {
            return files ? m_fs.filesIn(folder) : m_fs.subFolders(folder);
        } catch (const std::system_error& failure) {
            report(folder, destination, Result::NotCopied, whyUnlisted(failure.code().value()));
            throw;
        }
    }

    // The files of the source folder and of its sub-folders one level down, all into the
    // destination folder, which is made when missing.
    void folderRow(const PreviewPlan::Row& row)
    {
        const QString sourceFolder = withoutLastSeparator(row.source);
        const QString destination = withoutLastSeparator(row.target.path());
        // mkdir makes one level only, and its result is left to the second look, which also
        // catches a file standing there.
        if (!look(destination, true))
            ::mkdir(QFile::encodeName(destination).constData(), 0777);
        const auto made = look(destination, true);
        if (!made || !S_ISDIR(made->st_mode)) {
            const auto parent = look(parentFolder(destination), true);
            return report(row.source, row.target.path(), Result::NotCopied,
                          parent && S_ISDIR(parent->st_mode)
                              ? u"the destination folder could not be created"_qs
                              : u"the destination's parent folder does not exist"_qs);
        }
        QStringList folders;
        try {
            for (const QString& subFolder : listed(sourceFolder, destination, false))
                folders.append(joinPath(sourceFolder, subFolder));
        } catch (const std::system_error&) {
            return;
        }
        // The source folder comes last, so where s/sub/x and s/x share a target the sub-folder's
        // file is handled first.
        folders.append(sourceFolder);
        QSet<QString> inPlace;
        // When the destination is itself one of the source folders, its file names are taken down
        // before the first copy adds to them.
        for (const QString& folder : folders) {
            const auto seen = look(folder, true);
            if (seen && sameFile(*seen, *made)) {
                const QStringList names = m_fs.filesIn(folder);
                inPlace = QSet<QString>(names.cbegin(), names.cend());
                break;
            }
        }
        for (const QString& folder : folders) {
            QStringList names;
            try {
                names = listed(folder, destination, true);
            } catch (const std::system_error&) {
                // A folder that cannot be read costs only its own files, and listed() has already
                // reported it.
                continue;
            }
            for (const QString& name : names)
                fileStep(joinPath(folder, name), joinPath(destination, name), inPlace);
        }
    }

    // The folder, copied into a folder of its name in the destination, at every depth:
    // files, then links, then sub-folders, each in listing order.
    void treeRow(const PreviewPlan::Row& row)
    {
        const QString folder = treeFolderOf(row.source);
        const QString root = withoutLastSeparator(row.target.path());
        const auto top = look(folder, true);
        if (!top || !S_ISDIR(top->st_mode))
            return report(row.source, row.target.path(), Result::NotCopied,
                          top ? u"the source is not a folder"_qs : u"the source folder does not exist"_qs);
        const auto destination = look(parentFolder(root), true);
        if (!destination || !S_ISDIR(destination->st_mode))
            return report(row.source, row.target.path(), Result::NotCopied,
                          u"the destination folder does not exist"_qs);
        QList<std::pair<dev_t, ino_t>> above;
        treeFolder(folder, root, root, above);
    }

    void treeFolder(const QString& folder, const QString& destination, const QString& root,
                    QList<std::pair<dev_t, ino_t>>& above)
    {
        const auto there = look(destination, true);
        if (!there) {
            if (::mkdir(QFile::encodeName(destination).constData(), 0777) != 0)
                return report(folder, destination, Result::NotCopied, u"the destination folder does not exist"_qs);
            if (const auto from = look(folder, false))
                m_madeFolders.append({destination, *from});
        } else if (!S_ISDIR(there->st_mode)) {
            return report(folder, destination, Result::NotCopied, u"the destination folder does not exist"_qs);
        }
        TreeEntries entries;
        try {
            entries = m_fs.treeEntries(folder);
        } catch (const std::system_error& failure) {
            return report(folder, destination, Result::NotCopied, whyUnlisted(failure.code().value()));
        }
        for (const QString& name : std::as_const(entries.files))
            fileStep(joinPath(folder, name), joinPath(destination, name), {});
        for (const QString& name : std::as_const(entries.links))
            linkStep(joinPath(folder, name), joinPath(destination, name));
        if (const auto self = look(folder, false))
            above.append(keyOf(*self));
        const auto rootSeen = look(root, false);
        for (const QString& name : std::as_const(entries.folders)) {
            const QString sub = joinPath(folder, name);
            const auto seen = look(sub, false);
            if (seen && rootSeen && sameFile(*seen, *rootSeen)) {
                report(sub, joinPath(destination, name), Result::NotCopied, u"the folder would be copied into itself"_qs);
                continue;
            }
            if (seen && above.contains(keyOf(*seen))) {
                report(sub, joinPath(destination, name), Result::NotCopied,
                       u"the folder is a second mount of a folder above it, copied already"_qs);
                continue;
            }
            treeFolder(sub, joinPath(destination, name), root, above);
        }
        if (!above.isEmpty())
            above.removeLast();
    }

    void linkStep(const QString& source, const QString& target)
    {
        const auto from = look(source, false);
        if (!from)
            return report(source, target, Result::NotCopied, u"the source file does not exist"_qs);
        const auto standing = look(target, false);
        if (const auto earlier = standing ? m_written.constFind(keyOf(*standing)) : m_written.cend();
            earlier != m_written.cend()) {
            if (sameFile(*earlier, *from))
                return report(source, target, Result::Copied);
            return report(source, target, Result::NotCopied,
                          u"another file of this name was copied here in this run"_qs);
        }
        if (standing && S_ISDIR(standing->st_mode))
            return report(source, target, Result::NotCopied,
                          u"a folder of that name is in the way in the destination"_qs);
        if (standing && m_overwrite == OverwriteChoice::KeepEvery)
            return report(source, target, Result::Kept);
        if (standing && sameFile(*standing, *from))
            return report(source, target, Result::NotCopied,
                          u"the target is the source file itself"_qs);
        char buffer[4096];
        const ssize_t got = ::readlink(QFile::encodeName(source).constData(), buffer, sizeof buffer);
        const QByteArray native = QFile::encodeName(target);
        ::unlink(native.constData());
        if (got < 0 || ::symlink(QByteArray(buffer, got).constData(), native.constData()) != 0)
            return report(source, target, Result::NotCopied, u"the link could not be made"_qs);
        if (const auto made = look(target, false))
            m_written.insert(keyOf(*made), *from);
        report(source, target, Result::Copied);
    }

    OverwriteChoice m_overwrite;
    NativeFileSystem m_fs;
    QList<std::pair<QString, struct stat>> m_madeFolders;
    qint64 m_row = 0;
    QHash<std::pair<dev_t, ino_t>, struct stat> m_written; // each copy written: its source
    QList<Outcome> m_outcomes;
};

} // namespace

QList<RunRecord::Outcome> runSequentially(const PreviewPlan& plan, OverwriteChoice overwrite)
{
    SequentialRun run(overwrite);
    for (qint64 i = 0; i < plan.rowCount(); ++i)
        run.row(plan.row(i), i);
    run.finish();
    return run.outcomes();
}
