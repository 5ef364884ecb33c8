// "Add All Files In Folder" with the mask "*" on two trees that test the walk's shape rather
// than its size: a chain of 2,000 nested folders (as deep as the path limit allows with
// one-letter names) and a full binary tree of 15 levels (32,767 folders), one file in each
// folder. Each against `find DIR -type f` on the same tree, both with a warm cache; prints
// medians and the ratio.
#include "add_all_timing.h"
#include "bench_support.h"
#include "generated_tree.h"
#include "window_on_tree.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kChainDepth = 2000;
constexpr int kTreeLevels = 15;
constexpr int kTreeFolders = (1 << kTreeLevels) - 1;
constexpr int kRuns = 5;

void compareWithFind(const char* shape, const std::function<void(const QString&)>& makeTree,
                     int files)
{
    WindowOnTree bench(makeTree);
    const QString root = bench.root();
    findMs(root); // warm the cache
    addAllMs(bench.fixture, root, files);
    std::vector<double> find, addAll;
    for (int run = 0; run < kRuns; ++run) {
        find.push_back(findMs(root));
        addAll.push_back(addAllMs(bench.fixture, root, files));
    }
    std::printf("Add All Files In Folder \"*\" on %s (%d files)\n", shape, files);
    std::printf("  find DIR -type f:        %8.2f ms (median of %d)\n", median(find), kRuns);
    std::printf("  Add All Files In Folder: %8.2f ms (median of %d)\n", median(addAll), kRuns);
    std::printf("  Add All / find:          %8.2f times (goal: at most 2)\n",
                median(addAll) / median(find));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    compareWithFind(
        "a chain of 2,000 nested folders",
        [](const QString& root) { makeChain(root, kChainDepth); }, kChainDepth);
    compareWithFind(
        "a balanced tree of 32,767 folders",
        [](const QString& root) { makeBalancedTree(root, kTreeLevels); }, kTreeFolders);
    return 0;
}
