#pragma once

#include "core/dialogs.h"
#include "platform/desktop_follow_up.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class CopyRun;
class LiteralProgressBar;
class PacedBar;
class PlanView;
class PreviewPlan;
class QAbstractItemView;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;
class RunRecord;
class StepBoxes;
struct CommandContext;
struct StepFailure;

/// "Start Copying", the overwrite option and the verify box: the run carries out the
/// preview's rows as they stand at the click on a thread of its own, while the window shows
/// its progress on the bar and the boxes it asks for; it ends with its closing message.
class CopyRunController
{
public:
    /// The controls the run reads and shows its progress on.
    struct Controls
    {
        const PlanView& preview;
        QRadioButton& overwrite;
        QRadioButton& keep;
        QRadioButton& replaceDiffering;
        /// Each copy is read back from its disk after the run and compared with its source.
        QCheckBox& verify;
        LiteralProgressBar& bar;
        /// "Start Copying": during a run it stops the run.
        QPushButton& start;
        /// The commands that change a list or the option; none may act during a run.
        QList<QWidget*> commands;
        /// The lists that take drops; they refuse them during a run.
        QList<QAbstractItemView*> lists;
    };

    CopyRunController(CommandContext& context, Controls controls);
    /// Stops a run under way and waits until its copies under way are removed.
    ~CopyRunController();

    /// "Start Copying": starts the run and returns; a click while a run is going on asks
    /// whether to stop it.
    void startCopying();
    /// Esc during a run: asks whether to stop it, and stops it on Yes.
    void askToStop();
    /// Closing the window during a run: asks as Esc does; on Yes the run stops, tells what it
    /// made, and then `close` is called.
    void askToStopAndClose(std::function<void()> close);
    /// A click on any overwrite option saves all three, under `handler`'s context.
    void saveOverwriteOption(const QString& handler);
    /// A click on the verify box saves it.
    void saveVerifyChoice();
    /// True from the click that starts a run until its closing message is closed.
    bool running() const { return bool(m_run); }

private:
    void startRun(std::shared_ptr<const PreviewPlan> plan);
    void paintProgress();
    void runEnded();
    void closeRun();
    void ask(const StepFailure& failure);
    bool askStop();
    void showBox(const std::function<void()>& box);
    void lockCommands(bool locked);
    void tellTheDesktop(const RunRecord& record, bool stopped, qint64 elapsedMs);

    CommandContext& m_context;
    Controls m_controls;
    DesktopFollowUp m_desktop;
    // The run under way, and what it records; the bar it shows on and the boxes it asks for.
    std::unique_ptr<RunRecord> m_record;
    std::unique_ptr<CopyRun> m_run;
    std::unique_ptr<PacedBar> m_bar;
    std::unique_ptr<StepBoxes> m_boxes;
    QTimer m_painter;
    qint64 m_startedMs = 0;
    bool m_verifying = false;
    // One box at a time: a box asked for while another is up waits for it to close.
    QList<std::function<void()>> m_waitingBoxes;
    bool m_boxUp = false;
    bool m_ended = false;
    std::function<void()> m_afterRun;
};
