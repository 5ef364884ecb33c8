#include "event_pump.h"

#include "core/event_wait.h"

#include <QCoreApplication>

void EventPump::letEventsRun()
{
    ++m_running;
    QCoreApplication::processEvents();
    --m_running;
}

void EventPump::waitForEvents()
{
    ++m_running;
    ::waitForEvents();
    --m_running;
}
