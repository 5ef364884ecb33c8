/*
 * Carries a failed step from the run's thread to a box on the window's thread, and holds the run
 * until that box closes. ask() takes a turn number, queues the box and sleeps; the callback given
 * to the show function records the turn and wakes it. abandon() ends the waits instead; one mutex
 * guards the counters and the flag.
 */
#include "step_boxes.h"

#include "core/dialogs.h"
#include "core/error_report.h"

// Each step keeps the number of the statement that reported it when the run's procedures
// reported their own failures.
void showStepBox(Dialogs& dialogs, const StepFailure& failure)
{
    const auto report = [&](const char* procedure, int line) {
        ShowErrorReport(dialogs, errorContext(QLatin1String(procedure)), line, failure.error);
    };
    switch (failure.step) {
    case RunStep::MakeFolder:
        return report("Form1.PushButton2_Click", 150);
    case RunStep::NoFolder:
        dialogs.message(QStringLiteral("Destination folder does not exist.\r\n") + failure.folder,
                        QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
        return;
    case RunStep::ListFolder:
        return report("Main.CopyFilesInFolderFSO", 102);
    case RunStep::ListSubFolder:
        return report("Main.CopyFilesInFolderFSO", 106);
    case RunStep::ListOwnFiles:
        return report("Main.CopyFilesInFolderFSO", 128);
    }
}

void StepBoxes::ask(const StepFailure& failure)
{
    qint64 turn = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (m_abandoned)
            return;
        turn = ++m_asked;
    }
    // The failure is captured by value, because abandon() can let ask() return before the queued
    // call runs.
    QMetaObject::invokeMethod(&m_windowThread, [this, failure, turn] {
        m_show(failure, [this, turn] {
            {
                const std::lock_guard lock(m_mutex);
                m_shown = turn;
            }
            m_closed.notify_all();
        });
    }, Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping, so a box already closed by now is not missed; turn
    // 2 sleeps on while m_shown is 1.
    m_closed.wait(lock, [&] { return m_shown >= turn || m_abandoned; });
}

void StepBoxes::abandon()
{
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_closed.notify_all();
}
