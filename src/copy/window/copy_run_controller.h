#pragma once

#include "core/dialogs.h"
#include "platform/desktop_follow_up.h"

#include <QList>
#include <QString>

class CopySession;
class LiteralProgressBar;
class PlanView;
class PreviewPlan;
class QAbstractItemView;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;
class StatementRunner;
struct CommandContext;

/// "Start Copying", the overwrite option and the verify box: the run carries out the preview's rows as they
/// stand at the click, shows its progress on the bar, and ends with its closing message.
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

    /// "Start Copying"; a click while a run is going on asks whether to stop it.
    void startCopying();
    /// Esc during a run: asks whether to stop it, and stops it on Yes.
    void askToStop();
    /// A click on any overwrite option saves all three, under `handler`'s context.
    void saveOverwriteOption(const QString& handler);
    /// A click on the verify box saves it.
    void saveVerifyChoice();
    /// True while a run is going on.
    bool running() const { return m_running; }
    /// For a program about to end in mid-run: stops the run and waits until the copies under
    /// way are removed.
    void abandon();

private:
    void copyPlan(const PreviewPlan& plan, StatementRunner& run);
    void lockCommands(bool locked);
    void tellTheDesktop(const CopySession& session, qint64 elapsedMs);

    CommandContext& m_context;
    Controls m_controls;
    bool m_running = false;
    CopySession* m_session = nullptr; // the run under way
    QList<FailedCopy> m_failures;      // of the run under way, for its closing report
    DesktopFollowUp m_desktop;
};
