// Copies every file of one folder into each of the given folders through the copy engine,
// row by row as "Start Copying" does, until the copies are on the disk, and prints the
// longest pause between two turns of the event loop. Usage: bench_copy_engine SOURCE_FOLDER DESTINATION...
#include "bench_support.h"

#include "core/dialogs.h"
#include "core/event_wait.h"
#include "platform/native_file_system.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"
#include "copy/run_plan.h"
#include "copy/copy_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Nobody answers boxes here: any box is printed, and the run goes on.
class PrintingDialogs final : public Dialogs
{
public:
    void setApplicationTitle(const QString&) override {}
    Answer message(const QString& text, const QString&, Icon, Buttons) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFiles(const OpenFileDialogSettings&) override { return {}; }
    QString pickFolder(const QString&, const QString&) override { return {}; }
};

// Lets events run and keeps the longest time between two turns.
class EventTurns
{
public:
    EventTurns() { m_sinceLast.start(); }
    void turn()
    {
        m_longestNs = std::max(m_longestNs, m_sinceLast.nsecsElapsed());
        QCoreApplication::processEvents();
        m_sinceLast.restart();
    }
    // Waits for the next event as the window does, a screen refresh at most.
    void waitBriefly()
    {
        m_longestNs = std::max(m_longestNs, m_sinceLast.nsecsElapsed());
        waitForEvents();
        m_sinceLast.restart();
    }
    double longestMs() const { return msFromNs(m_longestNs); }

private:
    QElapsedTimer m_sinceLast;
    qint64 m_longestNs = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_copy_engine SOURCE_FOLDER DESTINATION...\n");
        return 2;
    }
    NativeFileSystem fs;
    PrintingDialogs dialogs;
    QStringList sources = fs.filesIn(arguments[0]);
    std::sort(sources.begin(), sources.end());
    for (QString& name : sources)
        name = joinPath(arguments[0], name);
    const PreviewPlan plan(sources, arguments.mid(1));

    EventTurns turns;
    CopySession session(fs, dialogs, {[&] { turns.turn(); }, [&] { turns.waitBriefly(); }, {}});
    StatementRunner run(dialogs, QStringLiteral("in bench "));
    runPlan(session, run, plan, OverwriteChoice::ReplaceEvery);
    std::printf("rows %lld, not copied %lld, longest pause between event turns %.1f ms\n",
                (long long)plan.rowCount(), (long long)session.failures().count(),
                turns.longestMs());
    return session.failures().count() == 0 ? 0 : 1;
}
