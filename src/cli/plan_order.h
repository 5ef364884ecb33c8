#pragma once

#include "outcomes_json.h"

#include "copy/copy_session.h"
#include "core/preview_plan.h"

#include <QList>

/// The reports of a run of `plan`, which come in the order the copies ended, as the rows of
/// its JSON document in plan order: each report goes to the row it came from (a file row,
/// or the folder row that listed its file), copies of one folder row by source and target,
/// and a report no row accounts for at the end. Reports with the same source and target
/// (a source listed twice) go to their rows in turn.
QList<JsonRow> rowsInPlanOrder(const QList<CopySession::Report>& reports, const PreviewPlan& plan);

/// Sorts rows by plan row, and the copies of one folder row by source and target, the
/// order of the JSON document, run or dry run.
void sortInPlanOrder(QList<JsonRow>& rows);

/// How many different targets were made: a file copied twice to one place is one copy.
qint64 targetsMade(const QList<JsonRow>& rows);
