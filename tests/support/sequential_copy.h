#pragma once

#include "copy/copy_session.h"
#include "copy/overwrite_choice.h"

#include <QList>

class PreviewPlan;

/// The plain model the threaded run is held to: the plan's rows carried out one after
/// another on the real file system, each copy complete before the next step looks at
/// anything, written as simply as the rules allow. Returns each copy's outcome (reasons
/// left empty).
QList<CopySession::Report> runSequentially(const PreviewPlan& plan, OverwriteChoice overwrite);
