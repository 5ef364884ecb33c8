#include "files_below.h"

#include "core/file_system.h"
#include "core/path_helpers.h"

#include <QSet>

#include <system_error>

qint64 countFilesBelow(const FileSystem& fs, const QString& folder, const QStringList& subFolders,
                       const std::function<void()>& keepAlive)
{
    QSet<FileIdentity> seen;
    QStringList waiting;
    for (const QString& subFolder : subFolders) {
        const QString path = joinPath(folder, subFolder);
        if (const auto identity = fs.identity(path, true))
            seen.insert(*identity);
        try {
            for (const QString& below : fs.subFolders(path))
                waiting.append(joinPath(path, below));
        } catch (const std::system_error&) {
        }
    }
    qint64 count = 0;
    while (!waiting.isEmpty()) {
        const QString path = waiting.takeLast();
        const auto identity = fs.identity(path, true);
        if (!identity || seen.contains(*identity))
            continue;
        seen.insert(*identity);
        try {
            count += fs.filesIn(path).size();
            for (const QString& below : fs.subFolders(path))
                waiting.append(joinPath(path, below));
        } catch (const std::system_error&) {
        }
        keepAlive();
    }
    return count;
}
