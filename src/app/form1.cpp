#include "form1.h"

#include "copy/window/copy_run_controller.h"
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

Form1::Form1(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_context{m_services, CommonDialog1, m_pointer, m_events, [this] { CorrelateListviewsWrapper(); }}
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Form1"));
    createControls();
    createControllers();
    describeControls();
    setTabOrder();
    watchHover();
    connectCommands();
    placeOnScreen();
}

Form1::~Form1() = default;

void Form1::createControllers()
{
    m_sources = std::make_unique<SourceListController>(m_context, *ListView1);
    m_rowDrag = std::make_unique<RowDragController>(m_context, *ListView1);
    m_destinations = std::make_unique<DestinationListController>(m_context, *ListView2);
    const QList<QWidget*> listCommands{PushButton1,  PushButton3,  PushButton4,  PushButton5, PushButton6,
                                       PushButton7,  PushButton8,  PushButton9,  PushButton10,
                                       PushButton11, PushButton12, PushButton13, PushButton14,
                                       PushButton17, Option1,      Option2,      Option3,
                                       Check1};
    m_copyRun = std::make_unique<CopyRunController>(
        m_context, CopyRunController::Controls{*ListView3, *Option1, *Option2, *Option3, *Check1,
                                               *ProgressBar1, *PushButton2, listCommands,
                                               {ListView1, ListView2}});
    m_samples = std::make_unique<SampleFilesController>(m_context, *ListView1, *ListView2);
}

void Form1::Form_Unload()
{
    // Closing ends the program at once, even in the middle of a command; when no command
    // is running the window simply closes and the program ends with it. A copy cut short
    // leaves no temporary file behind.
    if (!m_events.running())
        return;
    m_copyRun->abandon();
    m_services.endProgram();
}

void Form1::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void Form1::connectCommands()
{
    // Source list.
    connect(PushButton1, &QPushButton::clicked, this, &Form1::PushButton1_Click);
    connect(PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(PushButton6, &QPushButton::clicked, this, &Form1::PushButton6_Click);
    connect(PushButton8, &QPushButton::clicked, this, &Form1::PushButton8_Click);
    connect(PushButton11, &QPushButton::clicked, this, &Form1::PushButton11_Click);
    connect(PushButton12, &QPushButton::clicked, this, &Form1::PushButton12_Click);
    connect(PushButton17, &QPushButton::clicked, this, &Form1::PushButton17_Click);
    connect(ListView1, &ListView::doubleClicked, this, &Form1::ListView1_DblClick);
    connect(ListView1, &ListView::pressed, this, &Form1::ListView1_ItemClick);
    takeDrops(ListView1, [this](QDragMoveEvent* event) { ListView1_OLEDragOver(event); },
              [this](QDropEvent* event) { ListView1_OLEDragDrop(event); });
    // Destination list.
    connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    connect(PushButton10, &QPushButton::clicked, this, &Form1::PushButton10_Click);
    connect(PushButton13, &QPushButton::clicked, this, &Form1::PushButton13_Click);
    connect(PushButton14, &QPushButton::clicked, this, &Form1::PushButton14_Click);
    takeDrops(ListView2, [this](QDragMoveEvent* event) { ListView2_OLEDragOver(event); },
              [this](QDropEvent* event) { ListView2_OLEDragDrop(event); });
    watchListGestures();
    // Copy run.
    connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &Form1::askToStopCopying);
    connect(Option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Form1::Option3_Click);
    connect(Check1, &QCheckBox::clicked, this, &Form1::Check1_Click);
    // Sample files.
    connect(PushButton9, &QPushButton::clicked, this, &Form1::PushButton9_Click);
}

