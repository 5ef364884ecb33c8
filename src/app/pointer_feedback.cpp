#include "form1.h"

#include "list_view.h"
#include "plan_view.h"

#include <QEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const kHoverValue = "hoverPointer";

} // namespace

void Form1::setMousePointer(int value)
{
    m_mousePointer = value;
    switch (value) {
    case ArrowPointer: setCursor(Qt::ArrowCursor); break;
    case BusyPointer: setCursor(Qt::WaitCursor); break;
    case HandPointer: setCursor(m_handCursor); break;
    default: unsetCursor();
    }
    showListPointer();
}

void Form1::setListPointer(const QCursor& pointer)
{
    m_listPointer = pointer;
    showListPointer();
}

// The controls show the window's pointer whenever it is not the default one, so the list's
// own pointer must step aside for the hourglass of a command.
void Form1::showListPointer()
{
    if (!m_listPointer)
        return;
    if (m_mousePointer == DefaultPointer)
        ListView1->viewport()->setCursor(*m_listPointer);
    else
        ListView1->viewport()->unsetCursor();
}

void Form1::hoverPointer(int value)
{
    if (m_mousePointer != BusyPointer)
        setMousePointer(value);
}

// Each watched control sets the window's pointer when the mouse moves over it; controls
// without a handler keep whatever pointer the window shows.
void Form1::watchHover()
{
    setMouseTracking(true);
    const auto watch = [this](QWidget* widget, int value) {
        widget->setMouseTracking(true);
        widget->setAttribute(Qt::WA_NoMousePropagation); // the area behind has its own rule
        widget->setProperty(kHoverValue, value);
        widget->installEventFilter(this);
    };
    for (QPushButton* button : {PushButton1, PushButton2, PushButton3, PushButton4, PushButton5, PushButton6,
                                PushButton7, PushButton8, PushButton9, PushButton10, PushButton11,
                                PushButton12, PushButton13, PushButton14, PushButton17})
        watch(button, HandPointer);
    for (QWidget* area : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame4), ListView1->viewport(),
                          ListView2->viewport(), ListView3->viewport()})
        watch(area, DefaultPointer);
    // A move over these must not reach the frame or window behind them.
    for (QWidget* silent : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                            static_cast<QWidget*>(ProgressBar1), static_cast<QWidget*>(Text4)})
        silent->setAttribute(Qt::WA_NoMousePropagation);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const QVariant value = watched->property(kHoverValue);
        if (value.isValid())
            hoverPointer(value.toInt());
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    hoverPointer(DefaultPointer);
    QWidget::mouseMoveEvent(event);
}
