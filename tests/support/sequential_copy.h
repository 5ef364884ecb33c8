#pragma once

#include "copy/overwrite_choice.h"
#include "copy/run_record.h"

#include <QList>

class PreviewPlan;

/// The plain model a run and its dry run are held to: the plan's rows carried out one after
/// another on the real file system, each copy complete before the next step looks at
/// anything, written as simply as the rules allow. Returns each copy's outcome with the
/// reason the run gives for it.
QList<RunRecord::Outcome> runSequentially(const PreviewPlan& plan, OverwriteChoice overwrite);
