#include "copy_run.h"

#include "copy_arguments.h"
#include "copy_outcomes.h"
#include "outcomes_json.h"
#include "plan_order.h"
#include "progress_line.h"
#include "standard_error_dialogs.h"
#include "standard_streams.h"
#include "status_line.h"

#include "copy/run_plan.h"
#include "copy/copy_session.h"
#include "core/error_report.h"
#include "core/event_wait.h"
#include "core/statement_runner.h"
#include "core/preview_plan.h"
#include "platform/stop_signals.h"
#include "platform/terminal.h"

#include <QCoreApplication>

namespace {

constexpr int kSomeNotMade = 1;
constexpr int kSignalBase = 128;

// One line a copy, as it is made, as cp -v writes them; beside a JSON document on standard
// output they go to standard error, as messages.
void writeVerboseLine(const CopySession::Report& report, bool json)
{
    const QString line = report.source + QStringLiteral(" -> ") + report.target;
    if (json)
        return writeErrorLine(line);
    writeOut(outputBytes(line) + '\n');
}

void writeRunJson(const CopyOutcomes& outcomes, const PreviewPlan& plan,
                  const CopyFailures& failures, bool stopped)
{
    using Result = CopySession::Report::Result;
    const QList<JsonRow> rows = rowsInPlanOrder(outcomes.reports(), plan);
    JsonTotals totals;
    totals.made = targetsMade(rows);
    totals.kept = outcomes.count(Result::Kept);
    totals.notMade = outcomes.count(Result::NotCopied);
    totals.damaged = outcomes.count(Result::Damaged);
    totals.stopped = stopped;
    writeOutcomesJson(rows, totals, failures.leftBelow());
}

} // namespace

int copyPlanRows(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments)
{
    StatusLine status(!arguments.quiet && errorIsTerminal());
    StandardErrorDialogs dialogs([&] { status.clear(); });
    CopyOutcomes outcomes(arguments.json);
    CopySession session(fs, dialogs,
                        {[] { QCoreApplication::processEvents(); }, [] { waitForEvents(); },
                         [&] {
                             if (status.enabled())
                                 status.show(
                                     progressLine(session.progress(), outcomes.total()));
                         },
                         false});
    session.reportEachCopy([&](const CopySession::Report& report) {
        outcomes.add(report);
        if (arguments.verbose && report.result == CopySession::Report::Result::Copied) {
            status.clear();
            writeVerboseLine(report, arguments.json);
        }
    });
    int stoppedBy = 0;
    const StopSignals stopSignals([&](int signal) {
        if (!session.stopped())
            stoppedBy = signal;
        session.stop();
    });
    StatementRunner run(dialogs, errorContext(QStringLiteral("CommandLine.copyPlanRows")));
    // Only the progress line needs the sizes, and a log has none.
    if (status.enabled())
        session.measure(plan);
    if (arguments.verify)
        session.verifyCopies();
    runPlan(session, run, plan, arguments.overwrite);
    status.clear();
    if (arguments.json)
        writeRunJson(outcomes, plan, session.failures(), session.stopped());
    const CopyFailures& failures = session.failures();
    const bool allMade = failures.count() == 0 && failures.damagedCount() == 0;
    if (!arguments.json && (arguments.verbose || !allMade || session.stopped()))
        writeError(outputBytes(
            summaryText(outcomes, failures, session.stopped(), session.copiesMade())));
    if (session.stopped())
        return kSignalBase + stoppedBy;
    return allMade ? 0 : kSomeNotMade;
}
