#include "dry_run.h"

#include "copy_arguments.h"
#include "copy_outcomes.h"
#include "dry_run_judge.h"
#include "outcomes_json.h"
#include "plan_order.h"
#include "standard_error_dialogs.h"
#include "standard_streams.h"

#include <QLocale>

namespace {

using Verdict = DryRunJudge::Verdict;

constexpr int kSomeNotMade = 1;

const char* outcomeName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Planned:
        return "planned";
    case Verdict::Kept:
        return "kept";
    case Verdict::Refused:
        break;
    }
    return "not copied";
}

void writeLine(const DryRunJudge::Outcome& outcome)
{
    switch (outcome.verdict) {
    case Verdict::Planned:
        return writeOut(outputBytes(outcome.source + QStringLiteral(" will be copied to ") +
                                    outcome.target + u'\n'));
    case Verdict::Kept:
        return writeOut(outputBytes(
            outcome.target + QStringLiteral(" exists and will be kept") +
            (outcome.reason.isEmpty() ? QString() : u": "_qs + outcome.reason) + u'\n'));
    case Verdict::Refused:
        return writeErrorLine(notMadeLine(outcome.source, outcome.target, outcome.reason));
    }
}

QString wouldNotBeMade(qint64 refused, qint64 all)
{
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 of %2 %3 would not be made.")
        .arg(english.toString(refused), english.toString(all),
             all == 1 ? QStringLiteral("copy") : QStringLiteral("copies"));
}

} // namespace

int runDryRun(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments)
{
    JsonTotals totals;
    totals.dryRun = true;
    QList<JsonRow> rows;
    DryRunJudge judge(fs, arguments.overwrite, [&](const DryRunJudge::Outcome& outcome) {
        ++(outcome.verdict == Verdict::Planned ? totals.planned
           : outcome.verdict == Verdict::Kept  ? totals.kept
                                               : totals.notMade);
        if (arguments.json) {
            rows.append({outcome.row, outcome.source, outcome.target, outcomeName(outcome.verdict),
                         outcome.reason});
        } else {
            writeLine(outcome);
        }
    });
    judge.judge(plan);
    if (arguments.json) {
        sortInPlanOrder(rows);
        writeOutcomesJson(rows, totals, judge.leftBelow());
    } else {
        QStringList closing = leftBelowLines(judge.leftBelow());
        if (totals.notMade > 0)
            closing.append(wouldNotBeMade(totals.notMade, totals.planned + totals.kept + totals.notMade));
        writeError(outputBytes(messageLines(closing)));
    }
    return totals.notMade > 0 ? kSomeNotMade : 0;
}
