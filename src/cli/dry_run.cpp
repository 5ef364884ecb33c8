#include "dry_run.h"

#include "outcomes_json.h"
#include "standard_streams.h"

#include "core/preview_plan.h"

void printDryRun(const PreviewPlan& plan, bool json)
{
    if (json)
        return writePlanJson(plan);
    for (qint64 i = 0; i < plan.rowCount(); ++i)
        writeOut(outputBytes(plan.rowText(i)) + '\n');
}
