#include "cli/copy_command.h"

#include "core/name_bytes.h"
#include "core/open_file_limit.h"

#include <QCoreApplication>

// The arguments are read from their bytes: Qt's own list would decode a name that is not
// UTF-8 into one that names another file.
int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(nameFromBytes(argv[i]));
    QCoreApplication app(argc, argv);
    raiseOpenFileLimit();
    return runCopyCommand(arguments);
}
