#pragma once

#include "core/preview_plan.h"

#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class PathInfo;

/// What a preview row will meet, as the disk stands now.
enum class RowMark : quint8 {
    /// Nothing of note, or not looked at yet.
    None,
    /// A file stands at the target: the overwrite choice decides what becomes of it.
    TargetExists,
    /// The destination folder is not there: the copy will not be made.
    FolderMissing,
    /// The target is the source itself.
    OntoItself,
    /// An earlier row names the same destination folder: this row's copy is made once.
    Repeat,
};
inline constexpr int kRowMarkKinds = 5;

/// The marks of a plan's file rows, found on a thread of their own so that the window does
/// not wait for a look at every target; a folder row copies many files and has no mark. Up to
/// kRowsMarked rows are looked at, one byte each.
class RowMarks
{
public:
    static constexpr qint64 kRowsMarked = qint64(4) << 20;
    using Counts = std::array<qint64, kRowMarkKinds>;

    /// Starts looking at the rows of `plan` through `fs`, which must outlive this; `done` is
    /// called from the looking thread once every row is looked at.
    RowMarks(std::shared_ptr<const PreviewPlan> plan, const PathInfo& fs, std::function<void()> done);
    /// Stops looking, and returns once the thread has ended.
    ~RowMarks();
    RowMarks(const RowMarks&) = delete;
    RowMarks& operator=(const RowMarks&) = delete;

    /// The mark of `row`; None until it is looked at. Any thread.
    RowMark mark(qint64 row) const;
    /// True once every row that is looked at has been.
    bool finished() const { return m_finished; }
    /// How many rows have each mark, once finished().
    Counts counts() const;
    /// The rows looked at: all of them, or the first kRowsMarked.
    qint64 rowsMarked() const { return m_rowsMarked; }

private:
    void markRows(const PathInfo& fs, const std::function<void()>& done);

    std::shared_ptr<const PreviewPlan> m_plan;
    qint64 m_rowsMarked;
    std::unique_ptr<std::atomic<quint8>[]> m_marks;
    std::array<std::atomic<qint64>, kRowMarkKinds> m_counts{};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

/// What the mark says of its row, for the row's tooltip and for a screen reader: "" for None.
/// `replacing` tells what the run does with a file standing at a target.
QString rowMarkText(RowMark mark, bool replacing);
