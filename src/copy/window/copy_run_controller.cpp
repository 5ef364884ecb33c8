#include "copy_run_controller.h"

#include "closing_message.h"
#include "paced_bar.h"
#include "step_boxes.h"

#include "copy/copy_run.h"
#include "copy/progress_text.h"
#include "copy/run_record.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/refresh_interval.h"
#include "core/path_style.h"
#include "core/preview_plan.h"
#include "core/settings.h"
#include "core/statement_runner.h"
#include "widgets/command_context.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/plan_view.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr qint64 kNotifyAfterMs = 10'000;

const QString kStartCaption = QStringLiteral("&Start Copying");
const QString kStopCaption = QStringLiteral("&Stop Copying");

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

// How a choice is stored: "1" when on.
QString settingFlag(const QAbstractButton& choice)
{
    return choice.isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QList<FailedCopy> failedCopies(const RunRecord& record)
{
    QList<FailedCopy> failed;
    failed.reserve(record.failures().size());
    for (const RunRecord::Outcome& failure : record.failures())
        failed.append({failure.source, failure.target, failure.reason});
    return failed;
}

QString runContext()
{
    return errorContext(QStringLiteral("Form1.PushButton2_Click"));
}

} // namespace

CopyRunController::CopyRunController(CommandContext& context, Controls controls)
    : m_context(context)
    , m_controls(controls)
    , m_desktop(context.services.desktopBus)
{
    m_painter.setInterval(kEventIntervalMs);
    QObject::connect(&m_painter, &QTimer::timeout, [this] { paintProgress(); });
}

CopyRunController::~CopyRunController()
{
    if (!m_run)
        return;
    m_boxes->abandon();
    m_run->stop();
    m_run->wait();
}

void CopyRunController::startCopying()
{
    if (m_run) {
        askToStop();
        return;
    }
    Dialogs& dialogs = m_context.services.dialogs;
    // The run keeps to the plan shown at the click, whatever rebuilds happen meanwhile.
    const std::shared_ptr<const PreviewPlan> plan = m_controls.preview.plan();
    if (plan->rowCount() == 0) {
        StatementRunner run(dialogs, runContext());
        run(186, [&] {
            dialogs.message(QStringLiteral("No files added."), QString(), Dialogs::Icon::None,
                            Dialogs::Buttons::Ok);
        });
        return;
    }
    startRun(plan);
}

// The rows are judged on the run's thread, in order, and the engine makes the copies on
// threads of its own; the window paints the progress and shows the boxes the run asks for.
void CopyRunController::startRun(std::shared_ptr<const PreviewPlan> plan)
{
    Services& services = m_context.services;
    StatementRunner run(services.dialogs, runContext());
    // Overwriting needs one of the options that overwrite; the other one or none means keeping.
    CopyRun::Options options;
    options.overwrite = OverwriteChoice::KeepEvery;
    run(112, [&] {
        if (m_controls.overwrite.isChecked())
            options.overwrite = OverwriteChoice::ReplaceEvery;
    });
    run(114, [&] {
        if (m_controls.replaceDiffering.isChecked())
            options.overwrite = OverwriteChoice::ReplaceDiffering;
    });
    options.verify = m_controls.verify.isChecked();
    m_verifying = options.verify;
    m_record = std::make_unique<RunRecord>();
    m_boxes = std::make_unique<StepBoxes>([this](const StepFailure& failure,
                                                 const std::function<void()>& closed) {
        showBox([this, failure, closed] {
            showStepBox(m_context.services.dialogs, failure);
            closed();
        });
    });
    m_run =
        std::make_unique<CopyRun>(services.fileSystem, options, *m_record,
                                  [this](const StepFailure& failure) { m_boxes->ask(failure); });
    m_bar =
        std::make_unique<PacedBar>(m_controls.bar, copiesInAll(*plan), plan->row(0).target.name);
    m_startedMs = services.clock();
    lockCommands(true);
    run(124, [&] { m_context.pointer.set(WindowPointer::Busy); });
    m_run->start(std::move(plan), [this] {
        QMetaObject::invokeMethod(&m_painter, [this] { runEnded(); }, Qt::QueuedConnection);
    });
    paintProgress();
    m_painter.start();
}

void CopyRunController::paintProgress()
{
    const RunProgress progress = m_run->progress();
    const int value = progressValue(progress);
    m_bar->setValue(value);
    m_bar->present(progress, m_record->outcomes());
    m_desktop.showProgress(value);
}

