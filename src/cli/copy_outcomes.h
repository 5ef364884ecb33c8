#pragma once

#include "copy/copy_session.h"

#include <QHash>
#include <QList>
#include <QString>

class CopyFailures;

/// What became of every copy of a run, in the order the outcomes became known.
class CopyOutcomes
{
public:
    using Report = CopySession::Report;

    /// Records what became of one copy.
    void add(const Report& report);
    /// Call before the run is finished: from then on, a copy reported made that is then
    /// reported not made (writing it out to the disk failed) changes its report rather than
    /// adding one.
    void startFinishing() { m_finishing = true; }

    /// Every copy's outcome, a copy undone by the finish with its last one.
    const QList<Report>& reports() const { return m_reports; }
    /// How many copies came out as `result`.
    qint64 count(Report::Result result) const { return m_counts[int(result)]; }

private:
    bool undoneByTheFinish(const Report& report);

    QList<Report> m_reports;
    qint64 m_counts[3] = {};
    bool m_finishing = false;
    // Target to the index of its report of a copy made; filled when first needed.
    QHash<QString, qsizetype> m_madeAt;
    bool m_madeAtFilled = false;
};

/// The closing lines of a run for standard error: "Stopped." when it was stopped, the copies
/// made (and kept, and not made, when there are any), then every copy not made with its
/// reason, and the files that folder rows left out below the level they copy.
QString summaryText(const CopyOutcomes& outcomes, const CopyFailures& failures, bool stopped);
