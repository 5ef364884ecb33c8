// Copies every file of one folder into each of the given folders through a copy run, row by
// row as "Start Copying" does, on the run's own thread, until the copies are on the disk;
// prints the longest pause of this thread's event loop meanwhile, as a window's would be.
// Usage: bench_copy_engine SOURCE_FOLDER DESTINATION...
#include "bench_support.h"

#include "copy/copy_run.h"
#include "copy/run_record.h"
#include "core/path_helpers.h"
#include "core/preview_plan.h"
#include "platform/native_file_system.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_copy_engine SOURCE_FOLDER DESTINATION...\n");
        return 2;
    }
    NativeFileSystem fs;
    QStringList sources = fs.filesIn(arguments[0]);
    std::sort(sources.begin(), sources.end());
    for (QString& name : sources)
        name = joinPath(arguments[0], name);
    const auto plan = std::make_shared<const PreviewPlan>(sources, arguments.mid(1));

    RunRecord record;
    CopyRun run(fs, {OverwriteChoice::ReplaceEvery, false, false, {}}, record);
    // A tick every millisecond: the longest time between two is how long the loop was kept.
    QElapsedTimer sinceTick;
    qint64 longestNs = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    QEventLoop loop;
    sinceTick.start();
    tick.start(1);
    run.start(plan, [&loop] {
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    run.wait();
    const qint64 notCopied = record.count(RunRecord::Result::NotCopied);
    std::printf("rows %lld, not copied %lld, longest pause between event turns %.1f ms\n",
                (long long)plan->rowCount(), (long long)notCopied, msFromNs(longestNs));
    return notCopied == 0 ? 0 : 1;
}
