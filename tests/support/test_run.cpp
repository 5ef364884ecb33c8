/*
 * Feeds rows to a CopyRun singly or as a whole plan, then renders the resulting record as a
 * closing message or text lines.
 */
#include "test_run.h"

#include "copy/window/closing_message.h"
#include "core/preview_plan.h"

// The callback appends to steps, which is declared before run and so outlives it.
TestRun::TestRun(FileSystem& fileSystem, CopyRun::Options options)
    : run(fileSystem, options, record,
          [this](const StepFailure& failure) { steps.append(failure); })
{}

void TestRun::row(const QString& source, const QString& destination)
{
    // The one-row plan is read at row 0, while m_rows numbers successive calls 0, 1, 2.
    run.judgeRow(PreviewPlan({source}, {destination}).row(0), m_rows++);
}

QString TestRun::runPlan(const PreviewPlan& plan)
{
    run.runPlan(plan);
    return closingMessage(record, run.stopped());
}

QString TestRun::finish()
{
    run.finish();
    return closingMessage(record, run.stopped());
}

QStringList TestRun::outcomes() const
{
    // Indexed by the result's numeric value, so the order must match that enum.
    static const char* const kNames[] = {"copied", "planned", "kept", "not copied", "damaged"};
    QStringList lines;
    for (const RunRecord::Outcome& outcome : record.inPlanOrder()) {
        QString line =
            QStringLiteral("%1 > %2: %3")
                .arg(outcome.source, outcome.target, QLatin1String(kNames[int(outcome.result)]));
        if (!outcome.reason.isEmpty())
            line += QStringLiteral(": ") + outcome.reason;
        lines.append(line);
    }
    return lines;
}
