#include "copy_run_controller.h"

#include "copy/run_plan.h"
#include "copy/copy_session.h"
#include "copy/progress_text.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/event_wait.h"
#include "core/path_helpers.h"
#include "core/path_style.h"
#include "core/preview_plan.h"
#include "core/settings.h"
#include "core/statement_runner.h"
#include "widgets/command_context.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/plan_view.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

constexpr qint64 kTextIntervalMs = 250;

// "12 of 300 copies done", or "12 copies done" while the whole is not known.
QString copiesDoneText(qint64 done, qint64 inAll)
{
    const QString copies = (inAll < 0 ? done : inAll) == 1 ? QStringLiteral("copy") : QStringLiteral("copies");
    return inAll < 0 ? QStringLiteral("%1 %2 done").arg(done).arg(copies)
                     : QStringLiteral("%1 of %2 %3 done").arg(done).arg(inAll).arg(copies);
}

// The bar is set as often as rows come, and painted at most once a screen refresh: each
// paint goes to the display and back. Its text is made only when painted.
class PacedBar
{
public:
    /// `copiesInAll` is -1 when the run's folder rows leave it unknown until they are copied.
    PacedBar(LiteralProgressBar& bar, qint64 copiesInAll) : m_bar(bar), m_copiesInAll(copiesInAll) {}

    void setValue(int value) { m_value = value; }
    void setRowName(const QString& name) { m_rowName = name; }
    /// Counts one copy whose outcome is known.
    void countCopyDone() { ++m_copiesDone; }
    /// Paints what was set, with the run's progress in the text, when a refresh has passed
    /// since the last paint, or `now`.
    void present(const CopySession& session, bool now = false)
    {
        if (!now && m_sincePainted.isValid() && m_sincePainted.elapsed() < kEventIntervalMs)
            return;
        m_bar.setValue(m_value);
        m_sincePainted.start();
        // The text (and the name a screen reader is told of, with a question back for each
        // change) follows a few times a second: faster than that no one reads it.
        if (!now && m_sinceTextShown.isValid() && m_sinceTextShown.elapsed() < kTextIntervalMs)
            return;
        m_bar.showText(progressText(session.progress(), m_rowName) + QStringLiteral(" - ")
                       + copiesDoneText(m_copiesDone, m_copiesInAll));
        m_sinceTextShown.start();
    }

private:
    LiteralProgressBar& m_bar;
    int m_value = 0;
    QString m_rowName;
    qint64 m_copiesDone = 0;
    qint64 m_copiesInAll;
    QElapsedTimer m_sincePainted;
    QElapsedTimer m_sinceTextShown;
};

// A folder row's copies are known only once its folder is read.
qint64 copiesInAll(const PreviewPlan& plan)
{
    const QChar separator = PathStyle::native().separator;
    for (const QString& source : plan.sources()) {
        if (source.endsWith(separator))
            return -1;
    }
    return plan.rowCount();
}

constexpr qint64 kNotifyAfterMs = 10'000;

// How a choice is stored: "1" when on.
QString settingFlag(const QAbstractButton& choice)
{
    return choice.isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

const QString kStartCaption = QStringLiteral("&Start Copying");
const QString kStopCaption = QStringLiteral("&Stop Copying");

} // namespace

CopyRunController::CopyRunController(CommandContext& context, Controls controls)
    : m_context(context)
    , m_controls(controls)
    , m_desktop(context.services.desktopBus)
{}

