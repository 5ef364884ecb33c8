#pragma once

class RunRecord;

/// The version of the document's layout, raised whenever a field changes meaning or goes.
constexpr int kJsonSchemaVersion = 2;

/// Writes the JSON document of a run or a dry run to standard output from its `record`, which
/// keeps every outcome, one layout for both: "schemaVersion", "dryRun", "rows" in plan order
/// (each with "row", "source", "target", the source's "size" in bytes where the run looked at
/// it, "outcome": "copied", "kept", "not copied", "damaged", or in a dry run "planned", and
/// its "code": the same in snake_case; and for a copy not made or damaged, or a target kept
/// for having the source's size and modification time, "reason" and its "reasonCode", as
/// reasonCodeName() names it), the totals "planned", "made", "kept", "notMade", "damaged"
/// and "stopped", and "leftBelow": the files folder rows leave out below the level they copy,
/// per source folder ("folder", "files").
void writeOutcomesJson(const RunRecord& record, bool dryRun, bool stopped);
