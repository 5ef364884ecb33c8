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
class QLabel;
class QPushButton;
class QRadioButton;
class RowDragController;
class SampleFilesController;
class SourceListController;

/// The main window. Its controls are named by the part each plays, and its handlers are the
/// program's commands, each handing the work to the controller of its list or run.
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
    /// Says under the preview how many copies it holds and, as far as known, what they will
    /// meet.
    void showPreviewSummary();
    /// The plan the preview shows now.
    std::shared_ptr<const PreviewPlan> previewPlan() const;

    // Source list commands.
    void addFilesClicked();
    void addAllFilesInFolderClicked();
    void clearSourcesClicked();
    void loadSourceListClicked();
    void removeSourcesNotContainingClicked();
    void addFolderClicked();
    void removeSourcesContainingClicked();
    void sourceListDoubleClicked();
    void sourceListItemClicked();
    void sourceListMouseDown();
    /// `position` is in the list's viewport.
    void sourceListMouseMove(const QPoint& position);
    void sourceListMouseUp();
    /// Something is dragged over the source list: only local files may be dropped.
    void sourceListDragOver(QDragMoveEvent* event);
    /// Something is dropped onto the source list.
    void sourceListDrop(QDropEvent* event);
    /// The files and folders the program was started with join the source list as a drop's
    /// do; returns those that could not be looked at.
    QStringList addStartupFiles(const QStringList& paths);

    // Destination list commands.
    void addFoldersClicked();
    void addAllSubfoldersClicked();
    void clearDestinationsClicked();
    void loadDestinationListClicked();
    void removeDestinationsContainingClicked();
    void removeDestinationsNotContainingClicked();
    void destinationListDoubleClicked();
    /// Handles the Delete key; returns whether the key was used.
    bool destinationListKeyDown(int keyCode);
    /// Something is dragged over the destination list: only folders may be dropped.
    void destinationListDragOver(QDragMoveEvent* event);
    /// Something is dropped onto the destination list: its folders become destinations.
    void destinationListDrop(QDropEvent* event);

    // Copy run and overwrite option.
    /// "Start Copying": carries out every row of the preview as it stands at the click.
    void startCopyingClicked();
    /// Esc during a run: asks whether to stop it, and stops it on Yes.
    void askToStopCopying();
    /// True from the click that starts a copy run until its closing message is closed.
    bool copyRunning() const;
    void overwriteOptionClicked();
    void keepOptionClicked();
    void overwriteIfChangedOptionClicked();
    void verifyBoxClicked();
    void keepSubFoldersBoxClicked();

    // Sample files.
    void loadSamplesClicked();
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

    // Controls, each named by its role in the window.
    ListView* sourceList = nullptr;
    ListView* destinationList = nullptr;
    PlanView* previewRows = nullptr;
    QPushButton* addFilesButton = nullptr;
    QPushButton* startCopyingButton = nullptr;
    QPushButton* addFoldersButton = nullptr;
    QPushButton* addAllFilesInFolderButton = nullptr;
    QPushButton* addAllSubfoldersButton = nullptr;
    QPushButton* clearSourcesButton = nullptr;
    QPushButton* clearDestinationsButton = nullptr;
    QPushButton* loadSourceListButton = nullptr;
    QPushButton* loadSamplesButton = nullptr;
    QPushButton* loadDestinationListButton = nullptr;
    QPushButton* removeSourcesNotContainingButton = nullptr;
    QPushButton* addFolderButton = nullptr;
    QPushButton* removeDestinationsContainingButton = nullptr;
    QPushButton* removeDestinationsNotContainingButton = nullptr;
    QPushButton* removeSourcesContainingButton = nullptr;
    QGroupBox* overwriteFrame = nullptr;
    QRadioButton* overwriteOption = nullptr;
    QRadioButton* keepOption = nullptr;
    /// Overwrites only files whose size or modification time differs.
    QRadioButton* overwriteIfChangedOption = nullptr;
    /// Has every copy read back from its disk after the run and compared with its source.
    QCheckBox* verifyBox = nullptr;
    /// A folder added to the sources (Add Folder, a drop, start-up) goes with every
    /// sub-folder at every depth, into a folder of its own name in each destination.
    QCheckBox* keepSubFoldersBox = nullptr;
    QGroupBox* previewFrame = nullptr;
    PlanView* previewText = nullptr;
    /// How many copies the preview holds, and what they will meet.
    QLabel* previewSummary = nullptr;
    LiteralProgressBar* progressBar = nullptr;
    /// The multi-select open-file dialog's settings, set up by each command that shows it.
    OpenFileDialogSettings openFileDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void followTheDesktopTheme();
    void createControllers();
    void describeControls();
    void describeButtons();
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
    void restoreKeepSubFolders();

    Services m_services;
    WindowPointer m_pointer{*this};
    EventPump m_events;
    CommandContext m_context;
    QString m_applicationTitle;
    bool m_skinned = false;
    std::unique_ptr<SourceListController> m_sources;
    std::unique_ptr<RowDragController> m_rowDrag;
    std::unique_ptr<DestinationListController> m_destinations;
    std::unique_ptr<CopyRunController> m_copyRun;
    std::unique_ptr<SampleFilesController> m_samples;
};
