#include "row_marks.h"

#include "core/path_helpers.h"
#include "core/path_info.h"

#include <QHash>

#include <vector>

RowMarks::RowMarks(std::shared_ptr<const PreviewPlan> plan, const PathInfo& fs, std::function<void()> done)
    : m_plan(std::move(plan))
    , m_rowsMarked(std::min(m_plan->rowCount(), kRowsMarked))
    , m_marks(std::make_unique<std::atomic<quint8>[]>(size_t(m_rowsMarked)))
{
    m_thread = std::thread([this, &fs, done = std::move(done)] { markRows(fs, done); });
}

RowMarks::~RowMarks()
{
    m_stopping = true;
    m_thread.join();
}

RowMark RowMarks::mark(qint64 row) const
{
    return row >= 0 && row < m_rowsMarked ? RowMark(m_marks[size_t(row)].load(std::memory_order_relaxed))
                                          : RowMark::None;
}

RowMarks::Counts RowMarks::counts() const
{
    Counts counts{};
    for (int i = 0; i < kRowMarkKinds; ++i)
        counts[size_t(i)] = m_counts[size_t(i)];
    return counts;
}

// Each destination is looked at once, and known by how the rows spell it: a second entry of
// the same folder repeats the first's rows.
void RowMarks::markRows(const PathInfo& fs, const std::function<void()>& done)
{
    const qint64 destinations = m_plan->destinationCount();
    std::vector<bool> repeated(static_cast<size_t>(destinations));
    std::vector<int> folderThere(static_cast<size_t>(destinations), -1); // -1 not looked at yet
    QHash<QString, qint64> firstOfPrefix;
    for (qint64 d = 0; d < destinations && d < m_rowsMarked; ++d) {
        const QString prefix = m_plan->row(d).target.prefix;
        repeated[size_t(d)] = firstOfPrefix.contains(prefix);
        firstOfPrefix.insert(prefix, d);
    }
    std::optional<FileIdentity> source;
    for (qint64 row = 0; row < m_rowsMarked && !m_stopping; ++row) {
        const PreviewPlan::Row parts = m_plan->row(row);
        const size_t d = size_t(row % destinations);
        if (parts.source.endsWith(PathStyle::native().separator))
            continue;
        if (d == 0)
            source = fs.identity(parts.source, true);
        RowMark mark = RowMark::None;
        if (repeated[d]) {
            mark = RowMark::Repeat;
        } else {
            if (folderThere[d] < 0)
                folderThere[d] = IsFolder(fs, parts.target.folder()) ? 1 : 0;
            if (folderThere[d] == 0) {
                mark = RowMark::FolderMissing;
            } else if (const std::optional<FileStamp> standing = fs.stamp(parts.target.path(), false)) {
                mark = source && fs.identity(parts.target.path(), true) == source ? RowMark::OntoItself
                                                                                   : RowMark::TargetExists;
            }
        }
        m_marks[size_t(row)].store(quint8(mark), std::memory_order_relaxed);
        ++m_counts[size_t(mark)];
    }
    if (m_stopping)
        return;
    m_finished = true;
    if (done)
        done();
}

QString rowMarkText(RowMark mark, bool replacing)
{
    switch (mark) {
    case RowMark::None:
        break;
    case RowMark::TargetExists:
        return replacing ? QStringLiteral("replaces a file") : QStringLiteral("a file is there already");
    case RowMark::FolderMissing:
        return QStringLiteral("the destination folder does not exist");
    case RowMark::OntoItself:
        return QStringLiteral("the target is the source file itself");
    case RowMark::Repeat:
        return QStringLiteral("repeats an earlier row");
    }
    return {};
}
