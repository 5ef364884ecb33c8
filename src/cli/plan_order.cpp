/*
 * Finds the plan row behind each report from its source and target, and sorts the reports by row.
 * The plan is indexed by those two paths first; then each report is looked up under the pairs of
 * paths a row could have reported it from. Reports with equal paths are shared out among the
 * matching rows in turn.
 */
#include "plan_order.h"

#include "core/path_helpers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace {

using Report = CopySession::Report;
using Rows = QHash<QString, QList<qint64>>;

QString key(const QString& source, const QString& target)
{
    // A path cannot hold a NUL, so "a" with "bc" and "ab" with "c" stay apart.
    return source + u'\0' + target;
}

const char* outcomeName(Report::Result result)
{
    switch (result) {
    case Report::Result::Copied:
        return "copied";
    case Report::Result::Kept:
        return "kept";
    case Report::Result::Damaged:
        return "damaged";
    case Report::Result::NotCopied:
        break;
    }
    return "not copied";
}

// A file row reports under its own source and target. A folder row reports its files from
// the folder or a sub-folder into its destination folder, and a folder it cannot list
// under the folder's own path.
QList<qint64> rowsThatMayReport(const Report& report, const Rows& fileRows, const Rows& folderRows)
{
    const QString& source = report.source;
    const QString& target = report.target;
    const QString sourceFolder = parentFolder(source);
    const QString targetFolder = parentFolder(target);
    QList<qint64> rows = fileRows.value(key(source, target));
    // For a row from /s/ to /d/ these are, in order: /s itself unlisted, its sub-folder /s/x
    // unlisted, the file /s/a to /d/a, and the file /s/x/a to /d/a.
    for (const QString& folderKey :
         {key(source, target), key(sourceFolder, target), key(sourceFolder, targetFolder),
          key(parentFolder(sourceFolder), targetFolder)})
        rows += folderRows.value(folderKey);
    std::sort(rows.begin(), rows.end());
    // A row found under several keys may take only one turn.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

QList<JsonRow> rowsInPlanOrder(const QList<Report>& reports, const PreviewPlan& plan)
{
    Rows fileRows;
    Rows folderRows;
    const PathStyle style = PathStyle::native();
    for (qint64 i = 0; i < plan.rowCount(); ++i) {
        const PreviewPlan::Row row = plan.row(i);
        const QString target = row.target.path();
        // Folder rows are entered here too, with their last separators, which the folder index
        // drops.
        fileRows[key(row.source, target)].append(i);
        if (row.source.endsWith(style.separator) && target.endsWith(style.separator))
            folderRows[key(withoutLastSeparator(row.source), withoutLastSeparator(target))]
                .append(i);
    }
    QHash<QString, qsizetype> seen;
    QList<JsonRow> rows;
    rows.reserve(reports.size());
    for (const Report& report : reports) {
        const QList<qint64> candidates = rowsThatMayReport(report, fileRows, folderRows);
        const qsizetype turn = seen[key(report.source, report.target)]++;
        // With candidates 2 and 5, the first report goes to row 2, the second and any later one to
        // row 5. A report that matches no row gets the row count and so sorts last.
        const qint64 row = candidates.isEmpty() ? plan.rowCount()
                                                : candidates[std::min(turn, candidates.size() - 1)];
        rows.append({row, report.source, report.target, outcomeName(report.result), report.reason});
    }
    sortInPlanOrder(rows);
    return rows;
}

void sortInPlanOrder(QList<JsonRow>& rows)
{
    // Stable, so reports equal in all three keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [](const JsonRow& a, const JsonRow& b) {
        return std::tie(a.row, a.source, a.target) < std::tie(b.row, b.source, b.target);
    });
}

qint64 targetsMade(const QList<JsonRow>& rows)
{
    // A set, so a target reported copied by two rows counts once.
    QSet<QString> targets;
    for (const JsonRow& row : rows) {
        // Compared as text, so the word here must stay the one outcomeName() gives.
        if (qstrcmp(row.outcome, "copied") == 0)
            targets.insert(row.target);
    }
    return targets.size();
}
