// "Add All Files In Folder" with the mask "*" on a tree of 50,000 files in 2,000 folders,
// against `find DIR -type f` on the same tree, both with a warm cache. Prints medians and
// the ratio.
#include "add_all_timing.h"
#include "bench_support.h"
#include "window_on_tree.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 25;
constexpr int kRuns = 9;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WindowOnTree bench(kFolders, kFilesPerFolder);
    const QString root = bench.root();

    findMs(root); // warm the cache
    addAllMs(bench.fixture, root, kFolders * kFilesPerFolder);
    std::vector<double> find, addAll;
    for (int run = 0; run < kRuns; ++run) {
        find.push_back(findMs(root));
        addAll.push_back(addAllMs(bench.fixture, root, kFolders * kFilesPerFolder));
    }
    std::printf("Add All Files In Folder \"*\" on %d files in %d folders\n",
                kFolders * kFilesPerFolder, kFolders);
    std::printf("  find DIR -type f:        %8.2f ms (median of %d)\n", median(find), kRuns);
    std::printf("  Add All Files In Folder: %8.2f ms (median of %d)\n", median(addAll), kRuns);
    std::printf("  Add All / find:          %8.2f times (goal: at most 2)\n",
                median(addAll) / median(find));
    return 0;
}
