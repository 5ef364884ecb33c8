#pragma once

#include <QProxyStyle>

/// The application's style, but an option's circle is drawn in the colour of the option's
/// text on its own ground: a ring, with a solid dot when chosen. The choice then reads at
/// a glance wherever the text does, whatever the theme.
class OptionIndicatorStyle final : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
