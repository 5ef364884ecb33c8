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

    /// Records what became of one copy. A copy reported made and then damaged (flushing it
    /// out to the disk failed) keeps one report, its last.
    void add(const Report& report);

    /// Every copy's outcome, a copy undone by the finish with its last one.
    const QList<Report>& reports() const { return m_reports; }
    /// How many copies came out as `result`.
    qint64 count(Report::Result result) const { return m_counts[int(result)]; }

private:
    bool undoneByTheFinish(const Report& report);

    QList<Report> m_reports;
    qint64 m_counts[4] = {};
    // Target to the index of its report of a copy made; filled when first needed.
    QHash<QString, qsizetype> m_madeAt;
    bool m_madeAtFilled = false;
};

/// The closing lines of a run for standard error: "Stopped." when it was stopped, the copies
/// made (and kept, not made and damaged, when there are any), then every copy not made or
/// damaged with its reason, and the files that folder rows left out below the level they copy.
QString summaryText(const CopyOutcomes& outcomes, const CopyFailures& failures, bool stopped);
