// "Add All Files In Folder" with the mask "*" on a tree of 50,000 files in 2,000 folders,
// against `find DIR -type f` on the same tree, both with a warm cache. Prints medians and
// the ratio.
#include "bench_support.h"
#include "window_on_tree.h"

#include "app/list_view.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 25;
constexpr int kRuns = 9;

double findMs(const QString& root)
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    return timeMs([&] {
        find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f")});
        find.waitForFinished(-1);
    });
}

double addAllMs(WindowFixture& fixture, const QString& root)
{
    Form1& w = fixture.window();
    w.ListView1->clear();
    fixture.dialogs.answerInput(QStringLiteral("*"));
    fixture.dialogs.answerPickFolder(root);
    const double ms = timeMs([&] { w.PushButton4_Click(); });
    if (w.ListView1->count() != kFolders * kFilesPerFolder) {
        std::fprintf(stderr, "added %d entries\n", w.ListView1->count());
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowOnTree bench(kFolders, kFilesPerFolder);
    const QString root = bench.root();

    findMs(root); // warm the cache
    addAllMs(bench.fixture, root);
    std::vector<double> find, addAll;
    for (int run = 0; run < kRuns; ++run) {
        find.push_back(findMs(root));
        addAll.push_back(addAllMs(bench.fixture, root));
    }
    std::printf("Add All Files In Folder \"*\" on %d files in %d folders\n",
                kFolders * kFilesPerFolder, kFolders);
    std::printf("  find DIR -type f:        %8.2f ms (median of %d)\n", median(find), kRuns);
    std::printf("  Add All Files In Folder: %8.2f ms (median of %d)\n", median(addAll), kRuns);
    std::printf("  Add All / find:          %8.2f times (goal: at most 2)\n",
                median(addAll) / median(find));
    return 0;
}
