#pragma once

#include <QHash>
#include <QString>

#include <functional>

class FileSystem;
class PreviewPlan;

/// What a run has to copy, measured before it starts, so that the bar can tell the share of
/// the work done.
class RunSizes
{
public:
    /// Each copy counts this much besides its bytes, so that empty files move the bar too.
    static constexpr qint64 kCopyWeight = 4096;

    RunSizes() = default;
    /// Measures every source of `plan` once: a file row's file, a folder row's files of the
    /// level it copies; ends early, with what it measured by then, once `stopping`.
    RunSizes(const FileSystem& fs, const PreviewPlan& plan, const std::function<bool()>& stopping);

    /// The work of the whole run: every copy's bytes and weight.
    qint64 totalWork() const { return m_totalWork; }
    /// The bytes of the whole run, all copies together.
    qint64 totalBytes() const { return m_totalBytes; }
    /// The size of a source file as measured; 0 when it was not.
    qint64 sizeOf(const QString& source) const { return m_sizes.value(source); }
    /// The work of one copy of `source`.
    qint64 workOf(const QString& source) const { return sizeOf(source) + kCopyWeight; }
    /// The work of one folder row of `folder` (without its last separator; of a tree, its
    /// source entry), and its bytes.
    qint64 workOfFolder(const QString& folder) const { return m_folderWork.value(folder); }
    qint64 bytesOfFolder(const QString& folder) const { return m_folderBytes.value(folder); }

private:
    void measureFolder(const FileSystem& fs, const QString& folder);
    void measureTree(const FileSystem& fs, const QString& source, const std::function<bool()>& stopping);

    QHash<QString, qint64> m_sizes;
    QHash<QString, qint64> m_folderWork;
    QHash<QString, qint64> m_folderBytes;
    qint64 m_totalWork = 0;
    qint64 m_totalBytes = 0;
};
