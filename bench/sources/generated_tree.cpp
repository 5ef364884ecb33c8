/*
 * Fills a folder with empty files in one of three shapes: wide, a chain or a full binary tree. A
 * folder is made before what goes into it, since QFile creates no folders and mkdir makes just one
 * level.
 */
#include "generated_tree.h"

#include <QDir>
#include <QFile>

namespace {

void makeEmptyFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// Recurses once per subfolder; levelsBelow 2 gives 1 + 2 + 4 = 7 files.
void makeBranches(const QString& folder, int levelsBelow)
{
    makeEmptyFile(folder + QStringLiteral("/f"));
    if (levelsBelow == 0)
        return;
    for (const QString& name : {QStringLiteral("/a"), QStringLiteral("/b")}) {
        QDir().mkdir(folder + name);
        makeBranches(folder + name, levelsBelow - 1);
    }
}

} // namespace

void makeTree(const QString& root, int folders, int filesPerFolder)
{
    constexpr int kTop = 40;
    for (int i = 0; i < folders; ++i) {
        // Folder 83 becomes top3/sub83, as 83 % 40 = 3.
        const QString folder =
            i < kTop ? QStringLiteral("%1/top%2").arg(root).arg(i)
                     : QStringLiteral("%1/top%2/sub%3").arg(root).arg(i % kTop).arg(i);
        QDir().mkpath(folder);
        for (int f = 0; f < filesPerFolder; ++f)
            makeEmptyFile(QStringLiteral("%1/document_%2.txt").arg(folder).arg(f));
    }
}

// One-letter names keep the deepest path of a 2,000-folder chain under the system's limit.
void makeChain(const QString& root, int depth)
{
    QString folder = root;
    for (int level = 0; level < depth; ++level) {
        folder += QStringLiteral("/d");
        QDir().mkdir(folder);
        makeEmptyFile(folder + QStringLiteral("/f"));
    }
}

// The folder /t is itself the first level, hence levels - 1 below it; levels must be at least 1,
// or the recursion never meets 0.
void makeBalancedTree(const QString& root, int levels)
{
    QDir().mkdir(root + QStringLiteral("/t"));
    makeBranches(root + QStringLiteral("/t"), levels - 1);
}
