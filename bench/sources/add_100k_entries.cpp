// "Add All Files In Folder" adding 100,000 entries (4,000 folders of 25 files) to the source
// list of a shown window, with the preview rebuild against one destination. Prints the
// median time of the whole command against the goal of one second.
#include "bench_support.h"
#include "window_on_tree.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFolders = 4000;
constexpr int kFilesPerFolder = 25;
constexpr int kRuns = 5;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowOnTree bench(kFolders, kFilesPerFolder);
    WindowFixture& fixture = bench.fixture;
    Form1& w = bench.window();
    w.destinationList->append(QStringLiteral("/mnt/backup/"));

    std::vector<double> commandMs;
    for (int run = 0; run <= kRuns; ++run) {
        w.sourceList->clear();
        w.CorrelateListviewsWrapper();
        QCoreApplication::processEvents();
        fixture.dialogs.answerInput(QStringLiteral("*"));
        fixture.dialogs.answerPickFolder(bench.root());
        const double ms = timeMs([&] {
            w.addAllFilesInFolderClicked();
            w.sourceList->viewport()->repaint();
        });
        if (run > 0) // the first run warms the cache
            commandMs.push_back(ms);
        if (w.previewPlan()->rowCount() != kFolders * kFilesPerFolder)
            return 1;
    }
    std::printf("Add All Files In Folder adding %d entries, with the rebuild and a repaint\n",
                kFolders * kFilesPerFolder);
    std::printf("  whole command: %8.2f ms (median of %d), goal under 1000 ms: %.2f of it\n",
                median(commandMs), kRuns, median(commandMs) / 1000.0);
    return 0;
}
