#include "theme_watch.h"

#include <QCoreApplication>
#include <QEvent>

ThemeWatch::ThemeWatch(QObject* parent, std::function<void()> changed)
    : QObject(parent)
    , m_changed(std::move(changed))
{
    QCoreApplication::instance()->installEventFilter(this);
}

// The application tells itself of a new palette before its windows.
bool ThemeWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        m_changed();
    return false;
}
