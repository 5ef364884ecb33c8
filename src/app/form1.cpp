#include "form1.h"

#include "copy/window/copy_run_controller.h"
#include "core/settings.h"
#include "destinations/window/destination_list_controller.h"
#include "lists/window/list_drops.h"
#include "samples/window/sample_files_controller.h"
#include "sources/window/row_drag_controller.h"
#include "sources/window/source_list_controller.h"
#include "widgets/event_hook.h"
#include "widgets/list_view.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/plan_view.h"
#include "widgets/screen_fit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

// `services` is moved into m_services first, so m_context must be given the member and not the
// emptied parameter. This rests on the header declaring m_services, m_pointer and m_events ahead
// of m_context, since members are initialized in declaration order.
Form1::Form1(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_context{m_services, openFileDialog, m_pointer, m_events,
                [this] { CorrelateListviewsWrapper(); }}
{
    // CustomizeWindowHint turns off the default title bar hints, so only those listed are asked
    // for: there is a minimize and a close button but no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Form1"));
    // The steps below dereference the control pointers, which are null until createControls has
    // run. The controllers must exist before any handler is called, because the handlers call
    // through them unchecked.
    createControls();
    createControllers();
    describeControls();
    setTabOrder();
    watchHover();
    connectCommands();
    placeOnScreen();
}

// Defaulted here and not in the header, where the controllers are only forward declared:
// unique_ptr needs the complete types to delete them. Declared after m_context, they are destroyed
// before it.
Form1::~Form1() = default;

void Form1::createControllers()
{
    m_sources = std::make_unique<SourceListController>(m_context, *sourceList);
    m_rowDrag = std::make_unique<RowDragController>(m_context, *sourceList);
    m_destinations = std::make_unique<DestinationListController>(m_context, *destinationList);
    const QList<QWidget*> listCommands{addFilesButton,
                                       addFoldersButton,
                                       addAllFilesInFolderButton,
                                       addAllSubfoldersButton,
                                       clearSourcesButton,
                                       clearDestinationsButton,
                                       loadSourceListButton,
                                       loadSamplesButton,
                                       loadDestinationListButton,
                                       removeSourcesNotContainingButton,
                                       addFolderButton,
                                       removeDestinationsContainingButton,
                                       removeDestinationsNotContainingButton,
                                       removeSourcesContainingButton,
                                       overwriteOption,
                                       keepOption,
                                       overwriteIfChangedOption,
                                       verifyBox,
                                       keepSubFoldersBox};
    m_copyRun = std::make_unique<CopyRunController>(
        m_context, CopyRunController::Controls{*previewRows,
                                               *overwriteOption,
                                               *keepOption,
                                               *overwriteIfChangedOption,
                                               *verifyBox,
                                               *progressBar,
                                               *startCopyingButton,
                                               listCommands,
                                               {sourceList, destinationList}});
    m_samples = std::make_unique<SampleFilesController>(m_context, *sourceList, *destinationList);
}

void Form1::Form_Unload()
{
    // Closing ends the program at once in the middle of a command that lets events run;
    // when none is running the window simply closes and the program ends with it.
    if (m_events.running())
        m_services.endProgram();
}

// A copy run is never cut short unasked: closing asks as Esc does, and once the run has
// stopped and told what it made, the window closes.
void Form1::closeEvent(QCloseEvent* event)
{
    // The close is refused for now and tried again by the callback. That second close() enters
    // closeEvent anew, finds no run active and falls through to Form_Unload; if the run goes on,
    // the window stays open.
    if (m_copyRun->running()) {
        event->ignore();
        m_copyRun->askToStopAndClose([this] { close(); });
        return;
    }
    Form_Unload();
    event->accept();
}

bool Form1::copyRunning() const
{
    return m_copyRun->running();
}

void Form1::connectCommands()
{
    // Source list.
    connect(addFilesButton, &QPushButton::clicked, this, &Form1::addFilesClicked);
    connect(addAllFilesInFolderButton, &QPushButton::clicked, this,
            &Form1::addAllFilesInFolderClicked);
    connect(clearSourcesButton, &QPushButton::clicked, this, &Form1::clearSourcesClicked);
    connect(loadSourceListButton, &QPushButton::clicked, this, &Form1::loadSourceListClicked);
    connect(removeSourcesNotContainingButton, &QPushButton::clicked, this,
            &Form1::removeSourcesNotContainingClicked);
    connect(addFolderButton, &QPushButton::clicked, this, &Form1::addFolderClicked);
    connect(removeSourcesContainingButton, &QPushButton::clicked, this,
            &Form1::removeSourcesContainingClicked);
    connect(sourceList, &ListView::doubleClicked, this, &Form1::sourceListDoubleClicked);
    connect(sourceList, &ListView::pressed, this, &Form1::sourceListItemClicked);
    takeDrops(sourceList, [this](QDragMoveEvent* event) { sourceListDragOver(event); },
              [this](QDropEvent* event) { sourceListDrop(event); });
    // Destination list.
    connect(addFoldersButton, &QPushButton::clicked, this, &Form1::addFoldersClicked);
    connect(addAllSubfoldersButton, &QPushButton::clicked, this, &Form1::addAllSubfoldersClicked);
    connect(clearDestinationsButton, &QPushButton::clicked, this, &Form1::clearDestinationsClicked);
    connect(loadDestinationListButton, &QPushButton::clicked, this,
            &Form1::loadDestinationListClicked);
    connect(removeDestinationsContainingButton, &QPushButton::clicked, this,
            &Form1::removeDestinationsContainingClicked);
    connect(removeDestinationsNotContainingButton, &QPushButton::clicked, this,
            &Form1::removeDestinationsNotContainingClicked);
    takeDrops(destinationList, [this](QDragMoveEvent* event) { destinationListDragOver(event); },
              [this](QDropEvent* event) { destinationListDrop(event); });
    watchListGestures();
    // Copy run.
    connect(startCopyingButton, &QPushButton::clicked, this, &Form1::startCopyingClicked);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &Form1::askToStopCopying);
    connect(overwriteOption, &QRadioButton::clicked, this, &Form1::overwriteOptionClicked);
    // The preview's summary says what becomes of a file at a target, as the choice stands.
    connect(keepOption, &QRadioButton::toggled, this, &Form1::showPreviewSummary);
    connect(keepOption, &QRadioButton::clicked, this, &Form1::keepOptionClicked);
    connect(overwriteIfChangedOption, &QRadioButton::clicked, this,
            &Form1::overwriteIfChangedOptionClicked);
    connect(verifyBox, &QCheckBox::clicked, this, &Form1::verifyBoxClicked);
    connect(keepSubFoldersBox, &QCheckBox::toggled, this, [this](bool kept) { m_context.keepSubFolders = kept; });
    connect(keepSubFoldersBox, &QCheckBox::clicked, this, &Form1::keepSubFoldersBoxClicked);
    // Sample files.
    connect(loadSamplesButton, &QPushButton::clicked, this, &Form1::loadSamplesClicked);
}

