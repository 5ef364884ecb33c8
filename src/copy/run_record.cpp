#include "run_record.h"

#include "core/path_style.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Where the name of `path` starts: after its last separator.
qsizetype nameStart(const QString& path)
{
    // Without a separator lastIndexOf gives -1, so the name starts at 0 and the whole path counts
    // as the name.
    return path.lastIndexOf(PathStyle::native().separator) + 1;
}

} // namespace

void RunRecord::add(qint64 id, const Outcome& outcome, bool newCopy)
{
    tally(outcome.result, newCopy);
    if (m_observer)
        m_observer(id, outcome);
    const bool failed = outcome.result == Result::NotCopied || outcome.result == Result::Damaged;
    if (!failed && !m_keepEvery)
        return;
    const Entry entry = entryOf(id, outcome);
    if (failed)
        m_failures.push_back(entry);
    if (m_keepEvery) {
        if (!m_everyAt.isEmpty())
            m_everyAt.insert(id, qsizetype(m_every.size()));
        m_every.push_back(entry);
    }
}

void RunRecord::tally(Result result, bool newCopy)
{
    ++m_counts[int(result)];
    ++m_outcomes;
    if (newCopy)
        ++m_copiesMade;
}

// Only a run's finish finds copies wanting, once every copy has its outcome, so the copies
// are looked up by id only then.
void RunRecord::replaceMade(qint64 id, Outcome outcome)
{
    --m_counts[int(Result::Copied)];
    --m_copiesMade;
    ++m_counts[int(outcome.result)];
    if (m_keepEvery) {
        if (m_everyAt.isEmpty()) {
            for (size_t i = 0; i < m_every.size(); ++i)
                m_everyAt.insert(m_every[i].id, qsizetype(i));
        }
        if (const auto found = m_everyAt.constFind(id); found != m_everyAt.cend()) {
            const Entry& made = m_every[size_t(*found)];
            outcome.row = made.row;
            if (made.size >= 0)
                outcome.size = made.size;
            m_every[size_t(*found)] = entryOf(id, outcome);
        }
    }
    if (m_observer)
        m_observer(id, outcome);
    m_failures.push_back(entryOf(id, outcome));
}

// Ids rise in the order the judge took the copies: the failures read alike from run to run,
// however the threads finished them.
void RunRecord::forEachFailure(const Each& each) const
{
    std::vector<size_t> order(m_failures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t left, size_t right) { return m_failures[left].id < m_failures[right].id; });
    for (const size_t at : order)
        each(outcomeOf(m_failures[at]));
}

void RunRecord::forEachInPlanOrder(const Each& each) const
{
    std::vector<size_t> order(m_every.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted instead of entries, which leaves the record untouched. The target is
    // compared last because outcomeOf has to build its string anew for each comparison; full ties
    // stay in recording order.
    std::stable_sort(order.begin(), order.end(), [this](size_t left, size_t right) {
        const Entry& a = m_every[left];
        const Entry& b = m_every[right];
        if (a.row != b.row)
            return a.row < b.row;
        if (const int sources = a.source.compare(b.source); sources != 0)
            return sources < 0;
        return outcomeOf(a).target < outcomeOf(b).target;
    });
    for (const size_t at : order)
        each(outcomeOf(m_every[at]));
}

QList<RunRecord::Outcome> RunRecord::failures() const
{
    QList<Outcome> gathered;
    forEachFailure([&](const Outcome& outcome) { gathered.append(outcome); });
    return gathered;
}

QList<RunRecord::Outcome> RunRecord::inPlanOrder() const
{
    QList<Outcome> gathered;
    forEachInPlanOrder([&](const Outcome& outcome) { gathered.append(outcome); });
    return gathered;
}

RunRecord::Entry RunRecord::entryOf(qint64 id, const Outcome& outcome)
{
    const qsizetype targetName = nameStart(outcome.target);
    const QStringView name = QStringView(outcome.target).sliced(targetName);
    const bool sourcesName = name == QStringView(outcome.source).sliced(nameStart(outcome.source));
    quint32 disk = 0;
    if (outcome.fullDisk) {
        disk = quint32(m_disks.indexOf(*outcome.fullDisk) + 1);
        if (disk == 0) {
            m_disks.append(*outcome.fullDisk);
            disk = quint32(m_disks.size());
        }
    }
    quint32 otherName = 0;
    if (!sourcesName) {
        m_targetNames.append(name.toString());
        otherName = quint32(m_targetNames.size());
    }
    return {id,
            outcome.row,
            outcome.source,
            indexIn(m_targetFolders, m_targetFolderIndex, outcome.target.left(targetName)),
            indexIn(m_reasons, m_reasonIndex, outcome.reason),
            disk,
            otherName,
            outcome.size.value_or(-1),
            outcome.result,
            outcome.reasonCode,
            outcome.replaces};
}

RunRecord::Outcome RunRecord::outcomeOf(const Entry& entry) const
{
    const QString name = entry.targetName == 0 ? entry.source.sliced(nameStart(entry.source))
                                                : m_targetNames[entry.targetName - 1];
    std::optional<quint64> fullDisk;
    if (entry.disk > 0)
        fullDisk = m_disks[entry.disk - 1];
    std::optional<qint64> size;
    if (entry.size >= 0)
        size = entry.size;
    return {entry.row,          entry.source, m_targetFolders[entry.targetFolder] + name,
            entry.result,       m_reasons[entry.reason],
            entry.reasonCode,   fullDisk,
            size,               entry.replaces};
}

quint32 RunRecord::indexIn(QStringList& texts, QHash<QString, quint32>& index, const QString& text)
{
    auto found = index.constFind(text);
    if (found == index.cend()) {
        // The table's size before the append is the index the text is about to get, so the insert
        // must come first.
        found = index.insert(text, quint32(texts.size()));
        texts.append(text);
    }
    return *found;
}
