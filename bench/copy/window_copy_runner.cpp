// "Start Copying" in a shown window: every file of one folder into each of the given folders,
// from the click to the closing message. Prints the time, the longest pause of the window's
// event loop during the run, the program's peak memory and the closing message's first line.
// Usage: bench_copy_window SOURCE_FOLDER DESTINATION...   (needs a display)
#include "bench_support.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "platform/native_file_system.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// The longest time between two turns of the event loop, seen by a timer that wants to fire
// every millisecond.
class LoopWatch
{
public:
    LoopWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_sinceLast.isValid())
                m_longestNs = std::max(m_longestNs, m_sinceLast.nsecsElapsed());
            m_sinceLast.start();
        });
        m_timer.start(1);
    }
    double longestMs() const { return msFromNs(m_longestNs); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longestNs = 0;
};

// The process's peak resident memory in MiB, as the kernel counts it.
double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files of /proc say they are empty, so they are read as a whole rather than to their size.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_copy_window SOURCE_FOLDER DESTINATION...\n");
        return 2;
    }
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    WindowFixture fixture;
    Form1& w = fixture.create();
    w.Form_Load();
    w.show();
    QStringList sources = QDir(arguments[0]).entryList(QDir::Files, QDir::Name);
    for (QString& name : sources)
        name = QDir(arguments[0]).filePath(name);
    w.sourceList->append(sources);
    w.destinationList->append(arguments.mid(1));
    w.CorrelateListviewsWrapper();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    fixture.dialogs.answerMessage();
    const LoopWatch watch;
    // The run goes on its own thread once clicked; the window's loop turns until it is over.
    QEventLoop untilOver;
    QTimer over;
    QObject::connect(&over, &QTimer::timeout, [&] {
        if (!w.copyRunning())
            untilOver.quit();
    });
    over.start(1);
    const double ms = timeMs([&] {
        w.startCopyingButton->click();
        untilOver.exec();
    });
    const QString message = fixture.dialogs.messageTexts().value(0);
    std::printf(
        "run %.1f ms, longest event-loop pause %.1f ms, peak memory %.1f MiB, says \"%s\"\n", ms,
        watch.longestMs(), peakMemoryMiB(), qPrintable(message.section(u'\r', 0, 0)));
    return message == u"Done." ? 0 : 1;
}