// The mouse on the source list drives the row drag: while a button is held the moves
// belong to it, not to the list's own drag-selection. The destination list takes its
// double-click and the Delete key for itself.
void Form1::watchListGestures()
{
    // An item view gets its mouse events on its viewport, so hooks on the list itself would miss
    // them.
    QWidget* sourceArea = sourceList->viewport();
    // Qt sends the second press of a double-click as MouseButtonDblClick in place of
    // MouseButtonPress. With both hooked, a double-click gives down, up, down, up, and every
    // release has its press. Returning false lets the list handle the event too.
    for (const QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        EventHook::install(sourceArea, press, [this](QEvent*) {
            sourceListMouseDown();
            return false;
        });
    }
    EventHook::install(sourceArea, QEvent::MouseButtonRelease, [this](QEvent*) {
        sourceListMouseUp();
        return false;
    });
    EventHook::install(sourceArea, QEvent::MouseMove, [this](QEvent* event) {
        const auto* move = static_cast<QMouseEvent*>(event);
        sourceListMouseMove(move->position().toPoint());
        // buttons() tells what is held during the move; button() is always NoButton for a move
        // event. With nothing held this returns false, so plain hovering still reaches the list.
        return move->buttons() != Qt::NoButton;
    });
    EventHook::install(destinationList->viewport(), QEvent::MouseButtonDblClick, [this](QEvent*) {
        destinationListDoubleClicked();
        return true;
    });
    // Keys go to the widget with the focus, so this hook sits on the list and not on its viewport.
    // Keys the controller does not use return false and keep their usual effect, such as the
    // arrows moving the selection.
    EventHook::install(destinationList, QEvent::KeyPress, [this](QEvent* event) {
        return destinationListKeyDown(static_cast<QKeyEvent*>(event)->key());
    });
}

