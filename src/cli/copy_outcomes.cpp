/*
 * Keeps a run's tally and reports, and turns them into its closing text. A report first passes the
 * check for an undone copy, which takes back the earlier count and may replace the earlier report
 * in place. Otherwise it is counted and, depending on m_keepEvery, stored. The text functions only
 * read these results and leave the writing to their caller.
 */
#include "copy_outcomes.h"

#include "standard_error_dialogs.h"

#include "copy/copy_failures.h"

#include <QLocale>

namespace {

QString counted(qint64 count, const QString& one, const QString& many)
{
    return QLocale(QLocale::English).toString(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

void CopyOutcomes::add(const Report& report)
{
    if (undoneByTheFinish(report))
        return;
    // Counted but not stored: without m_keepEvery, m_reports grows only with the other results.
    if (!m_keepEvery && (report.result == Report::Result::Copied || report.result == Report::Result::Kept)) {
        ++m_counts[int(report.result)];
        return;
    }
    // The index is the size before the append below, so this step must come first.
    if (m_madeAtFilled && report.result == Report::Result::Copied)
        m_madeAt.insert(report.target, m_reports.size());
    m_reports.append(report);
    ++m_counts[int(report.result)];
}

// Each target gets one copy in a run, so a copy undone by the finish is the one reported
// made there before.
bool CopyOutcomes::undoneByTheFinish(const Report& report)
{
    if (!report.undoesMade)
        return false;
    // Taken back in both modes; when this returns false, add() counts the report under its new
    // result.
    --m_counts[int(Report::Result::Copied)];
    if (!m_keepEvery)
        return false;
    // The index is built by one scan at the first undo, so a run without any never pays for it;
    // from then on add() keeps it up to date.
    if (!m_madeAtFilled) {
        for (qsizetype i = 0; i < m_reports.size(); ++i) {
            if (m_reports[i].result == Report::Result::Copied)
                m_madeAt.insert(m_reports[i].target, i);
        }
        m_madeAtFilled = true;
    }
    const auto found = m_madeAt.constFind(report.target);
    if (found == m_madeAt.cend() || m_reports[*found].source != report.source)
        return false;
    // Replaced in place, so the indexes held for other targets stay right.
    m_reports[*found] = report;
    m_madeAt.erase(found);
    ++m_counts[int(report.result)];
    return true;
}

QString summaryText(const CopyOutcomes& outcomes, const CopyFailures& failures, bool stopped,
                    qint64 copiesMade)
{
    using Result = CopyOutcomes::Report::Result;
    QStringList lines;
    QString counts = stopped ? QStringLiteral("Stopped. ") : QString();
    counts += counted(copiesMade, QStringLiteral("copy made"),
                      QStringLiteral("copies made"));
    if (const qint64 kept = outcomes.count(Result::Kept))
        counts += QStringLiteral(", %1 kept").arg(QLocale(QLocale::English).toString(kept));
    if (const qint64 damaged = outcomes.count(Result::Damaged))
        counts += QStringLiteral(", %1 damaged").arg(QLocale(QLocale::English).toString(damaged));
    const qint64 notMade = outcomes.count(Result::NotCopied);
    if (notMade > 0)
        counts += QStringLiteral(", %1 not made").arg(QLocale(QLocale::English).toString(notMade));
    // A colon only when lines of failures follow, as in "3 copies made, 1 not made:".
    lines.append(counts + (notMade + outcomes.count(Result::Damaged) > 0 ? u':' : u'.'));
    for (const CopyOutcomes::Report& report : outcomes.reports()) {
        if (report.result == Result::NotCopied || report.result == Result::Damaged)
            lines.append(notMadeLine(report.source, report.target, report.reason));
    }
    lines.append(leftBelowLines(failures.leftBelow()));
    return messageLines(lines);
}

QString notMadeLine(const QString& source, const QString& target, const QString& reason)
{
    // One arg() call with all three fills the places in a single pass, so a "%2" within a file
    // name stays as it is.
    return QStringLiteral("%1 to %2: %3").arg(source, target, reason);
}

QStringList leftBelowLines(const QMap<QString, qint64>& leftBelow)
{
    QStringList lines;
    for (auto it = leftBelow.cbegin(); it != leftBelow.cend(); ++it) {
        if (it.value() > 0) {
            lines.append(QStringLiteral("%1 in deeper sub-folders of %2 %3 not copied.")
                             .arg(counted(it.value(), QStringLiteral("file"), QStringLiteral("files")),
                                  it.key(),
                                  it.value() == 1 ? QStringLiteral("was") : QStringLiteral("were")));
        }
    }
    return lines;
}
