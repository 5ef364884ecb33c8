#include "copy_run.h"

#include "copy_arguments.h"
#include "error_lines.h"
#include "outcomes_json.h"
#include "progress_line.h"
#include "run_summary.h"
#include "standard_streams.h"
#include "status_line.h"

#include "copy/copy_run.h"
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

// One line a copy, as it is made, as cp -v writes them; beside a JSON document on standard
// output they go to standard error, as messages.
void writeVerboseLine(const QString& line, bool json)
{
    if (json)
        return writeErrorLine(line);
    writeOut(outputBytes(line) + '\n');
}

} // namespace

// The run goes on a thread of its own; this one draws the progress line, writes the lines of
// the copies made and takes the signals to stop.
int copyPlanRows(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments)
{
    StatusLine status(!arguments.quiet && errorIsTerminal());
    RunRecord record(arguments.json);
    if (arguments.verbose) {
        record.observe([&](const RunRecord::Outcome& outcome) {
            if (outcome.result != RunRecord::Result::Copied)
                return;
            const QString line = outcome.source + QStringLiteral(" -> ") + outcome.target;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&status, line, json = arguments.json] {
                    status.clear();
                    writeVerboseLine(line, json);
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
    if (arguments.json)
        writeOutcomesJson(record, false, run.stopped());
    const bool allMade = record.count(RunRecord::Result::NotCopied) + record.count(RunRecord::Result::Damaged) == 0;
    if (!arguments.json && (arguments.verbose || !allMade || run.stopped()))
        writeSummary(record, run.stopped());
    if (run.stopped())
        return kSignalBase + stoppedBy;
    return allMade ? 0 : kSomeNotMade;
}
