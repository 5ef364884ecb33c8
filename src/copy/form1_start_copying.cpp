#include "app/form1.h"

#include "copy_row.h"
#include "copy_session.h"
#include "progress_text.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"
#include "preview/preview_plan.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// The bar is set as often as rows come, and painted at most once a screen refresh: each
// paint goes to the display and back. Its text is made only when painted.
class PacedBar
{
public:
    explicit PacedBar(QProgressBar* bar) : m_bar(bar) {}

    void setValue(int value) { m_value = value; }
    void setRowName(const QString& name) { m_rowName = name; }
    /// Paints what was set, with the run's progress in the text, when a refresh has passed
    /// since the last paint, or `now`.
    void present(const CopySession& session, bool now = false)
    {
        if (!now && m_sincePainted.isValid() && m_sincePainted.elapsed() < 16)
            return;
        m_bar->setValue(m_value);
        m_bar->setFormat(progressText(session.progress(), m_rowName));
        m_sincePainted.start();
    }

private:
    QProgressBar* m_bar;
    int m_value = 0;
    QString m_rowName;
    QElapsedTimer m_sincePainted;
};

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

// The rows are judged here in order, with every step shown; the engine makes the copies
// meanwhile on threads of its own, and the run ends when they are on the disks.
void Form1::copyPlan(const PreviewPlan& plan, StatementRunner& run)
{
    // Overwriting needs Option1; Option2 or neither selected both mean keeping targets.
    bool overwrite = false;
    run(112, [&] { overwrite = Option1->isChecked(); });
    PacedBar bar(ProgressBar1);
    CopySession session(m_services.fileSystem, m_services.dialogs,
                        {[this] { letEventsRun(); }, [this] { waitForEvents(); },
                         [&] {
                             bar.setValue(progressValue(session.progress()));
                             bar.present(session);
                         }});
    m_copySession = &session;
    const auto forget = qScopeGuard([this] { m_copySession = nullptr; });
    session.measure(plan);
    const qint64 rows = plan.rowCount();
    for (qint64 i = 1; i <= rows && !session.stopped(); ++i) {
        run(124, [&] {
            if (MousePointer() != BusyPointer)
                setMousePointer(BusyPointer);
        });
        run(126, [&] { bar.setValue(progressValue(session.progress())); });
        PreviewPlan::Row row;
        run(128, [&] { row = plan.row(i - 1); });
        run(130, [&] { bar.setRowName(FileNameFromPath(row.target)); });
        run(132, [&] {
            bar.present(session);
            session.keepWindowAlive();
        });
        CopyPlanRow(session, run, row, overwrite);
    }
    session.finish();
    bar.setValue(100);
    bar.present(session, true);
    run(178, [&] { setMousePointer(DefaultPointer); });
    run(180, [&] { ProgressBar1->setValue(0); });
    run(182, [&] { ProgressBar1->setFormat(QStringLiteral("Progress Bar")); });
    run(184, [&] {
        const CopyFailures& failures = session.failures();
        m_services.dialogs.message(session.stopped() ? failures.stoppedMessage(session.copiesMade())
                                                     : failures.closingMessage(),
                                   QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
    });
}

void Form1::askToStopCopying()
{
    if (!m_copySession || m_copySession->stopped())
        return;
    const Dialogs::Answer answer = m_services.dialogs.message(
        QStringLiteral("Stop copying? Copies already made are kept; copies under way are removed."),
        QString(), Dialogs::Icon::None, Dialogs::Buttons::YesNo);
    // The run may have ended while the question was up.
    if (answer == Dialogs::Answer::Yes && m_copySession)
        m_copySession->stop();
}
