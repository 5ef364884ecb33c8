#pragma once

#include "overwrite_choice.h"

#include "core/preview_plan.h"

#include <functional>

class CopySession;
class StatementRunner;

/// Carries out every row of `plan` in order under the overwrite rule, then finishes the run
/// (everything written is on the disks): the one run loop of the window, the command line
/// and their tests. `beforeRow`, when given, is called as each row's turn comes, for a front
/// end that shows it. A stopped session takes no further row.
void runPlan(CopySession& session, StatementRunner& run, const PreviewPlan& plan,
             OverwriteChoice overwrite,
             const std::function<void(const PreviewPlan::Row& row)>& beforeRow = {});
