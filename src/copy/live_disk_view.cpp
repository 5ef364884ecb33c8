#include "live_disk_view.h"

#include "row_refusals.h"

#include "core/file_system.h"
#include "core/path_helpers.h"

std::optional<FileStamp> LiveDiskView::stamp(const QString& path, bool followLink)
{
    return m_fs.stamp(path, followLink);
}

std::optional<FileIdentity> LiveDiskView::identity(const QString& path, bool followLink)
{
    return m_fs.identity(path, followLink);
}

std::optional<QString> LiveDiskView::canonicalPath(const QString& path)
{
    return m_fs.canonicalPath(path);
}

bool LiveDiskView::isFolder(const QString& path)
{
    // This and whyNoSource go through shared helpers instead of a file system method of the same
    // name.
    return IsFolder(m_fs, path);
}

int LiveDiskView::lookError(const QString& path)
{
    return m_fs.lookError(path);
}

QStringList LiveDiskView::subFolders(const QString& folder)
{
    return m_fs.subFolders(folder);
}

TreeEntries LiveDiskView::treeEntries(const QString& folder)
{
    return m_fs.treeEntries(folder);
}

QStringList LiveDiskView::filesIn(const QString& folder)
{
    return m_fs.filesIn(folder);
}

void LiveDiskView::createFolder(const QString& path)
{
    m_fs.createFolder(path);
}

CopyReason LiveDiskView::whyNoSource(const QString& source)
{
    return whyNoCopySource(m_fs, source);
}

std::optional<QSet<QString>> LiveDiskView::exactNames(const QString& folder, qsizetype limit)
{
    return m_fs.exactNames(folder, limit);
}

bool LiveDiskView::ignoresCase(const QString& folder)
{
    return m_fs.ignoresCase(folder);
}

qint64 LiveDiskView::timeResolutionNs(const QString& path)
{
    return m_fs.timeResolutionNs(path);
}

qint64 LiveDiskView::copyTimeStepNs(const QString& folder)
{
    // The second argument is fixed here; callers of the view have no say in it.
    return m_fs.copyTimeStepNs(folder, false);
}

void LiveDiskView::tidy(const QString& folder)
{
    m_fs.removeLeftovers(folder);
}
