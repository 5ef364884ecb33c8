/*
 * Turns a missing display into a plain message on stderr, either by a check up front or, while an
 * UnreachableDisplayExit lives, when the toolkit reports a fatal error.
 */
#include "graphical_session_check.h"

#include "platform/graphical_session.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char kNoDisplay[] =
    "tressaline needs a graphical session: no display was found to open its window on.\n"
    "Start it from the desktop, or copy from a terminal with tressaline-copy.\n";

QtMessageHandler s_toolkitHandler = nullptr;

// The toolkit gives up on a display it cannot reach with a fatal message, which aborts.
void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        // _Exit ends the process here, before the toolkit can abort, and runs no destructors or
        // exit handlers.
        std::_Exit(kNoDisplayStatus);
    }
    if (s_toolkitHandler)
        s_toolkitHandler(type, context, message);
}

} // namespace

bool graphicalSessionAvailable(const QStringList& arguments)
{
    if (graphicalSessionNamed(arguments))
        return true;
    std::fputs(kNoDisplay, stderr);
    return false;
}

UnreachableDisplayExit::UnreachableDisplayExit()
    : m_previous(qInstallMessageHandler(endOnFatal))
{
    // Kept in a static because the handler is a plain function without access to m_previous.
    s_toolkitHandler = m_previous;
}

UnreachableDisplayExit::~UnreachableDisplayExit()
{
    qInstallMessageHandler(m_previous);
}
