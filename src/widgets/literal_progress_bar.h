#pragma once

#include <QProgressBar>

/// A progress bar that shows its text as it is: the program's bar texts hold file names, and
/// a name with "%p", "%v" or "%m" in it must not turn into numbers. A text wider than the bar
/// is cut in its middle, so that it never runs out of the bar at any size of type; assistive
/// technology gets it whole.
class LiteralProgressBar final : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;
    /// What the bar says, whole.
    QString text() const override { return m_text; }
    /// Shows `text`, and gives it to assistive technology as the bar's name, so that a screen
    /// reader reads what the screen shows. An idle bar ("") shows nothing, and is named by
    /// what it is for.
    void showText(const QString& text);
    /// The text as the bar paints it now: the whole of it, or as much as its width holds.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
