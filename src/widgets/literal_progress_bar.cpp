#include "literal_progress_bar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

void LiteralProgressBar::showText(const QString& text)
{
    m_text = text;
    setAccessibleName(text.isEmpty() ? QStringLiteral("Copy progress") : text);
    update();
}

QString LiteralProgressBar::shownText() const
{
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const int width = style()->subElementRect(QStyle::SE_ProgressBarLabel, &option, this).width()
                      - 2 * fontMetrics().averageCharWidth();
    return fontMetrics().elidedText(m_text, Qt::ElideMiddle, std::max(0, width));
}

// The style draws the bar and its text as usual, with the text fitted to the bar's label.
void LiteralProgressBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_ProgressBar, option);
}
