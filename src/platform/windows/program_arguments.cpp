#include "platform/program_arguments.h"

#include <QCoreApplication>

// Qt reads the wide command line itself and leaves out the options it took.
QStringList programArguments(int, char*[])
{
    return QCoreApplication::arguments();
}
