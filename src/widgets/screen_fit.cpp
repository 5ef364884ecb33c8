#include "screen_fit.h"

#include <QRect>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// What a window manager draws around a window, at most, in the window's own pixels: the
// frame is not known before the window is shown.
constexpr int kTitleBar = 32;
constexpr int kBorder = 8;

void scrollContents(QWidget& window, const QSize& size)
{
    // Made inside the window, so the controls never leave it and keep their tab order.
    auto* canvas = new QWidget(&window);
    canvas->setFixedSize(window.size());
    canvas->setMouseTracking(window.hasMouseTracking());
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != canvas && !child->isWindow())
            child->setParent(canvas);
    }
    auto* scroll = new QScrollArea(&window);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setBackgroundRole(QPalette::Window);
    scroll->setWidget(canvas); // Tab scrolls the control it reaches into sight
    window.setFixedSize(size);
    scroll->setGeometry(0, 0, size.width(), size.height());
}

} // namespace

void fitOnScreen(QWidget& window, const QRect& available)
{
    const QSize frame(2 * kBorder, kTitleBar + kBorder);
    const QSize room = available.size() - frame;
    QSize size = window.size();
    if (size.width() > room.width() || size.height() > room.height()) {
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize withBars(size.width() + (size.height() > room.height() ? bar : 0),
                             size.height() + (size.width() > room.width() ? bar : 0));
        size = withBars.boundedTo(room);
        scrollContents(window, size);
    }
    QRect placed(QPoint(), size + frame);
    placed.moveCenter(available.center());
    placed.moveTopLeft(
        {std::max(placed.left(), available.left()), std::max(placed.top(), available.top())});
    window.move(placed.topLeft());
}
