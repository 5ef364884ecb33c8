/*
 * Walks the plan one row at a time on the calling thread. A stop only ends the loop, so the
 * session's finish is called after a stopped run too.
 */
#include "run_plan.h"

#include "copy_row.h"
#include "copy_session.h"

void runPlan(CopySession& session, StatementRunner& run, const PreviewPlan& plan,
             OverwriteChoice overwrite,
             const std::function<void(const PreviewPlan::Row& row)>& beforeRow)
{
    for (qint64 i = 0; i < plan.rowCount() && !session.stopped(); ++i) {
        const PreviewPlan::Row row = plan.row(i);
        if (beforeRow)
            beforeRow(row);
        session.keepWindowAlive();
        CopyPlanRow(session, run, row, overwrite);
    }
    session.finish();
}
