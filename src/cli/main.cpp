/*
 * Runs the copy command on the arguments after the program's name and returns its exit status.
 */
#include "cli/copy_command.h"

#include "core/open_file_limit.h"
#include "platform/program_arguments.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    raiseOpenFileLimit();
    return runCopyCommand(programArguments(argc, argv).mid(1));
}
