#include "closing_message.h"

#include "copy/run_record.h"

#include "core/copy_error.h"
#include "core/path_style.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

using Outcome = RunRecord::Outcome;
using Result = RunRecord::Result;

QString counted(qint64 count)
{
    // English grouping whatever the user's locale: 12345 reads 12,345.
    return QLocale(QLocale::English).toString(count);
}

QString counted(qint64 count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(counted(count), QLatin1String(count == 1 ? one : many));
}

QString folderOf(const QString& target)
{
    // Without a separator lastIndexOf gives -1, and left(-1) would return the whole target; the 0
    // makes the folder empty instead. With "/" as separator, /mnt/b/x.txt gives /mnt/b.
    return target.left(std::max<qsizetype>(0, target.lastIndexOf(PathStyle::native().separator)));
}

QString failureLine(const Outcome& failure)
{
    // One arg call fills all three places at once, so a %1 inside a path is not taken for a
    // marker.
    return QStringLiteral("%1 to %2: %3").arg(failure.source, failure.target, failure.reason);
}

// "300 copies into 2 folders that do not exist": a reason that is about the folders reads
// as what the folders are; any other follows a colon.
QString causeLine(const QString& reason, qint64 copiesMeant, qint64 foldersMeant)
{
    struct FolderPhrase
    {
        QString reason;
        const char* one;
        const char* many;
    };
    // Reasons are matched by their text, so the texts are taken from CopyError rather than written
    // out here.
    static const FolderPhrase phrases[] = {
        {CopyError(CopySide::Target, ENOENT).reason(), "that does not exist", "that do not exist"},
        {CopyError::folderRemoved().reason(), "that was removed during the run",
         "that were removed during the run"},
    };
    const QString copies = counted(copiesMeant, "copy", "copies");
    const QString folders = counted(foldersMeant, "folder", "folders");
    for (const FolderPhrase& phrase : phrases) {
        if (reason == phrase.reason)
            return QStringLiteral("%1 into %2 %3")
                .arg(copies, folders, QLatin1String(foldersMeant == 1 ? phrase.one : phrase.many));
    }
    return QStringLiteral("%1 into %2: %3").arg(copies, folders, reason);
}

// The copies not made that were tried, and those not tried for a full disk, and those that
// may be damaged.
struct Failures
{
    QList<const Outcome*> tried;
    QList<const Outcome*> damaged;
    qint64 notTried = 0;
    // Per full disk: a folder on it, and the copies not tried there.
    QMap<quint64, std::pair<QString, qint64>> notTriedByDisk;
};

// Points into `failures`, which must outlive what it returns.
Failures sorted(const QList<Outcome>& failures)
{
    Failures sorted;
    for (const Outcome& failure : failures) {
        // Tested first, so a damaged copy is told of as damaged even if it also names a full disk.
        if (failure.result == Result::Damaged) {
            sorted.damaged.append(&failure);
        } else if (failure.fullDisk) {
            // A new entry starts with no folder and a count of 0; the first target names the disk,
            // later ones raise the count.
            auto& disk = sorted.notTriedByDisk[*failure.fullDisk];
            if (disk.first.isEmpty())
                disk.first = folderOf(failure.target);
            ++disk.second;
            ++sorted.notTried;
        } else {
            sorted.tried.append(&failure);
        }
    }
    return sorted;
}

// What many failures share is said once, before they are listed, the commonest cause first;
// failures that share nothing are clear enough from their own lines.
Failures sorted(QList<Outcome>&&) = delete;

// Groups the failures by the text of their reason. Reasons A, B, B give a line for B with 2
// copies, then one for A; A, B, C give an empty string, as no cause has more than one copy.
QString causeSummary(const QList<const Outcome*>& failures)
{
    struct Cause
    {
        QString reason;
        qint64 copies = 0;
        QSet<QString> folders;
    };
    QList<Cause> causes; // in order of first appearance
    QHash<QString, qsizetype> causeIndex;
    for (const Outcome* failure : failures) {
        auto found = causeIndex.constFind(failure->reason);
        if (found == causeIndex.cend()) {
            // The size before the append is the index the new cause will have.
            found = causeIndex.insert(failure->reason, causes.size());
            causes.append({failure->reason, 0, {}});
        }
        ++causes[*found].copies;
        causes[*found].folders.insert(folderOf(failure->target));
    }
    if (std::none_of(causes.cbegin(), causes.cend(),
                     [](const Cause& cause) { return cause.copies > 1; }))
        return QString();
    // Stable, so causes with equally many copies stay in order of first appearance.
    std::stable_sort(causes.begin(), causes.end(),
                     [](const Cause& a, const Cause& b) { return a.copies > b.copies; });
    QString text;
    for (const Cause& cause : std::as_const(causes))
        text +=
            QStringLiteral("\r\n") + causeLine(cause.reason, cause.copies, cause.folders.size());
    // The extra line end leaves a blank line before the failures that namedLines adds.
    return text + QStringLiteral("\r\n");
}

