#include "run_record.h"

#include <algorithm>
#include <tuple>

void RunRecord::add(qint64 id, Outcome outcome, bool newCopy)
{
    tally(outcome.result, newCopy);
    if (m_observer)
        m_observer(outcome);
    if (outcome.result == Result::NotCopied || outcome.result == Result::Damaged)
        m_failures.append(outcome);
    if (m_keepEvery) {
        if (!m_everyAt.isEmpty())
            m_everyAt.insert(id, m_every.size());
        m_every.append({id, std::move(outcome)});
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
            for (qsizetype i = 0; i < m_every.size(); ++i)
                m_everyAt.insert(m_every[i].first, i);
        }
        if (const auto found = m_everyAt.constFind(id); found != m_everyAt.cend()) {
            outcome.row = m_every[*found].second.row;
            m_every[*found].second = outcome;
        }
    }
    if (m_observer)
        m_observer(outcome);
    m_failures.append(std::move(outcome));
}

QList<RunRecord::Outcome> RunRecord::inPlanOrder() const
{
    QList<Outcome> ordered;
    ordered.reserve(m_every.size());
    for (const auto& [id, outcome] : m_every)
        ordered.append(outcome);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Outcome& a, const Outcome& b) {
        return std::tie(a.row, a.source, a.target) < std::tie(b.row, b.source, b.target);
    });
    return ordered;
}
