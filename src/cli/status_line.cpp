#include "status_line.h"

#include "standard_streams.h"

#include "platform/terminal.h"

#include <algorithm>

namespace {

// Often enough to look alive, seldom enough to be read.
constexpr qint64 kRedrawMs = 100;

} // namespace

void StatusLine::show(const QString& text)
{
    if (!m_enabled || (m_sinceDrawn.isValid() && m_sinceDrawn.elapsed() < kRedrawMs))
        return;
    QByteArray line = text.toUtf8();
    // A line longer than the terminal would wrap, and the next one would be drawn below it.
    const int width = errorTerminalWidth();
    if (width > 1 && line.size() >= width)
        line.truncate(width - 1);
    draw(line);
    m_sinceDrawn.start();
}

void StatusLine::clear()
{
    if (m_shownWidth == 0)
        return;
    draw({});
    writeError("\r");
}

// Spaces cover what a longer line left, on any terminal.
void StatusLine::draw(const QByteArray& line)
{
    const qsizetype cover = std::max<qsizetype>(0, m_shownWidth - line.size());
    writeError('\r' + line + QByteArray(cover, ' '));
    m_shownWidth = line.size();
}
