#include "form1.h"

#include "list_view.h"
#include "../preview/plan_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

Form1::Form1(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Form1"));
    createControls();
    setTabOrder();
    watchHover();
    connectCommands();
    centreOnScreen();
}

Form1::~Form1() = default;

void Form1::Form_Unload()
{
    // Closing ends the program at once, even in the middle of a command; when no command
    // is running the window simply closes and the program ends with it.
    if (m_eventsRunning > 0)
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

void Form1::connectCommands()
{
    connect(Option1, &QRadioButton::clicked, this, &Form1::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form1::Option2_Click);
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
