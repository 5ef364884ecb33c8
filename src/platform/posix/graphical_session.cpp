#include "platform/graphical_session.h"

#include <QtGlobal>

// A window reaches its display through an X server or a Wayland compositor named in the
// environment; the toolkit aborts when it has neither.
bool graphicalSessionNamed(const QStringList& arguments)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    }
    return arguments.mid(1).contains(u"-platform") || arguments.mid(1).contains(u"--platform");
}
