/*
 * Copies argc entries in order, turning the raw bytes of each into text.
 */
#include "platform/program_arguments.h"

#include "core/name_bytes.h"

QStringList programArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(nameFromBytes(argv[i]));
    return arguments;
}
