/*
 * Draws radio button circles in the text colour and passes the other primitives on to the proxied
 * style.
 */
#include "option_indicator_style.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

void OptionIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                         QPainter* painter, const QWidget* widget) const
{
    if (element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor ink = option->palette.color(QPalette::WindowText);
    const qreal side = std::min(option->rect.width(), option->rect.height());
    const qreal pen = std::max<qreal>(1.5, side / 9);
    // A stroke lies half outside its path, so the ring is one pen width smaller than the square. A
    // side of 18 gives a pen of 2, a ring 16 across and, with 4.5 taken off each edge, a dot 7
    // across.
    QRectF ring(0, 0, side - pen, side - pen);
    ring.moveCenter(QRectF(option->rect).center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ink, pen));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(ring);
    if (option->state & State_On) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawEllipse(ring.adjusted(side / 4, side / 4, -side / 4, -side / 4));
    }
    painter->restore();
}