// After any box that is up: the closing message is the run's last box.
void CopyRunController::runEnded()
{
    showBox([this] { closeRun(); });
}

void CopyRunController::closeRun()
{
    m_painter.stop();
    m_run->wait();
    const bool stopped = m_run->stopped();
    Services& services = m_context.services;
    StatementRunner run(services.dialogs, runContext());
    m_bar->setValue(100);
    m_bar->present(m_run->progress(), m_record->outcomes(), true);
    run(178, [&] { m_context.pointer.set(WindowPointer::Default); });
    run(180, [&] { m_controls.bar.setValue(0); });
    run(182, [&] { m_controls.bar.showText(QString()); });
    lockCommands(false);
    const qint64 elapsedMs = services.clock() - m_startedMs;
    tellTheDesktop(*m_record, stopped, elapsedMs);
    run(184, [&] {
        services.dialogs.copyReport({closingMessage(*m_record, stopped),
                                     runFacts(*m_record, m_verifying, elapsedMs), failedCopies(*m_record)});
    });
    m_bar.reset();
    m_run.reset();
    m_boxes.reset();
    m_record.reset();
    if (m_afterRun)
        std::exchange(m_afterRun, {})();
}

// Boxes come one at a time: one asked for while another is up (from the run, or from a
// command) is shown once that one is closed, in the order asked.
void CopyRunController::showBox(const std::function<void()>& box)
{
    m_waitingBoxes.append(box);
    if (m_boxUp)
        return;
    m_boxUp = true;
    while (!m_waitingBoxes.isEmpty())
        m_waitingBoxes.takeFirst()();
    m_boxUp = false;
}

// A run that was stopped, or is over, is not asked about again.
bool CopyRunController::askStop()
{
    if (!m_run || m_run->stopped())
        return false;
    const Dialogs::Answer answer = m_context.services.dialogs.message(
        QStringLiteral("Stop copying? Copies already made are kept; copies under way are removed."),
        QString(), Dialogs::Icon::None, Dialogs::Buttons::YesNo);
    if (answer != Dialogs::Answer::Yes)
        return false;
    m_run->stop();
    return true;
}

void CopyRunController::askToStop()
{
    if (m_run && !m_run->stopped())
        showBox([this] { askStop(); });
}

void CopyRunController::askToStopAndClose(std::function<void()> close)
{
    if (!m_run)
        return close();
    if (m_run->stopped()) {
        m_afterRun = std::move(close);
        return;
    }
    showBox([this, close = std::move(close)] {
        if (askStop())
            m_afterRun = close;
    });
}

// A run long enough for the user to turn to something else ends with a notification, unless
// the window is in front; the launcher's progress goes in any case.
void CopyRunController::tellTheDesktop(const RunRecord& record, bool stopped, qint64 elapsedMs)
{
    m_desktop.clearProgress();
    if (elapsedMs <= kNotifyAfterMs || m_controls.bar.window()->isActiveWindow())
        return;
    const qint64 made = record.copiesMade();
    QString body = made == 1 ? QStringLiteral("1 copy was made.")
                             : QStringLiteral("%1 copies were made.").arg(made);
    const qint64 failed = record.count(RunRecord::Result::NotCopied);
    if (failed > 0)
        body += failed == 1 ? QStringLiteral(" 1 copy was not made.")
                            : QStringLiteral(" %1 copies were not made.").arg(failed);
    m_desktop.notify(stopped ? QStringLiteral("Copying stopped") : QStringLiteral("Copying done"),
                     body);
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

// Every option is saved on every click, so the store always holds them as shown.
void CopyRunController::saveOverwriteOption(const QString& handler)
{
    StatementRunner run(m_context.services.dialogs, errorContext(handler));
    run(100,
        [&] { Settings::write(QStringLiteral("Option1"), settingFlag(m_controls.overwrite)); });
    run(102, [&] { Settings::write(QStringLiteral("Option2"), settingFlag(m_controls.keep)); });
    run(104, [&] {
        Settings::write(QStringLiteral("Option3"), settingFlag(m_controls.replaceDiffering));
    });
}

void CopyRunController::saveVerifyChoice()
{
    StatementRunner run(m_context.services.dialogs,
                        errorContext(QStringLiteral("Form1.Check1_Click")));
    run(100, [&] { Settings::write(QStringLiteral("Check1"), settingFlag(m_controls.verify)); });
}
