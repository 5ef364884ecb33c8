#pragma once

#include <QProgressBar>

/// A progress bar that shows its format as it is: the program's bar texts hold file
/// names, and a name with "%p", "%v" or "%m" in it must not turn into numbers.
class LiteralProgressBar final : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;
    QString text() const override { return format(); }
    /// Shows `text`, and gives it to assistive technology as the bar's name, so that a screen
    /// reader reads what the screen shows.
    void showText(const QString& text)
    {
        setFormat(text);
        setAccessibleName(text);
    }
};
