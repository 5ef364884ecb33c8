#include "copy_run_controller.h"

#include "copy/run_plan.h"
#include "copy/copy_session.h"
#include "copy/progress_text.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/event_wait.h"
#include "core/path_helpers.h"
#include "core/preview_plan.h"
#include "core/settings.h"
#include "core/statement_runner.h"
#include "widgets/command_context.h"
#include "widgets/plan_view.h"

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
    explicit PacedBar(QProgressBar& bar) : m_bar(bar) {}

    void setValue(int value) { m_value = value; }
    void setRowName(const QString& name) { m_rowName = name; }
    /// Paints what was set, with the run's progress in the text, when a refresh has passed
    /// since the last paint, or `now`.
    void present(const CopySession& session, bool now = false)
    {
        if (!now && m_sincePainted.isValid() && m_sincePainted.elapsed() < kEventIntervalMs)
            return;
        m_bar.setValue(m_value);
        m_bar.setFormat(progressText(session.progress(), m_rowName));
        m_sincePainted.start();
    }

private:
    QProgressBar& m_bar;
    int m_value = 0;
    QString m_rowName;
    QElapsedTimer m_sincePainted;
};

} // namespace

void CopyRunController::startCopying()
{
    if (m_running)
        return;
    m_running = true;
    Dialogs& dialogs = m_context.services.dialogs;
    StatementRunner run(dialogs, errorContext(QStringLiteral("Form1.PushButton2_Click")));
    // The run keeps to the plan shown at the click, whatever rebuilds happen meanwhile.
    const std::shared_ptr<const PreviewPlan> plan = m_controls.preview.plan();
    if (plan->rowCount() == 0) {
        run(186, [&] {
            dialogs.message(QStringLiteral("No files added."), QString(), Dialogs::Icon::None,
                            Dialogs::Buttons::Ok);
        });
    } else {
        copyPlan(*plan, run);
    }
    m_running = false;
}

// The rows are judged here in order, with every step shown; the engine makes the copies
// meanwhile on threads of its own, and the run ends when they are on the disks.
void CopyRunController::copyPlan(const PreviewPlan& plan, StatementRunner& run)
{
    Services& services = m_context.services;
    WindowPointer& pointer = m_context.pointer;
    QProgressBar& progressBar = m_controls.bar;
    // Overwriting needs the overwrite option; the other one or neither both mean keeping.
    bool overwrite = false;
    run(112, [&] { overwrite = m_controls.overwrite.isChecked(); });
    PacedBar bar(progressBar);
    CopySession session(services.fileSystem, services.dialogs,
                        {[this] { m_context.events.letEventsRun(); },
                         [this] { m_context.events.waitForEvents(); },
                         [&] {
                             bar.setValue(progressValue(session.progress()));
                             bar.present(session);
                         }});
    m_session = &session;
    const auto forget = qScopeGuard([this] { m_session = nullptr; });
    session.measure(plan);
    runPlan(session, run, plan, overwrite, [&](const PreviewPlan::Row& row) {
        run(124, [&] {
            if (!pointer.busy())
                pointer.set(WindowPointer::Busy);
        });
        run(126, [&] { bar.setValue(progressValue(session.progress())); });
        run(130, [&] { bar.setRowName(FileNameFromPath(row.target)); });
        run(132, [&] { bar.present(session); });
    });
    bar.setValue(100);
    bar.present(session, true);
    run(178, [&] { pointer.set(WindowPointer::Default); });
    run(180, [&] { progressBar.setValue(0); });
    run(182, [&] { progressBar.setFormat(QStringLiteral("Progress Bar")); });
    run(184, [&] {
        const CopyFailures& failures = session.failures();
        services.dialogs.message(session.stopped() ? failures.stoppedMessage(session.copiesMade())
                                                   : failures.closingMessage(),
                                 QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
    });
}

void CopyRunController::askToStop()
{
    if (!m_session || m_session->stopped())
        return;
    const Dialogs::Answer answer = m_context.services.dialogs.message(
        QStringLiteral("Stop copying? Copies already made are kept; copies under way are removed."),
        QString(), Dialogs::Icon::None, Dialogs::Buttons::YesNo);
    // The run may have ended while the question was up.
    if (answer == Dialogs::Answer::Yes && m_session)
        m_session->stop();
}

void CopyRunController::abandon()
{
    if (m_session)
        m_session->abandon();
}

// Both options are saved on every click, so the store always holds the pair as shown.
void CopyRunController::saveOverwriteOption(const QString& handler)
{
    StatementRunner run(m_context.services.dialogs, errorContext(handler));
    const auto flag = [](const QRadioButton& option) {
        return option.isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    run(100, [&] { Settings::write(QStringLiteral("Option1"), flag(m_controls.overwrite)); });
    run(102, [&] { Settings::write(QStringLiteral("Option2"), flag(m_controls.keep)); });
}
