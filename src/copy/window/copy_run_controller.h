#pragma once

#include <QString>

class CopySession;
class PlanView;
class PreviewPlan;
class QProgressBar;
class QRadioButton;
class StatementRunner;
struct CommandContext;

/// "Start Copying" and the overwrite option: the run carries out the preview's rows as they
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
        QProgressBar& bar;
    };

    CopyRunController(CommandContext& context, Controls controls)
        : m_context(context)
        , m_controls(controls)
    {}

    /// "Start Copying"; a click while a run is going on is ignored.
    void startCopying();
    /// Esc during a run: asks whether to stop it, and stops it on Yes.
    void askToStop();
    /// A click on either overwrite option saves both, under `handler`'s context.
    void saveOverwriteOption(const QString& handler);
    /// True while a run is going on.
    bool running() const { return m_running; }
    /// For a program about to end in mid-run: stops the run and waits until the copies under
    /// way are removed.
    void abandon();

private:
    void copyPlan(const PreviewPlan& plan, StatementRunner& run);

    CommandContext& m_context;
    Controls m_controls;
    bool m_running = false;
    CopySession* m_session = nullptr; // the run under way
};
