/*
 * Lets a copy session process Qt events or wait for them.
 */
#include "copy_window.h"

#include "core/event_wait.h"

#include <QCoreApplication>

CopySession::Window testCopyWindow()
{
    return {[] { QCoreApplication::processEvents(); }, [] { waitForEvents(); }, {}};
}
