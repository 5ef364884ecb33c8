#include "form1.h"

#include "core/error_report.h"
#include "core/file_system.h"
#include "core/statement_runner.h"
#include "widgets/list_view.h"
#include "preview/plan_summary.h"
#include "widgets/plan_view.h"

#include <QLabel>
#include <QRadioButton>

// The preview is rebuilt as a whole: the lists' texts are copied into a new plan that both
// preview views show, so nothing done to the lists later changes a plan in use.
void Form1::CorrelateListviewsWrapper()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Copy.CorrelateListviewsWrapper")));
    auto plan = std::make_shared<const PreviewPlan>();
    run(102, [&] { previewRows->setPlan(plan); });
    run(104, [&] { previewText->setPlan(plan); });
    if (sourceList->count() == 0 || destinationList->count() == 0)
        return showPreviewSummary();
    run(110, [&] {
        plan = std::make_shared<const PreviewPlan>(
            CorrelateListviews(sourceList->texts(), destinationList->texts()));
    });
    run(116, [&] { previewRows->setPlan(plan); });
    // What the rows will meet is looked at on a thread of its own, and shown once known.
    run(118, [&] {
        previewText->setPlan(plan, std::make_shared<const RowMarks>(plan, m_services.fileSystem, [this] {
            QMetaObject::invokeMethod(this, [this] {
                previewText->refreshMarks();
                showPreviewSummary();
            }, Qt::QueuedConnection);
        }));
    });
    showPreviewSummary();
}

void Form1::showPreviewSummary()
{
    const bool replacing = !keepOption->isChecked();
    previewText->setReplacing(replacing);
    const QString summary = planSummary(*previewText->plan(), previewText->marks().get(), replacing,
                                        sourceList->repeatsLeftOut());
    previewSummary->setText(previewSummary->fontMetrics().elidedText(summary, Qt::ElideRight, previewSummary->width()));
    previewSummary->setToolTip(summary);
    previewSummary->setAccessibleDescription(summary);
}

std::shared_ptr<const PreviewPlan> Form1::previewPlan() const
{
    return previewRows->plan();
}
