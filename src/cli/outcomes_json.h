#pragma once

class CopyFailures;
class CopyOutcomes;
class PreviewPlan;

/// Writes to standard output the JSON document of a run: "rows", every copy with its "source",
/// "target" and "outcome" ("copied", "kept" or "not copied" with its "reason"); the counts "made",
/// "kept" and "notMade"; "stopped"; and "leftBelow", the files that folder rows left out
/// below the level they copy, per folder.
void writeOutcomesJson(const CopyOutcomes& outcomes, const CopyFailures& failures, bool stopped);

/// Writes to standard output the JSON document of a dry run: "rows", every row of `plan`
/// with its "source" and "target".
void writePlanJson(const PreviewPlan& plan);
