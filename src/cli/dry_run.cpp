#include "dry_run.h"

#include "copy_arguments.h"
#include "error_lines.h"
#include "outcomes_json.h"
#include "run_summary.h"
#include "standard_streams.h"

#include "copy/dry_run.h"
#include "copy/run_record.h"

#include <QLocale>

namespace {

using Result = RunRecord::Result;

constexpr int kSomeNotMade = 1;

void writeLine(const RunRecord::Outcome& outcome)
{
    switch (outcome.result) {
    case Result::Planned:
        return writeOut(outputBytes(
            outcome.source +
            (outcome.replaces ? QStringLiteral(" will replace ") : QStringLiteral(" will be copied to ")) +
            outcome.target + u'\n'));
    case Result::Kept:
        return writeOut(outputBytes(
            outcome.target + QStringLiteral(" exists and will be kept") +
            (outcome.reason.isEmpty() ? QString() : u": "_qs + outcome.reason) + u'\n'));
    default:
        return writeErrorLine(notMadeLine(outcome.source, outcome.target, outcome.reason));
    }
}

QString wouldNotBeMade(qint64 refused, qint64 all)
{
    const QLocale english(QLocale::English);
    // The noun follows the total, not the refused: "1 of 3 copies", "1 of 1 copy".
    return QStringLiteral("%1 of %2 %3 would not be made.")
        .arg(english.toString(refused), english.toString(all),
             all == 1 ? QStringLiteral("copy") : QStringLiteral("copies"));
}

} // namespace

int runDryRun(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments)
{
    RunRecord record(arguments.json);
    if (!arguments.json)
        record.observe([](qint64, const RunRecord::Outcome& outcome) { writeLine(outcome); });
    runDry(fs, plan, arguments.overwrite, record);
    const qint64 notMade = record.count(Result::NotCopied);
    if (arguments.json) {
        writeOutcomesJson(record, true, false);
    } else {
        QStringList closing = leftBelowLines(record.leftBelow());
        if (notMade > 0)
            closing.append(wouldNotBeMade(notMade, record.outcomes()));
        writeError(outputBytes(messageLines(closing)));
    }
    return notMade > 0 ? kSomeNotMade : 0;
}
