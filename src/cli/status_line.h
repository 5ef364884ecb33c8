#pragma once

#include <QElapsedTimer>
#include <QString>

/// One line on the terminal of standard error that redraws itself in place, a few times a
/// second at most. Does nothing when it is not enabled.
class StatusLine
{
public:
    explicit StatusLine(bool enabled) : m_enabled(enabled) {}
    ~StatusLine() { clear(); }

    bool enabled() const { return m_enabled; }
    /// Draws `text` in place of the line shown, unless one was drawn a moment ago.
    void show(const QString& text);
    /// Takes the line away, so that a message can be written where it was.
    void clear();

private:
    void draw(const QByteArray& line);

    bool m_enabled;
    qsizetype m_shownWidth = 0;
    QElapsedTimer m_sinceDrawn;
};
