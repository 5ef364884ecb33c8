#include "platform/graphical_session.h"

// Every desktop session of this system draws windows; there is no display to name.
bool graphicalSessionNamed(const QStringList& /*arguments*/)
{
    return true;
}
