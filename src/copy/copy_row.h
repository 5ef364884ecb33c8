#pragma once

#include "overwrite_choice.h"

#include "core/preview_plan.h"

class CopySession;
class StatementRunner;

/// Carries out one row of the plan, reporting through the copy run's `run`. A row whose
/// destination entry is empty or not a full path touches nothing and is recorded as not
/// copied. A folder row (source and target end with a separator) makes its destination
/// folder, with up to ten attempts, and copies the folder's files into it, or says
/// "Destination folder does not exist." and records the row; a file row goes through
/// CopyFileStep.
void CopyPlanRow(CopySession& session, StatementRunner& run, const PreviewPlan::Row& row,
                 OverwriteChoice overwrite);
