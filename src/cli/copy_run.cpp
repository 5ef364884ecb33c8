#include "copy_run.h"

#include "copy_arguments.h"
#include "error_lines.h"
#include "outcomes_json.h"
#include "progress_line.h"
#include "run_summary.h"
#include "standard_streams.h"
#include "status_line.h"
#include "verbose_lines.h"

#include "copy/copy_run.h"
#include "copy/row_refusals.h"
#include "copy/run_record.h"
#include "core/refresh_interval.h"
#include "core/preview_plan.h"
#include "platform/stop_signals.h"
#include "platform/terminal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace {

constexpr int kSomeNotMade = 1;
constexpr int kSignalBase = 128;

// Beside a JSON document on standard output the lines of -v go to standard error, as
// messages.
void writeVerboseLines(const QStringList& lines, bool json)
{
    if (json)
        return writeError(outputBytes(messageLines(lines)));
    for (const QString& line : lines)
        writeOut(outputBytes(line) + '\n');
}

// Each source has its rows one after another, all of one kind.
bool hasFolderRows(const PreviewPlan& plan)
{
    const qint64 destinations = plan.destinationCount();
    for (qint64 source = 0; destinations > 0 && source < plan.sources().size(); ++source) {
        if (isFolderRow(plan.row(source * destinations)))
            return true;
    }
    return false;
}

} // namespace

// The run goes on a thread of its own; this one draws the progress line, writes the lines of
// the copies made and takes the signals to stop.
int copyPlanRows(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments)
{
    StatusLine status(!arguments.quiet && errorIsTerminal());
    RunRecord record(arguments.json);
    // Put in order on the run's thread, written on this one.
    VerboseLines verboseLines;
    if (arguments.verbose) {
        record.observe([&](qint64 id, const RunRecord::Outcome& outcome) {
            QStringList lines = verboseLines.take(id, outcome);
            if (lines.isEmpty())
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&status, lines = std::move(lines), json = arguments.json] {
                    status.clear();
                    writeVerboseLines(lines, json);
                },
                Qt::QueuedConnection);
        });
    }
    // Only the progress line needs the sizes, and a log has none.
    CopyRun run(fs, {arguments.overwrite, arguments.verify, status.enabled(), {}}, record);
    int stoppedBy = 0;
    const StopSignals stopSignals([&](int signal) {
        if (!run.stopped())
            stoppedBy = signal;
        run.stop();
    });
    QTimer progress;
    QObject::connect(&progress, &QTimer::timeout,
                     [&] { status.show(progressLine(run.progress(), record.outcomes())); });
    if (status.enabled())
        progress.start(kEventIntervalMs);
    QEventLoop loop;
    run.start(std::make_shared<const PreviewPlan>(plan), [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    run.wait();
    progress.stop();
    status.clear();
    writeVerboseLines(verboseLines.rest(), arguments.json);
    if (arguments.json)
        writeOutcomesJson(record, false, run.stopped());
    const bool allMade = record.count(RunRecord::Result::NotCopied) + record.count(RunRecord::Result::Damaged) == 0;
    if (!arguments.json && run.stopped())
        writeStoppedSummary(record, {plan.rowCount(), run.rowsTakenUp(), hasFolderRows(plan)});
    else if (!arguments.json && (arguments.verbose || !allMade))
        writeSummary(record);
    if (run.stopped())
        return kSignalBase + stoppedBy;
    return allMade ? 0 : kSomeNotMade;
}
