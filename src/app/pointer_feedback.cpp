#include "form1.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const kHoverValue = "hoverPointer";

} // namespace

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
                            static_cast<QWidget*>(Option3), static_cast<QWidget*>(Check1),
                            static_cast<QWidget*>(ProgressBar1),
                            static_cast<QWidget*>(Text4)})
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
