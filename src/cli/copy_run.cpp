#include "copy_run.h"

#include "copy_arguments.h"
#include "copy_outcomes.h"
#include "outcomes_json.h"
#include "progress_line.h"
#include "standard_error_dialogs.h"
#include "standard_streams.h"
#include "status_line.h"
#include "stop_signals.h"

#include "copy/copy_row.h"
#include "copy/copy_session.h"
#include "core/error_report.h"
#include "core/event_wait.h"
#include "core/statement_runner.h"
#include "core/preview_plan.h"

#include <QCoreApplication>

namespace {

constexpr int kSomeNotMade = 1;
constexpr int kSignalBase = 128;

} // namespace

int copyPlanRows(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments)
{
    StatusLine status(!arguments.quiet && errorIsTerminal());
    StandardErrorDialogs dialogs({}, [&] { status.clear(); });
    CopyOutcomes outcomes;
    CopySession session(fs, dialogs,
                        {[] { QCoreApplication::processEvents(); }, [] { waitForEvents(); },
                         [&] {
                             if (status.enabled())
                                 status.show(
                                     progressLine(session.progress(), outcomes.reports().size()));
                         }});
    session.reportEachCopy([&](const CopySession::Report& report) { outcomes.add(report); });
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
    const bool overwrite = !arguments.keepExisting;
    for (qint64 i = 0; i < plan.rowCount() && !session.stopped(); ++i) {
        session.keepWindowAlive();
        CopyPlanRow(session, run, plan.row(i), overwrite);
    }
    outcomes.startFinishing();
    session.finish();
    status.clear();
    if (arguments.json)
        writeOutcomesJson(outcomes, session.failures(), session.stopped());
    else if (!arguments.quiet || session.failures().count() > 0)
        writeError(outputBytes(summaryText(outcomes, session.failures(), session.stopped())));
    if (session.stopped())
        return kSignalBase + stoppedBy;
    return session.failures().count() > 0 ? kSomeNotMade : 0;
}
