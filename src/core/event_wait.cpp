#include "event_wait.h"

#include <QCoreApplication>
#include <QTimer>

void waitForEvents(int milliseconds)
{
    // The timer ends the wait when no other event comes first.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
