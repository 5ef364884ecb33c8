#pragma once

#include <QList>
#include <QMap>
#include <QString>

/// One row of the JSON document: a copy of the plan's row `row` (a folder row has one for
/// each file it copies) and what became of it, or would in a dry run.
struct JsonRow
{
    qint64 row;
    QString source;
    QString target;
    /// "copied", "kept", "not copied", "damaged", or in a dry run "planned".
    const char* outcome;
    /// Why a copy was not made or is damaged, or why a target was kept that only a target
    /// differing from its source would have replaced; "" otherwise.
    QString reason;
};

/// The totals of the JSON document.
struct JsonTotals
{
    bool dryRun = false;
    qint64 planned = 0;
    qint64 made = 0;
    qint64 kept = 0;
    qint64 notMade = 0;
    qint64 damaged = 0;
    bool stopped = false;
};

/// The version of the document's layout, raised whenever a field changes meaning or goes.
constexpr int kJsonSchemaVersion = 1;

/// Writes the JSON document of a run or a dry run to standard output, one layout for both:
/// "schemaVersion", "dryRun", "rows" (each with "row", "source", "target", "outcome" and,
/// for a copy not made or damaged, or a target kept for having the source's size and
/// modification time, "reason"), the totals "planned", "made", "kept",
/// "notMade", "damaged" and "stopped", and "leftBelow": the files folder rows leave out
/// below the level they copy, per source folder ("folder", "files").
void writeOutcomesJson(const QList<JsonRow>& rows, const JsonTotals& totals,
                       const QMap<QString, qint64>& leftBelow);
