/*
 * Adds up the bytes and the weighted work of a run by asking the file system for sizes before
 * copying begins. A source listed again is served from the hashes, but still counts towards the
 * totals each time. The stop is checked between sources, so a folder once begun is measured to its
 * end.
 */
#include "run_sizes.h"

#include "core/file_system.h"
#include "core/path_helpers.h"
#include "core/preview_plan.h"

#include <system_error>

RunSizes::RunSizes(const FileSystem& fs, const PreviewPlan& plan,
                   const std::function<bool()>& stopping)
{
    const QChar separator = PathStyle::native().separator;
    const qint64 destinations = plan.destinationCount();
    for (const QString& source : plan.sources()) {
        if (stopping())
            return;
        // A trailing separator marks a folder row; the hashes hold the folder without it.
        if (source.endsWith(separator)) {
            const QString folder = withoutLastSeparator(source);
            if (!m_folderWork.contains(folder))
                measureFolder(fs, folder);
            m_totalWork += m_folderWork.value(folder) * destinations;
            m_totalBytes += m_folderBytes.value(folder) * destinations;
        } else {
            if (!m_sizes.contains(source))
                m_sizes.insert(source, fs.fileSize(source));
            // A file of 1000 bytes with 3 destinations adds 3 * (1000 + 4096) = 15288 work and
            // 3000 bytes.
            m_totalWork += workOf(source) * destinations;
            m_totalBytes += sizeOf(source) * destinations;
        }
    }
}

// The same paths as the folder copy builds for each file, so that its copies find theirs.
void RunSizes::measureFolder(const FileSystem& fs, const QString& folder)
{
    QStringList folders;
    try {
        // If this listing fails, the folder's own files are still measured below.
        for (const QString& subFolder : fs.subFolders(folder))
            folders.append(joinPath(folder, subFolder));
    } catch (const std::system_error&) {
    }
    folders.append(folder);
    qint64 work = 0;
    qint64 bytes = 0;
    for (const QString& each : folders) {
        // An error skips the rest of this one folder; files already added stay counted.
        try {
            for (const QString& name : fs.filesIn(each)) {
                const QString path = joinPath(each, name);
                const qint64 size = fs.fileSize(path);
                m_sizes.insert(path, size);
                work += size + kCopyWeight;
                bytes += size;
            }
        } catch (const std::system_error&) {
        }
    }
    // Stored even when 0, so an empty or unreadable folder is not measured again.
    m_folderWork.insert(folder, work);
    m_folderBytes.insert(folder, bytes);
}
