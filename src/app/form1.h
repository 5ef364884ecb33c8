#pragma once

#include "core/dialogs.h"
#include "core/services.h"

#include <QCursor>
#include <QPersistentModelIndex>
#include <QWidget>

#include <memory>
#include <optional>

class CopySession;
class ListView;
class PlanView;
class PreviewPlan;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class StatementRunner;

/// The main window. Its controls keep the names the rest of the program knows them by,
/// and its handlers are the program's commands.
class Form1 final : public QWidget
{
    Q_OBJECT
public:
    /// Window pointer values.
    enum Pointer { DefaultPointer = 0, ArrowPointer = 1, BusyPointer = 11, HandPointer = 99 };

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
    void PushButton6_Click();
    void ListView1_DblClick();
    void PushButton8_Click();
    void PushButton17_Click();
    void PushButton11_Click();
    void ListView1_ItemClick();
    void ListView1_MouseDown();
    /// `position` is in the list's viewport.
    void ListView1_MouseMove(const QPoint& position);
    void ListView1_MouseUp();
    void PushButton4_Click();
    /// Something is dragged over the source list: only local files may be dropped.
    void ListView1_OLEDragOver(QDragMoveEvent* event);
    /// Something is dropped onto the source list.
    void ListView1_OLEDragDrop(QDropEvent* event);

    // Destination list commands.
    void PushButton3_Click();
    void PushButton5_Click();
    void PushButton7_Click();
    void PushButton12_Click();
    void ListView2_DblClick();
    /// Handles the Delete key; returns whether the key was used.
    bool ListView2_KeyDown(int keyCode);
    void PushButton10_Click();
    void PushButton13_Click();
    void PushButton14_Click();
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

    // Sample files.
    void PushButton9_Click();
    /// Appends the recorded sample files that exist and are not listed yet, then offers to
    /// show the Samples folder.
    void LoadSampleFiles(ListView* list);
    static bool ListContainsText(const ListView* list, const QString& text);
    /// The user's Desktop folder with a separator at the end; throws Failure when unknown.
    static QString DesktopFolderPath();

    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int value);
    /// The hover rule: takes `value` unless the busy pointer is showing.
    void hoverPointer(int value);
    /// The source list's own pointer (the row drag's), shown over the list while the
    /// window's pointer is the default one.
    void setListPointer(const QCursor& pointer);

    const QString& applicationTitle() const { return m_applicationTitle; }

    /// Lets pending window events run, as long commands do between their steps.
    void letEventsRun();
    /// Lets window events run while waiting a moment (a screen refresh or so) for more.
    void waitForEvents();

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
    QGroupBox* Frame4 = nullptr;
    PlanView* Text4 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    /// The multi-select open-file dialog's settings, set up by each command that shows it.
    OpenFileDialogSettings CommonDialog1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void describeControls();
    void setTabOrder();
    void watchHover();
    void connectCommands();
    void watchDestinationGestures();
    QStringList droppedFolders(const QMimeData* dropped) const;
    void centreOnScreen();

    void ApplySkin();
    void SetApplicationTitle();
    void OccasionalHomePageVisit();
    void restoreOption(QRadioButton* option, const QString& key, const QString& defaultValue);
    void saveOverwriteOption(const QString& handler);
    void copyPlan(const PreviewPlan& plan, StatementRunner& run);
    void setUpAddFilesDialog(StatementRunner& run, int lineOffset);
    void loadListTextFiles(StatementRunner& run, ListView* target, int lineOffset);
    using EntryFilter = void (*)(ListView*, const QString&, const std::function<void()>&);
    /// False when the user gave no text, so that nothing was filtered.
    bool filterListEntries(StatementRunner& run, ListView* list, const QString& prompt, EntryFilter filter);
    void useChosenFile(StatementRunner& run, int testLine, const QString& path,
                       const std::function<void()>& use);
    void watchRowDrag();
    void addDroppedPath(const QString& path);

    QString pickFolderFromLastPlace();
    void rememberFolder(const QString& folder);
    void addPickedFolder(ListView* target, const QString& handler);
    bool removeSelectedDestination();
    void showListPointer();

    Services m_services;
    int m_mousePointer = DefaultPointer;
    QCursor m_handCursor{Qt::PointingHandCursor};
    std::optional<QCursor> m_listPointer;
    QString m_applicationTitle;
    int m_eventsRunning = 0; // > 0 while a command lets events run
    bool CopyInProgress = false;
    CopySession* m_copySession = nullptr; // the run under way, for a close in mid-copy
    // The row drag: a button is held over the source list, and the entry holding the
    // dragged path (none once that entry has been removed).
    bool DragActive = false;
    QPersistentModelIndex DragItem;
    bool m_dragMovedRows = false; // the preview follows once the button is let go
};
