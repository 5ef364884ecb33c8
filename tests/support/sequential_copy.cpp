#include "sequential_copy.h"

#include "core/path_helpers.h"
#include "core/preview_plan.h"
#include "platform/native_file_system.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Report = CopySession::Report;
using Result = Report::Result;

std::optional<struct stat> look(const QString& path, bool followLink)
{
    struct stat st{};
    const QByteArray native = QFile::encodeName(path);
    if (native.contains('\0') || (followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0)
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

// A complete copy with the source's mode and time, put in place by one rename.
bool writeCopy(const QString& source, const QString& target, const struct stat& from)
{
    QFile in(source);
    if (!S_ISREG(from.st_mode) || !in.open(QIODevice::ReadOnly))
        return false;
    const QString temporary = parentFolder(target) + u"/.sequential-copy"_qs;
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.flush())
        return false;
    out.close();
    const QByteArray native = QFile::encodeName(temporary);
    const struct timespec times[2] = {{0, UTIME_OMIT}, from.st_mtim};
    ::utimensat(AT_FDCWD, native.constData(), times, 0);
    ::chmod(native.constData(), from.st_mode & 0777);
    if (::rename(native.constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    ::unlink(native.constData());
    return false;
}

class SequentialRun
{
public:
    explicit SequentialRun(OverwriteChoice overwrite) : m_overwrite(overwrite) {}

    void row(const PreviewPlan::Row& row)
    {
        if (row.source.endsWith(u'/') && row.target.path().endsWith(u'/'))
            folderRow(row);
        else
            fileStep(row.source, row.target.path(), {});
    }
    QList<Report> reports() const { return m_reports; }

private:
    void report(const QString& source, const QString& target, Result result)
    {
        m_reports.append({source, target, result, QString()});
    }

    // What this run wrote is known by the file itself, however its folder and name are
    // spelled and whether or not its disk tells names apart by case.
    static std::pair<dev_t, ino_t> keyOf(const struct stat& file) { return {file.st_dev, file.st_ino}; }

    void fileStep(const QString& source, const QString& target, const QSet<QString>& inPlace)
    {
        const auto from = look(source, true);
        if (!from)
            return report(source, target, Result::NotCopied);
        const auto standing = look(target, false);
        if (const auto earlier = standing ? m_written.constFind(keyOf(*standing)) : m_written.cend();
            earlier != m_written.cend())
            return report(source, target, sameFile(*earlier, *from) ? Result::Copied : Result::NotCopied);
        if (standing && m_overwrite == OverwriteChoice::KeepEvery)
            return report(source, target, Result::Kept);
        if (standing && m_overwrite == OverwriteChoice::ReplaceDiffering && sameSizeAndTime(*from, *standing))
            return report(source, target, Result::Kept);
        if (standing && (sameFile(*standing, *from) || inPlace.contains(FileNameFromPath(target))))
            return report(source, target, Result::NotCopied);
        const auto folder = look(parentFolder(target), true);
        if (!folder || !S_ISDIR(folder->st_mode) || (standing && S_ISDIR(standing->st_mode))
            || !writeCopy(source, target, *from))
            return report(source, target, Result::NotCopied);
        if (const auto written = look(target, false))
            m_written.insert(keyOf(*written), *from);
        report(source, target, Result::Copied);
    }

    // The files of the source folder and of its sub-folders one level down, all into the
    // destination folder, which is made when missing.
    void folderRow(const PreviewPlan::Row& row)
    {
        const QString sourceFolder = withoutLastSeparator(row.source);
        const QString destination = withoutLastSeparator(row.target.path());
        if (!look(destination, true))
            ::mkdir(QFile::encodeName(destination).constData(), 0777);
        const auto made = look(destination, true);
        if (!made || !S_ISDIR(made->st_mode))
            return report(row.source, row.target.path(), Result::NotCopied);
        QStringList subFolders;
        try {
            subFolders = m_fs.subFolders(sourceFolder);
        } catch (const std::exception&) {
            return report(sourceFolder, destination, Result::NotCopied);
        }
        QStringList folders;
        for (const QString& subFolder : subFolders)
            folders.append(joinPath(sourceFolder, subFolder));
        folders.append(sourceFolder);
        QSet<QString> inPlace;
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
                names = m_fs.filesIn(folder);
            } catch (const std::exception&) {
                report(folder, destination, Result::NotCopied);
                continue;
            }
            for (const QString& name : names)
                fileStep(joinPath(folder, name), joinPath(destination, name), inPlace);
        }
    }

    OverwriteChoice m_overwrite;
    NativeFileSystem m_fs;
    QHash<std::pair<dev_t, ino_t>, struct stat> m_written; // each copy written: its source
    QList<Report> m_reports;
};

} // namespace

QList<CopySession::Report> runSequentially(const PreviewPlan& plan, OverwriteChoice overwrite)
{
    SequentialRun run(overwrite);
    for (qint64 i = 0; i < plan.rowCount(); ++i)
        run.row(plan.row(i));
    return run.reports();
}
