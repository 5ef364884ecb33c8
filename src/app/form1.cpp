#include "form1.h"

#include "list_view.h"
#include "copy/copy_session.h"
#include "plan_view.h"
#include "sources/form1_drag_and_drop.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

Form1::Form1(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Form1"));
    createControls();
    describeControls();
    setTabOrder();
    watchHover();
    connectCommands();
    centreOnScreen();
}

Form1::~Form1() = default;

void Form1::Form_Unload()
{
    // Closing ends the program at once, even in the middle of a command; when no command
    // is running the window simply closes and the program ends with it. A copy cut short
    // leaves no temporary file behind.
    if (m_eventsRunning == 0)
        return;
    if (m_copySession)
        m_copySession->abandon();
    m_services.endProgram();
}

void Form1::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void Form1::letEventsRun()
{
    ++m_eventsRunning;
    QCoreApplication::processEvents();
    --m_eventsRunning;
}

void Form1::waitForEvents()
{
    ++m_eventsRunning;
    // The timer ends the wait when no other event comes first.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.start(16);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    --m_eventsRunning;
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
    watchRowDrag();
    takeDrops(ListView1, [this](QDragMoveEvent* event) { ListView1_OLEDragOver(event); },
              [this](QDropEvent* event) { ListView1_OLEDragDrop(event); });
    // Destination list.
    connect(PushButton3, &QPushButton::clicked, this, &Form1::PushButton3_Click);
    connect(PushButton5, &QPushButton::clicked, this, &Form1::PushButton5_Click);
    connect(PushButton7, &QPushButton::clicked, this, &Form1::PushButton7_Click);
    connect(PushButton10, &QPushButton::clicked, this, &Form1::PushButton10_Click);
    connect(PushButton13, &QPushButton::clicked, this, &Form1::PushButton13_Click);
    connect(PushButton14, &QPushButton::clicked, this, &Form1::PushButton14_Click);
    watchDestinationGestures();
    takeDrops(ListView2, [this](QDragMoveEvent* event) { ListView2_OLEDragOver(event); },
              [this](QDropEvent* event) { ListView2_OLEDragDrop(event); });
    // Copy run.
    connect(PushButton2, &QPushButton::clicked, this, &Form1::PushButton2_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &Form1::askToStopCopying);
    connect(Option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
    // Sample files.
    connect(PushButton9, &QPushButton::clicked, this, &Form1::PushButton9_Click);
}

void Form1::centreOnScreen()
{
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
