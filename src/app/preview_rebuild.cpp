#include "form1.h"

#include "core/error_report.h"
#include "core/statement_runner.h"
#include "widgets/list_view.h"
#include "widgets/plan_view.h"

// The preview is rebuilt as a whole: the lists' texts are copied into a new plan that both
// preview views show, so nothing done to the lists later changes a plan in use.
void Form1::CorrelateListviewsWrapper()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Copy.CorrelateListviewsWrapper")));
    auto plan = std::make_shared<const PreviewPlan>();
    run(102, [&] { previewRows->setPlan(plan); });
    run(104, [&] { previewText->setPlan(plan); });
    if (sourceList->count() == 0 || destinationList->count() == 0)
        return;
    run(110, [&] {
        plan = std::make_shared<const PreviewPlan>(
            CorrelateListviews(sourceList->texts(), destinationList->texts()));
    });
    run(116, [&] { previewRows->setPlan(plan); });
    run(118, [&] { previewText->setPlan(plan); });
}

std::shared_ptr<const PreviewPlan> Form1::previewPlan() const
{
    return previewRows->plan();
}
