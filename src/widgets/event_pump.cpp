/*
 * Processes pending Qt events once, counting nested calls for running().
 */
#include "event_pump.h"

#include <QCoreApplication>

void EventPump::letEventsRun()
{
    ++m_running;
    QCoreApplication::processEvents();
    --m_running;
}