void Form1::placeOnScreen()
{
    // screen() may return null, and then the window keeps the place it has. The available geometry
    // leaves out panels and docks where the platform reports them.
    if (const QScreen* screen = this->screen())
        fitOnScreen(*this, screen->availableGeometry());
}

// The commands, each handed to the controller of its list or run.

void Form1::addFilesClicked() { m_sources->addFiles(); }
void Form1::addAllFilesInFolderClicked() { m_sources->addAllFilesInFolder(); }
void Form1::clearSourcesClicked() { m_sources->clear(); }
void Form1::loadSourceListClicked() { m_sources->loadListTextFiles(); }
void Form1::removeSourcesNotContainingClicked() { m_sources->removeNotContaining(); }
void Form1::addFolderClicked() { m_sources->addFolder(); }
void Form1::removeSourcesContainingClicked() { m_sources->removeContaining(); }
void Form1::sourceListDoubleClicked() { m_sources->removeDoubleClicked(); }
void Form1::sourceListDragOver(QDragMoveEvent* event) { m_sources->dragOver(event); }
void Form1::sourceListDrop(QDropEvent* event) { m_sources->drop(event); }
// Connected to the list's pressed signal, so it comes while the button is still down: after
// sourceListMouseDown, which the hook calls before the list sees the press, and before
// sourceListMouseUp.
void Form1::sourceListItemClicked() { m_rowDrag->itemClick(); }
void Form1::sourceListMouseDown() { m_rowDrag->mouseDown(); }
void Form1::sourceListMouseMove(const QPoint& position) { m_rowDrag->mouseMove(position); }
void Form1::sourceListMouseUp() { m_rowDrag->mouseUp(); }

void Form1::addFoldersClicked() { m_destinations->addFolders(); }
void Form1::addAllSubfoldersClicked() { m_destinations->addAllSubfolders(); }
void Form1::clearDestinationsClicked() { m_destinations->clear(); }
void Form1::loadDestinationListClicked() { m_destinations->loadListTextFiles(); }
void Form1::removeDestinationsContainingClicked() { m_destinations->removeContaining(); }
void Form1::removeDestinationsNotContainingClicked() { m_destinations->removeNotContaining(); }
void Form1::destinationListDoubleClicked() { m_destinations->removeDoubleClicked(); }
bool Form1::destinationListKeyDown(int keyCode) { return m_destinations->keyDown(keyCode); }
void Form1::destinationListDragOver(QDragMoveEvent* event) { m_destinations->dragOver(event); }
void Form1::destinationListDrop(QDropEvent* event) { m_destinations->drop(event); }

void Form1::startCopyingClicked() { m_copyRun->startCopying(); }
void Form1::askToStopCopying() { m_copyRun->askToStop(); }
void Form1::overwriteOptionClicked()
{
    m_copyRun->saveOverwriteOption(QStringLiteral("Form1.Option1_Click"));
}
void Form1::keepOptionClicked()
{
    m_copyRun->saveOverwriteOption(QStringLiteral("Form1.Option2_Click"));
}
void Form1::overwriteIfChangedOptionClicked()
{
    m_copyRun->saveOverwriteOption(QStringLiteral("Form1.Option3_Click"));
}
void Form1::verifyBoxClicked() { m_copyRun->saveVerifyChoice(); }
void Form1::keepSubFoldersBoxClicked()
{
    Settings::write(QStringLiteral("Check2"), keepSubFoldersBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Form1::loadSamplesClicked() { m_samples->loadSampleFiles(); }
// The list is dereferenced at once, so it must not be null; the same holds for ListContainsText.
void Form1::LoadSampleFiles(ListView* list) { m_samples->LoadSampleFiles(*list); }

bool Form1::ListContainsText(const ListView* list, const QString& text)
{
    return SampleFilesController::ListContainsText(*list, text);
}

QString Form1::DesktopFolderPath()
{
    return SampleFilesController::DesktopFolderPath();
}
