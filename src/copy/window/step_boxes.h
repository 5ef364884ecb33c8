#pragma once

#include "copy/verdict.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>

class Dialogs;

/// Shows the box of a failed step of a run, as the window has always told it: an error report
/// with the number of the statement that failed, or the message of a folder row without its
/// destination folder.
void showStepBox(Dialogs& dialogs, const StepFailure& failure);

/// Brings the boxes a run asks for from its own thread to the window's, in the order asked,
/// each shown by `show` there; the asking thread waits until `show` says the box is closed,
/// so that the run goes on only then, and boxes keep their order.
class StepBoxes
{
public:
    using Show =
        std::function<void(const StepFailure& failure, const std::function<void()>& closed)>;

    /// Made on the window's thread.
    explicit StepBoxes(Show show) : m_show(std::move(show)) {}
    /// From the run's thread: returns once the box is closed, or at once after abandon().
    void ask(const StepFailure& failure);
    /// Every wait returns from now on without a box, for a run that is being torn down.
    void abandon();

private:
    Show m_show;
    QObject m_windowThread;
    std::mutex m_mutex;
    std::condition_variable m_closed;
    qint64 m_asked = 0;
    qint64 m_shown = 0;
    bool m_abandoned = false;
};
