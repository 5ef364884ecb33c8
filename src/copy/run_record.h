#pragma once

#include "core/copy_reason.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <optional>

/// What became of each copy of a run, or what a dry run would make of it, recorded once for
/// every front end: the counts, every copy not made with its reason, the files folder rows
/// leave out, and when asked for, every copy's outcome. Each outcome is kept in a few dozen
/// bytes (its reason and its target's folder kept once for all, its source shared with the
/// plan's), so that millions of them fit. Written by the run's thread; the counts may be read
/// from any thread meanwhile, the rest once the run is over.
class RunRecord
{
public:
    enum class Result : quint8 { Copied, Planned, Kept, NotCopied, Damaged };
    static constexpr int kResults = 5;

    /// One copy's outcome.
    struct Outcome
    {
        /// The plan's row it came from (a folder row's copies all have the row's).
        qint64 row = 0;
        QString source;
        QString target;
        Result result = Result::Copied;
        /// Why it was not made or may be damaged, or why it was kept where the overwrite
        /// option alone does not say; "" otherwise.
        QString reason;
        /// The kind of `reason`.
        ReasonCode reasonCode = ReasonCode::None;
        /// Set when the copy was not tried because this disk was found full earlier.
        std::optional<quint64> fullDisk = {};
        /// The source's size in bytes, where the run looked at it.
        std::optional<qint64> size = {};
        /// A copy planned in a dry run replaces what stands at its target.
        bool replaces = false;
    };
    using Each = std::function<void(const Outcome& outcome)>;
    /// Told each outcome with the id of its copy.
    using Observer = std::function<void(qint64 id, const Outcome& outcome)>;

    /// With `keepEvery` every outcome is kept, else only those of copies not made or damaged.
    explicit RunRecord(bool keepEvery = false) : m_keepEvery(keepEvery) {}

    /// True when the outcomes of copies made or kept are wanted: every one is kept, or an
    /// observer is told of them.
    bool wantsEvery() const { return m_keepEvery || bool(m_observer); }
    /// Has each outcome told to `observer` as it is recorded, on the recording thread; a copy
    /// the finish finds wanting is told again.
    void observe(Observer observer) { m_observer = std::move(observer); }

    /// Records the outcome of copy `id`; `newCopy` for a copy that this outcome made, not an
    /// earlier row. Ids rise in plan order.
    void add(qint64 id, const Outcome& outcome, bool newCopy = false);
    /// Counts a copy made or kept whose outcome nobody wants told.
    void tally(Result result, bool newCopy = false);
    /// The finish found copy `id`, recorded as a new copy made, wanting: `outcome` (damaged)
    /// takes the place of that one.
    void replaceMade(qint64 id, Outcome outcome);
    /// The folder rows of `folder` leave out `files` files below the level they copy.
    void addLeftBelow(const QString& folder, qint64 files) { m_leftBelow.insert(folder, files); }
    /// Counts `copies` that the judge planned once the run was stopped, or that never reached
    /// the engine before the stop: they have no outcome.
    void addNotBegun(qint64 copies) { m_notBegun += copies; }

    /// How many copies have `result`.
    qint64 count(Result result) const { return m_counts[int(result)]; }
    /// How many copies have an outcome.
    qint64 outcomes() const { return m_outcomes; }
    /// The copies made that stand, each once however many rows asked for it.
    qint64 copiesMade() const { return m_copiesMade; }
    /// The copies planned that a stop kept from beginning.
    qint64 notBegun() const { return m_notBegun; }

    /// Tells `each` every copy not made or damaged, in plan order.
    void forEachFailure(const Each& each) const;
    /// Tells `each` every outcome, when kept: by row, a folder row's copies by source and
    /// target.
    void forEachInPlanOrder(const Each& each) const;
    /// The same, gathered.
    QList<Outcome> failures() const;
    QList<Outcome> inPlanOrder() const;
    /// Per source folder of a folder row, the files it leaves out below the level it copies.
    const QMap<QString, qint64>& leftBelow() const { return m_leftBelow; }

private:
    // One outcome as kept: the target as its folder (kept once) and its name, which is the
    // source's own but where kept aside.
    struct Entry
    {
        qint64 id;
        qint64 row;
        QString source;
        quint32 targetFolder;
        quint32 reason;
        quint32 disk; // 0, or 1 + an index of m_disks
        quint32 targetName; // 0, or 1 + an index of m_targetNames
        qint64 size; // -1 where not known
        Result result;
        ReasonCode reasonCode;
        bool replaces;
    };

    Entry entryOf(qint64 id, const Outcome& outcome);
    Outcome outcomeOf(const Entry& entry) const;
    static quint32 indexIn(QStringList& texts, QHash<QString, quint32>& index, const QString& text);

    bool m_keepEvery;
    Observer m_observer;
    std::atomic<qint64> m_counts[kResults] = {};
    std::atomic<qint64> m_outcomes{0};
    std::atomic<qint64> m_copiesMade{0};
    std::atomic<qint64> m_notBegun{0};
    // Kept in blocks, as they grow: no copy of all of them on the way.
    std::deque<Entry> m_failures;
    std::deque<Entry> m_every;
    QHash<qint64, qsizetype> m_everyAt; // id to index, made when first needed
    QStringList m_reasons;
    QHash<QString, quint32> m_reasonIndex;
    QStringList m_targetFolders;
    QHash<QString, quint32> m_targetFolderIndex;
    QStringList m_targetNames; // those that are not their source's file name
    QList<quint64> m_disks;
    QMap<QString, qint64> m_leftBelow;
};
