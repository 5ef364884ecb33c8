#pragma once

#include "overwrite_choice.h"

class FileSystem;
class PreviewPlan;
class RunRecord;

/// Judges every row of `plan` as a run would, with the run's own rules and reasons, and
/// records in `record` what the run would make of each copy (planned, kept or not copied);
/// changes nothing on the disk. What it would have made is laid over the disk for the rows
/// that follow, and each copy it plans is checked against what the disk would refuse it.
void runDry(FileSystem& fileSystem, const PreviewPlan& plan, OverwriteChoice overwrite,
            RunRecord& record);
