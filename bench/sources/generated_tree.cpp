#include "generated_tree.h"

#include <QDir>
#include <QFile>

void makeTree(const QString& root, int folders, int filesPerFolder)
{
    constexpr int kTop = 40;
    for (int i = 0; i < folders; ++i) {
        const QString folder =
            i < kTop ? QStringLiteral("%1/top%2").arg(root).arg(i)
                     : QStringLiteral("%1/top%2/sub%3").arg(root).arg(i % kTop).arg(i);
        QDir().mkpath(folder);
        for (int f = 0; f < filesPerFolder; ++f) {
            QFile file(QStringLiteral("%1/document_%2.txt").arg(folder).arg(f));
            file.open(QIODevice::WriteOnly);
        }
    }
}
