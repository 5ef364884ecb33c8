#pragma once

#include <QObject>

#include <functional>

/// Calls back when the desktop's palette changes (a light or dark theme chosen while the
/// program runs): a window with a palette of its own hears of it no other way.
class ThemeWatch final : public QObject
{
public:
    ThemeWatch(QObject* parent, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_changed;
};
