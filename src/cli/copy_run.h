#pragma once

struct CopyArguments;
class FileSystem;
class PreviewPlan;

/// Carries out every row of `plan` as the window's "Start Copying" does, with its overwrite
/// option set by --keep-existing: the same steps, the same engine, the same outcomes. Shows
/// progress on a terminal, stops at Ctrl+C (the copies under way are removed) and ends with
/// the summary or the JSON document. Returns the exit status: 0 when every copy was made or
/// kept, 1 when some were not made, 128 and the signal's number when stopped by one.
int copyPlanRows(FileSystem& fs, const PreviewPlan& plan, const CopyArguments& arguments);
