/*
 * Turns the totals and failures in a run's record into closing lines and sends them to standard
 * error. The head line of counts comes first, then one line per failure, then the lines on files
 * left below. They collect in one list that is written and emptied whenever it fills, so memory
 * stays bounded however many copies failed.
 */
#include "run_summary.h"

#include "error_lines.h"
#include "standard_streams.h"

#include "copy/run_record.h"

#include <QLocale>

namespace {

constexpr qsizetype kLinesAtOnce = 4096;

QString counted(qint64 count)
{
    // Digits are grouped the English way whatever the user's locale: 1234567 gives "1,234,567".
    return QLocale(QLocale::English).toString(count);
}

QString counted(qint64 count, const QString& one, const QString& many)
{
    return counted(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

// The lines go out a batch at a time: a run may have a million of them.
void writeSummary(const RunRecord& record, bool stopped)
{
    using Result = RunRecord::Result;
    QString counts = stopped ? QStringLiteral("Stopped. ") : QString();
    counts += counted(record.copiesMade(), QStringLiteral("copy made"), QStringLiteral("copies made"));
    if (const qint64 kept = record.count(Result::Kept))
        counts += QStringLiteral(", %1 kept").arg(counted(kept));
    const qint64 damaged = record.count(Result::Damaged);
    if (damaged > 0)
        counts += QStringLiteral(", %1 damaged").arg(counted(damaged));
    const qint64 notMade = record.count(Result::NotCopied);
    if (notMade > 0)
        counts += QStringLiteral(", %1 not made").arg(counted(notMade));
    QStringList lines{counts + (notMade + damaged > 0 ? u':' : u'.')};
    record.forEachFailure([&](const RunRecord::Outcome& failure) {
        lines.append(notMadeLine(failure.source, failure.target, failure.reason));
        // The head line counts towards the first batch, which so holds it and 4095 failures.
        // std::exchange leaves an empty list for the next batch.
        if (lines.size() == kLinesAtOnce)
            writeError(outputBytes(messageLines(std::exchange(lines, {}))));
    });
    lines.append(leftBelowLines(record.leftBelow()));
    writeError(outputBytes(messageLines(lines)));
}

QString notMadeLine(const QString& source, const QString& target, const QString& reason)
{
    // One arg() call fills all three places at once, so a "%2" inside a file name stays as it is.
    return QStringLiteral("%1 to %2: %3").arg(source, target, reason);
}

QStringList leftBelowLines(const QMap<QString, qint64>& leftBelow)
{
    QStringList lines;
    for (auto it = leftBelow.cbegin(); it != leftBelow.cend(); ++it) {
        // A folder counted with nothing left below has an entry of 0 and gets no line.
        if (it.value() > 0) {
            lines.append(
                QStringLiteral("%1 in deeper sub-folders of %2 %3 not copied.")
                    .arg(counted(it.value(), QStringLiteral("file"), QStringLiteral("files")),
                         it.key(),
                         it.value() == 1 ? QStringLiteral("was") : QStringLiteral("were")));
        }
    }
    return lines;
}
