#include "app/form1.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"
#include "preview/preview_plan.h"
#include "copy_row.h"
#include "copy_session.h"

#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>

#include <cmath>

namespace {

// The bar takes whole numbers; a fraction rounds to the nearest, halves to even.
int percentOf(qint64 row, qint64 rows)
{
    return int(std::lrint(double(row) / double(rows) * 100.0));
}

} // namespace

void Form1::PushButton2_Click()
{
    if (CopyInProgress)
        return;
    CopyInProgress = true;
    StatementRunner run(m_services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton2_Click")));
    // The run keeps to the plan shown at the click, whatever rebuilds happen meanwhile.
    const std::shared_ptr<const PreviewPlan> plan = previewPlan();
    if (plan->rowCount() == 0) {
        run(186, [&] {
            m_services.dialogs.message(QStringLiteral("No files added."), QString(),
                                       Dialogs::Icon::None, Dialogs::Buttons::Ok);
        });
    } else {
        copyPlan(*plan, run);
    }
    CopyInProgress = false;
}

void Form1::copyPlan(const PreviewPlan& plan, StatementRunner& run)
{
    // Overwriting needs Option1; Option2 or neither selected both mean keeping targets.
    bool overwrite = false;
    run(112, [&] { overwrite = Option1->isChecked(); });
    CopySession session(m_services.fileSystem, m_services.dialogs,
                        {[this] { letEventsRun(); }, [this] { waitForEvents(); }});
    m_copySession = &session;
    const auto forget = qScopeGuard([this] { m_copySession = nullptr; });
    const qint64 rows = plan.rowCount();
    for (qint64 i = 1; i <= rows; ++i) {
        run(124, [&] { setMousePointer(BusyPointer); });
        run(126, [&] { ProgressBar1->setValue(percentOf(i, plan.rowCount())); });
        PreviewPlan::Row row;
        run(128, [&] { row = plan.row(i - 1); });
        run(130, [&] {
            ProgressBar1->setFormat(QStringLiteral("Processing: ") + FileNameFromPath(row.target));
        });
        run(132, [&] { letEventsRun(); });
        CopyPlanRow(session, run, row, overwrite);
    }
    session.finish();
    run(178, [&] { setMousePointer(DefaultPointer); });
    run(180, [&] { ProgressBar1->setValue(0); });
    run(182, [&] { ProgressBar1->setFormat(QStringLiteral("Progress Bar")); });
    run(184, [&] {
        m_services.dialogs.message(session.failures().closingMessage(), QString(),
                                   Dialogs::Icon::None, Dialogs::Buttons::Ok);
    });
}
