#pragma once

#include "core/dialogs.h"
#include "core/services.h"
#include "widgets/command_context.h"
#include "widgets/event_pump.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/window_pointer.h"

#include <QWidget>

#include <memory>

class CopyRunController;
class DestinationListController;
class ListView;
class PlanView;
class PreviewPlan;
class QCheckBox;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QPushButton;
class QRadioButton;
class RowDragController;
class SampleFilesController;
class SourceListController;

/// The main window. Its controls keep the names the rest of the program knows them by, and
/// its handlers are the program's commands, each handing the work to the controller of its
/// list or run.
class Form1 final : public QWidget
{
    Q_OBJECT
public:
    /// Window pointer values.
    enum Pointer {
        DefaultPointer = WindowPointer::Default,
        ArrowPointer = WindowPointer::Arrow,
        BusyPointer = WindowPointer::Busy,
        HandPointer = WindowPointer::Hand,
    };

    explicit Form1(Services services, QWidget* parent = nullptr);
    ~Form1() override;

    /// The start-up sequence; runs once, before the window is shown.
    void Form_Load();
    /// Ends the program; called when the window is closed.
    void Form_Unload();

    /// Rebuilds the preview from the current source and destination lists.
    void CorrelateListviewsWrapper();
    /// The plan the preview shows now.
    std::shared_ptr<const PreviewPlan> previewPlan() const;

    // Source list commands.
    void PushButton1_Click();
    void PushButton4_Click();
    void PushButton6_Click();
    void PushButton8_Click();
    void PushButton11_Click();
    void PushButton12_Click();
    void PushButton17_Click();
    void ListView1_DblClick();
    void ListView1_ItemClick();
    void ListView1_MouseDown();
    /// `position` is in the list's viewport.
    void ListView1_MouseMove(const QPoint& position);
    void ListView1_MouseUp();
    /// Something is dragged over the source list: only local files may be dropped.
    void ListView1_OLEDragOver(QDragMoveEvent* event);
    /// Something is dropped onto the source list.
    void ListView1_OLEDragDrop(QDropEvent* event);
    /// The files and folders the program was started with join the source list as a drop's
    /// do; returns those that could not be looked at.
    QStringList addStartupFiles(const QStringList& paths);

    // Destination list commands.
    void PushButton3_Click();
    void PushButton5_Click();
    void PushButton7_Click();
    void PushButton10_Click();
    void PushButton13_Click();
    void PushButton14_Click();
    void ListView2_DblClick();
    /// Handles the Delete key; returns whether the key was used.
    bool ListView2_KeyDown(int keyCode);
    /// Something is dragged over the destination list: only folders may be dropped.
    void ListView2_OLEDragOver(QDragMoveEvent* event);
    /// Something is dropped onto the destination list: its folders become destinations.
    void ListView2_OLEDragDrop(QDropEvent* event);

    // Copy run and overwrite option.
    /// "Start Copying": carries out every row of the preview as it stands at the click.
    void PushButton2_Click();
    /// Esc during a run: asks whether to stop it, and stops it on Yes.
    void askToStopCopying();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Check1_Click();

    // Sample files.
    void PushButton9_Click();
    /// Appends the recorded sample files that exist and are not listed yet, then offers to
    /// show the Samples folder.
    void LoadSampleFiles(ListView* list);
    static bool ListContainsText(const ListView* list, const QString& text);
    /// The user's Desktop folder with a separator at the end; throws Failure when unknown.
    static QString DesktopFolderPath();

    int MousePointer() const { return m_pointer.value(); }
    void setMousePointer(int value) { m_pointer.set(value); }
    /// The hover rule: takes `value` unless the busy pointer is showing.
    void hoverPointer(int value) { m_pointer.hover(value); }

    const QString& applicationTitle() const { return m_applicationTitle; }

    /// Lets pending window events run, as long commands do between their steps.
    void letEventsRun() { m_events.letEventsRun(); }

    // Controls, named as in the window's layout.
    ListView* ListView1 = nullptr;
    ListView* ListView2 = nullptr;
    PlanView* ListView3 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* PushButton5 = nullptr;
    QPushButton* PushButton6 = nullptr;
    QPushButton* PushButton7 = nullptr;
    QPushButton* PushButton8 = nullptr;
    QPushButton* PushButton9 = nullptr;
    QPushButton* PushButton10 = nullptr;
    QPushButton* PushButton11 = nullptr;
    QPushButton* PushButton12 = nullptr;
    QPushButton* PushButton13 = nullptr;
    QPushButton* PushButton14 = nullptr;
    QPushButton* PushButton17 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    /// Overwrites only files whose size or modification time differs.
    QRadioButton* Option3 = nullptr;
    /// Has every copy read back from its disk after the run and compared with its source.
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    PlanView* Text4 = nullptr;
    LiteralProgressBar* ProgressBar1 = nullptr;
    /// The multi-select open-file dialog's settings, set up by each command that shows it.
    OpenFileDialogSettings CommonDialog1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createControllers();
    void describeControls();
    void setTabOrder();
    void watchHover();
    void connectCommands();
    void watchListGestures();
    void placeOnScreen();

    void ApplySkin();
    void SetApplicationTitle();
    void OccasionalHomePageVisit();
    void restoreOption(QRadioButton* option, const QString& key, const QString& defaultValue);
    void restoreVerify();

    Services m_services;
    WindowPointer m_pointer{*this};
    EventPump m_events;
    CommandContext m_context;
    QString m_applicationTitle;
    std::unique_ptr<SourceListController> m_sources;
    std::unique_ptr<RowDragController> m_rowDrag;
    std::unique_ptr<DestinationListController> m_destinations;
    std::unique_ptr<CopyRunController> m_copyRun;
    std::unique_ptr<SampleFilesController> m_samples;
};
