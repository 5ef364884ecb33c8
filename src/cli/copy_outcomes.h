#pragma once

#include "copy/copy_session.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CopyFailures;

/// What became of the copies of a run, in the order the outcomes became known: every copy,
/// or for a run that names only its failures, the copies not made or damaged.
class CopyOutcomes
{
public:
    using Report = CopySession::Report;

    explicit CopyOutcomes(bool keepEvery) : m_keepEvery(keepEvery) {}

    /// Records what became of one copy. A copy reported made and then undone by the finish
    /// (flushing it out to the disk failed, or it read back wrong) keeps one report, its last.
    void add(const Report& report);

    /// The outcomes kept, a copy damaged in the finish with its last one.
    const QList<Report>& reports() const { return m_reports; }
    /// How many copies came out as `result`.
    qint64 count(Report::Result result) const { return m_counts[int(result)]; }
    /// How many copies have their outcome.
    qint64 total() const { return m_counts[0] + m_counts[1] + m_counts[2]; }

private:
    bool undoneByTheFinish(const Report& report);

    bool m_keepEvery;
    QList<Report> m_reports;
    qint64 m_counts[4] = {};
    // Target to the index of its report of a copy made; filled when first needed.
    QHash<QString, qsizetype> m_madeAt;
    bool m_madeAtFilled = false;
};

/// The closing lines of a run for standard error, each after the program's name: "Stopped."
/// when it was stopped, the `copiesMade` (a file listed twice is one copy), then those kept,
/// not made and damaged when there are any, every copy not made or damaged with its reason,
/// and the files that folder rows left out below the level they copy.
QString summaryText(const CopyOutcomes& outcomes, const CopyFailures& failures, bool stopped,
                    qint64 copiesMade);

/// "SOURCE to TARGET: REASON", the line of a copy not made.
QString notMadeLine(const QString& source, const QString& target, const QString& reason);
/// "N files in deeper sub-folders of FOLDER were not copied.", for each folder with any.
QStringList leftBelowLines(const QMap<QString, qint64>& leftBelow);
