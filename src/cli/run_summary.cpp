#include "run_summary.h"

#include "error_lines.h"
#include "standard_streams.h"

#include "copy/run_record.h"

#include <QLocale>

#include <functional>

namespace {

using Result = RunRecord::Result;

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

// ", N kept", ", N damaged" and ", N not made", each where there are any.
QString otherCounts(const RunRecord& record)
{
    QString counts;
    if (const qint64 kept = record.count(Result::Kept))
        counts += QStringLiteral(", %1 kept").arg(counted(kept));
    if (const qint64 damaged = record.count(Result::Damaged))
        counts += QStringLiteral(", %1 damaged").arg(counted(damaged));
    if (const qint64 notMade = record.count(Result::NotCopied))
        counts += QStringLiteral(", %1 not made").arg(counted(notMade));
    return counts;
}

bool anyFailed(const RunRecord& record)
{
    return record.count(Result::NotCopied) + record.count(Result::Damaged) > 0;
}

// Where a stopped run with folder rows left the plan: the copies of the rows after the last
// it took up cannot be counted, as their folders were never listed.
QString rowsNotStarted(const PlanReach& reach)
{
    if (reach.rowsTakenUp >= reach.rows)
        return {};
    if (reach.rowsTakenUp == 0)
        return QStringLiteral("; none of the plan's %1 was started")
            .arg(counted(reach.rows, QStringLiteral("row"), QStringLiteral("rows")));
    return QStringLiteral("; the rows after row %1 of %2 were not started")
        .arg(counted(reach.rowsTakenUp), counted(reach.rows));
}

QString stoppedCounts(const RunRecord& record, const PlanReach& reach)
{
    QString counts = QStringLiteral("Stopped. ") +
                     counted(record.count(Result::Copied), QStringLiteral("copy made"),
                             QStringLiteral("copies made")) +
                     otherCounts(record);
    if (reach.folderRows) {
        return counts + QStringLiteral(", %1 not started").arg(counted(record.notBegun())) +
               rowsNotStarted(reach);
    }
    // Each file row is one copy: those without an outcome were never begun.
    return counts +
           QStringLiteral(", %1 not started, of %2")
               .arg(counted(reach.rows - record.outcomes()),
                    counted(reach.rows, QStringLiteral("copy"), QStringLiteral("copies")));
}

// Every copy not made or damaged, but those that `leftOut` says are told otherwise; a
// batch at a time, as a run may have a million of them.
void writeFailures(QStringList lines, const RunRecord& record,
                   const std::function<bool(const RunRecord::Outcome&)>& leftOut)
{
    record.forEachFailure([&](const RunRecord::Outcome& failure) {
        if (leftOut(failure))
            return;
        lines.append(notMadeLine(failure.source, failure.target, failure.reason));
        if (lines.size() == kLinesAtOnce)
            writeError(outputBytes(messageLines(std::exchange(lines, {}))));
    });
    lines.append(leftBelowLines(record.leftBelow()));
    writeError(outputBytes(messageLines(lines)));
}

QString countsEnd(const RunRecord& record)
{
    return anyFailed(record) ? QStringLiteral(":") : QStringLiteral(".");
}

} // namespace

void writeSummary(const RunRecord& record)
{
    const QString counts =
        counted(record.copiesMade(), QStringLiteral("copy made"), QStringLiteral("copies made")) +
        otherCounts(record);
    writeFailures({counts + countsEnd(record)}, record, [](const RunRecord::Outcome&) { return false; });
}

// A stop cuts short every copy under way, thousands of them with many disks: one line says
// how many.
void writeStoppedSummary(const RunRecord& record, const PlanReach& reach)
{
    qint64 cutShort = 0;
    record.forEachFailure([&](const RunRecord::Outcome& failure) {
        cutShort += failure.reasonCode == ReasonCode::Stopped ? 1 : 0;
    });
    QStringList lines{stoppedCounts(record, reach) + countsEnd(record)};
    if (cutShort > 0) {
        lines.append(counted(cutShort, QStringLiteral("copy was"), QStringLiteral("copies were")) +
                     QStringLiteral(" stopped before ") +
                     (cutShort == 1 ? QStringLiteral("it was") : QStringLiteral("they were")) +
                     QStringLiteral(" complete."));
    }
    writeFailures(lines, record, [](const RunRecord::Outcome& failure) {
        return failure.reasonCode == ReasonCode::Stopped;
    });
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
