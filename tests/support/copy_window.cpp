#include "copy_window.h"

#include <QCoreApplication>
#include <QTimer>

CopySession::Window testCopyWindow()
{
    return {[] { QCoreApplication::processEvents(); },
            [] {
                QTimer wakeUp;
                wakeUp.setSingleShot(true);
                wakeUp.start(16);
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            },
            {}};
}