QString namedLines(const QList<const Outcome*>& failures)
{
    QString text;
    // 25 failures give 20 lines and "... and 5 more"; exactly 20 give no such last line.
    for (qsizetype i = 0; i < std::min<qsizetype>(failures.size(), kFailuresNamed); ++i)
        text += QStringLiteral("\r\n") + failureLine(*failures[i]);
    if (failures.size() > kFailuresNamed)
        text +=
            QStringLiteral("\r\n... and %1 more").arg(counted(failures.size() - kFailuresNamed));
    return text;
}

QString notMadeText(const Failures& failures)
{
    const qint64 total = failures.tried.size() + failures.notTried;
    if (total == 0)
        return QString();
    QString text = total == 1
                       ? QStringLiteral("\r\n\r\n1 copy was not made:")
                       : QStringLiteral("\r\n\r\n%1 copies were not made:").arg(counted(total));
    text += causeSummary(failures.tried) + namedLines(failures.tried);
    for (const auto& [folder, notTried] : failures.notTriedByDisk) {
        // A single full disk needs no name; with two or more, each is told by the folder of its
        // first target.
        const QString disk = failures.notTriedByDisk.size() == 1
                                 ? QStringLiteral("the same disk")
                                 : QStringLiteral("the disk of %1").arg(folder);
        text += QStringLiteral("\r\n... and %1 more to %2: not tried, the disk is full")
                    .arg(counted(notTried), disk);
    }
    return text;
}

QString damagedText(const QList<const Outcome*>& damaged)
{
    if (damaged.isEmpty())
        return QString();
    return (damaged.size() == 1 ? QStringLiteral("\r\n\r\n1 copy may be damaged:")
                                : QStringLiteral("\r\n\r\n%1 copies may be damaged:")
                                      .arg(counted(damaged.size()))) +
           namedLines(damaged);
}

QString leftBelowText(const QMap<QString, qint64>& leftBelow)
{
    QString text;
    for (auto it = leftBelow.cbegin(); it != leftBelow.cend(); ++it) {
        if (it.value() == 0)
            continue;
        // Only the first line written adds the blank line before the paragraph, so a map with
        // nothing but zero counts leaves the text empty.
        if (text.isEmpty())
            text += QStringLiteral("\r\n");
        text += QStringLiteral("\r\n%1 in deeper sub-folders of %2 %3 not copied.")
                    .arg(counted(it.value(), "file", "files"), it.key(),
                         it.value() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    }
    return text;
}

// "0.4 seconds", "12 seconds", "3 minutes 5 seconds", "1 hour 2 minutes".
QString duration(qint64 elapsedMs)
{
    if (elapsedMs < 10'000)
        return QStringLiteral("%1 seconds").arg(QLocale(QLocale::English).toString(double(elapsedMs) / 1000, 'f', 1));
    const qint64 seconds = (elapsedMs + 500) / 1000;
    if (seconds < 60)
        return counted(seconds, "second", "seconds");
    if (seconds < 3600)
        return counted(seconds / 60, "minute", "minutes") + u' ' + counted(seconds % 60, "second", "seconds");
    return counted(seconds / 3600, "hour", "hours") + u' ' + counted(seconds % 3600 / 60, "minute", "minutes");
}

} // namespace

QString runFacts(const RunRecord& record, bool verified, qint64 elapsedMs)
{
    const qint64 made = record.copiesMade();
    QString text = QStringLiteral("Made: %1. Kept: %2. Not made: %3.")
                       .arg(counted(made), counted(record.count(Result::Kept)),
                            counted(record.count(Result::NotCopied)));
    if (const qint64 damaged = record.count(Result::Damaged))
        text += QStringLiteral(" May be damaged: %1.").arg(counted(damaged));
    // A copy that is verified takes its name only once it reads back as its source.
    if (verified)
        text += QStringLiteral("\r\nVerified: %1, each read back from its disk and found equal to its source.")
                    .arg(counted(made, "copy", "copies"));
    return text + QStringLiteral("\r\nTime taken: %1.").arg(duration(elapsedMs));
}

QString closingMessage(const RunRecord& record, bool stopped)
{
    const bool failed = record.count(Result::NotCopied) + record.count(Result::Damaged) > 0;
    QString text = failed ? QStringLiteral("Done, with failures.") : QStringLiteral("Done.");
    if (stopped) {
        const qint64 made = record.copiesMade();
        text = QStringLiteral("Stopped.\r\n\r\n")
               + (made == 1 ? QStringLiteral("1 copy was made.")
                            : QStringLiteral("%1 copies were made.").arg(counted(made)));
    }
    const QList<Outcome> all = record.failures();
    const Failures failures = sorted(all);
    return text + notMadeText(failures) + damagedText(failures.damaged) +
           leftBelowText(record.leftBelow());
}