void CopyRunController::startCopying()
{
    if (m_running) {
        askToStop();
        return;
    }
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
    LiteralProgressBar& progressBar = m_controls.bar;
    // Overwriting needs one of the options that overwrite; the other one or none means keeping.
    OverwriteChoice overwrite = OverwriteChoice::KeepEvery;
    run(112, [&] {
        if (m_controls.overwrite.isChecked())
            overwrite = OverwriteChoice::ReplaceEvery;
    });
    run(114, [&] {
        if (m_controls.replaceDiffering.isChecked())
            overwrite = OverwriteChoice::ReplaceDiffering;
    });
    PacedBar bar(progressBar, copiesInAll(plan));
    CopySession session(services.fileSystem, services.dialogs,
                        {[this] { m_context.events.letEventsRun(); },
                         [this] { m_context.events.waitForEvents(); },
                         [&] {
                             const int value = progressValue(session.progress());
                             bar.setValue(value);
                             bar.present(session);
                             m_desktop.showProgress(value);
                         }});
    const qint64 startedMs = services.clock();
    m_session = &session;
    m_failures.clear();
    session.reportEachCopy([&](const CopySession::Report& report) {
        using Result = CopySession::Report::Result;
        // A copy undone by the finish was counted done when it was made.
        if (!report.undoesMade)
            bar.countCopyDone();
        if (report.result == Result::NotCopied || report.result == Result::Damaged)
            m_failures.append({report.source, report.target, report.reason});
    });
    lockCommands(true);
    const auto forget = qScopeGuard([this] {
        m_session = nullptr;
        lockCommands(false);
    });
    session.measure(plan);
    if (m_controls.verify.isChecked())
        session.verifyCopies();
    runPlan(session, run, plan, overwrite, [&](const PreviewPlan::Row& row) {
        run(124, [&] {
            if (!pointer.busy())
                pointer.set(WindowPointer::Busy);
        });
        run(126, [&] { bar.setValue(progressValue(session.progress())); });
        run(130, [&] { bar.setRowName(row.target.name); });
        run(132, [&] { bar.present(session); });
    });
    bar.setValue(100);
    bar.present(session, true);
    run(178, [&] { pointer.set(WindowPointer::Default); });
    run(180, [&] { progressBar.setValue(0); });
    run(182, [&] { progressBar.showText(QStringLiteral("Progress Bar")); });
    lockCommands(false);
    tellTheDesktop(session, services.clock() - startedMs);
    run(184, [&] {
        const CopyFailures& failures = session.failures();
        services.dialogs.copyReport(session.stopped() ? failures.stoppedMessage(session.copiesMade())
                                                      : failures.closingMessage(),
                                    m_failures);
    });
    m_failures.clear();
}

// A run long enough for the user to turn to something else ends with a notification, unless
// the window is in front; the launcher's progress goes in any case.
void CopyRunController::tellTheDesktop(const CopySession& session, qint64 elapsedMs)
{
    m_desktop.clearProgress();
    if (elapsedMs <= kNotifyAfterMs || m_controls.bar.window()->isActiveWindow())
        return;
    QString body = session.copiesMade() == 1 ? QStringLiteral("1 copy was made.")
                                             : QStringLiteral("%1 copies were made.").arg(session.copiesMade());
    const qint64 failed = session.failures().count();
    if (failed > 0)
        body += failed == 1 ? QStringLiteral(" 1 copy was not made.")
                            : QStringLiteral(" %1 copies were not made.").arg(failed);
    m_desktop.notify(session.stopped() ? QStringLiteral("Copying stopped") : QStringLiteral("Copying done"), body);
}

// While a run is under way nothing may change the lists or the options it started from, nor
// start another; the start button stops it instead.
void CopyRunController::lockCommands(bool locked)
{
    m_context.copying = locked;
    for (QWidget* command : std::as_const(m_controls.commands))
        command->setEnabled(!locked);
    for (QAbstractItemView* list : std::as_const(m_controls.lists)) {
        list->setAcceptDrops(!locked);
        list->viewport()->setAcceptDrops(!locked);
    }
    m_controls.start.setText(locked ? kStopCaption : kStartCaption);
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

// Every option is saved on every click, so the store always holds them as shown.
void CopyRunController::saveOverwriteOption(const QString& handler)
{
    StatementRunner run(m_context.services.dialogs, errorContext(handler));
    run(100, [&] { Settings::write(QStringLiteral("Option1"), settingFlag(m_controls.overwrite)); });
    run(102, [&] { Settings::write(QStringLiteral("Option2"), settingFlag(m_controls.keep)); });
    run(104, [&] { Settings::write(QStringLiteral("Option3"), settingFlag(m_controls.replaceDiffering)); });
}

void CopyRunController::saveVerifyChoice()
{
    StatementRunner run(m_context.services.dialogs, errorContext(QStringLiteral("Form1.Check1_Click")));
    run(100, [&] { Settings::write(QStringLiteral("Check1"), settingFlag(m_controls.verify)); });
}
