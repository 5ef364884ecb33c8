/*
 * Times a single run of find, or of the window's add command, on a given folder; callers repeat
 * the calls and take medians themselves.
 */
#include "add_all_timing.h"

#include "bench_support.h"
#include "window_fixture.h"

#include "widgets/list_view.h"

#include <QProcess>

#include <cstdio>
#include <cstdlib>

double findMs(const QString& root)
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    return timeMs([&] {
        find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
        // -1 waits without a limit; the default gives up after 30 seconds.
        find.waitForFinished(-1);
    });
}

double addAllMs(WindowFixture& fixture, const QString& root, int expectedEntries)
{
    Form1& w = fixture.window();
    w.sourceList->clear();
    fixture.dialogs.answerInput(QStringLiteral("*"));
    fixture.dialogs.answerPickFolder(root);
    const double ms = timeMs([&] { w.addAllFilesInFolderClicked(); });
    // Checked after the clock has stopped, so the count adds nothing to the time.
    if (w.sourceList->count() != expectedEntries) {
        std::fprintf(stderr, "added %d entries, not %d\n", w.sourceList->count(), expectedEntries);
        std::exit(1);
    }
    return ms;
}
