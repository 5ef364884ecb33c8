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
        if (isTreeSource(source)) {
            if (!m_folderWork.contains(source))
                measureTree(fs, source, stopping);
            m_totalWork += m_folderWork.value(source) * destinations;
            m_totalBytes += m_folderBytes.value(source) * destinations;
        } else if (source.endsWith(separator)) {
            const QString folder = withoutLastSeparator(source);
            if (!m_folderWork.contains(folder))
                measureFolder(fs, folder);
            m_totalWork += m_folderWork.value(folder) * destinations;
            m_totalBytes += m_folderBytes.value(folder) * destinations;
        } else {
            if (!m_sizes.contains(source))
                m_sizes.insert(source, fs.fileSize(source));
            m_totalWork += workOf(source) * destinations;
            m_totalBytes += sizeOf(source) * destinations;
        }
    }
}

// Every file of the tree at every depth, by the paths its walk builds; a link counts as a copy
// without bytes. A folder that cannot be read counts nothing.
void RunSizes::measureTree(const FileSystem& fs, const QString& source, const std::function<bool()>& stopping)
{
    qint64 work = 0;
    qint64 bytes = 0;
    QStringList folders{treeFolderOf(source)};
    while (!folders.isEmpty() && !stopping()) {
        const QString folder = folders.takeLast();
        try {
            const TreeEntries entries = fs.treeEntries(folder);
            for (const QString& name : entries.files) {
                const QString path = joinPath(folder, name);
                const qint64 size = fs.fileSize(path);
                m_sizes.insert(path, size);
                work += size + kCopyWeight;
                bytes += size;
            }
            work += kCopyWeight * entries.links.size();
            for (const QString& name : entries.folders)
                folders.append(joinPath(folder, name));
        } catch (const std::system_error&) {
        }
    }
    m_folderWork.insert(source, work);
    m_folderBytes.insert(source, bytes);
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