// The mouse on the source list drives the row drag: while a button is held the moves
// belong to it, not to the list's own drag-selection. The destination list takes its
// double-click and the Delete key for itself.
void Form1::watchListGestures()
{
    QWidget* sourceArea = ListView1->viewport();
    for (const QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        EventHook::install(sourceArea, press, [this](QEvent*) {
            ListView1_MouseDown();
            return false;
        });
    }
    EventHook::install(sourceArea, QEvent::MouseButtonRelease, [this](QEvent*) {
        ListView1_MouseUp();
        return false;
    });
    EventHook::install(sourceArea, QEvent::MouseMove, [this](QEvent* event) {
        const auto* move = static_cast<QMouseEvent*>(event);
        ListView1_MouseMove(move->position().toPoint());
        return move->buttons() != Qt::NoButton;
    });
    EventHook::install(ListView2->viewport(), QEvent::MouseButtonDblClick, [this](QEvent*) {
        ListView2_DblClick();
        return true;
    });
    EventHook::install(ListView2, QEvent::KeyPress, [this](QEvent* event) {
        return ListView2_KeyDown(static_cast<QKeyEvent*>(event)->key());
    });
}

void Form1::placeOnScreen()
{
    if (const QScreen* screen = this->screen())
        fitOnScreen(*this, screen->availableGeometry());
}

// The commands, each handed to the controller of its list or run.

void Form1::PushButton1_Click() { m_sources->addFiles(); }
void Form1::PushButton4_Click() { m_sources->addAllFilesInFolder(); }
void Form1::PushButton6_Click() { m_sources->clear(); }
void Form1::PushButton8_Click() { m_sources->loadListTextFiles(); }
void Form1::PushButton11_Click() { m_sources->removeNotContaining(); }
void Form1::PushButton12_Click() { m_sources->addFolder(); }
void Form1::PushButton17_Click() { m_sources->removeContaining(); }
void Form1::ListView1_DblClick() { m_sources->removeDoubleClicked(); }
void Form1::ListView1_OLEDragOver(QDragMoveEvent* event) { m_sources->dragOver(event); }
void Form1::ListView1_OLEDragDrop(QDropEvent* event) { m_sources->drop(event); }
void Form1::ListView1_ItemClick() { m_rowDrag->itemClick(); }
void Form1::ListView1_MouseDown() { m_rowDrag->mouseDown(); }
void Form1::ListView1_MouseMove(const QPoint& position) { m_rowDrag->mouseMove(position); }
void Form1::ListView1_MouseUp() { m_rowDrag->mouseUp(); }

void Form1::PushButton3_Click() { m_destinations->addFolders(); }
void Form1::PushButton5_Click() { m_destinations->addAllSubfolders(); }
void Form1::PushButton7_Click() { m_destinations->clear(); }
void Form1::PushButton10_Click() { m_destinations->loadListTextFiles(); }
void Form1::PushButton13_Click() { m_destinations->removeContaining(); }
void Form1::PushButton14_Click() { m_destinations->removeNotContaining(); }
void Form1::ListView2_DblClick() { m_destinations->removeDoubleClicked(); }
bool Form1::ListView2_KeyDown(int keyCode) { return m_destinations->keyDown(keyCode); }
void Form1::ListView2_OLEDragOver(QDragMoveEvent* event) { m_destinations->dragOver(event); }
void Form1::ListView2_OLEDragDrop(QDropEvent* event) { m_destinations->drop(event); }

void Form1::PushButton2_Click() { m_copyRun->startCopying(); }
void Form1::askToStopCopying() { m_copyRun->askToStop(); }
void Form1::Option1_Click() { m_copyRun->saveOverwriteOption(QStringLiteral("Form1.Option1_Click")); }
void Form1::Option2_Click() { m_copyRun->saveOverwriteOption(QStringLiteral("Form1.Option2_Click")); }
void Form1::Option3_Click() { m_copyRun->saveOverwriteOption(QStringLiteral("Form1.Option3_Click")); }
void Form1::Check1_Click() { m_copyRun->saveVerifyChoice(); }

void Form1::PushButton9_Click() { m_samples->loadSampleFiles(); }
void Form1::LoadSampleFiles(ListView* list) { m_samples->LoadSampleFiles(*list); }

bool Form1::ListContainsText(const ListView* list, const QString& text)
{
    return SampleFilesController::ListContainsText(*list, text);
}

QString Form1::DesktopFolderPath()
{
    return SampleFilesController::DesktopFolderPath();
}
