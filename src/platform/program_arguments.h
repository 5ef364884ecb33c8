#pragma once

#include <QStringList>

/// The program's arguments, its own name first, with every character of every name: on POSIX
/// from their bytes (Qt's own list would decode a name that is not UTF-8 into one that names
/// another file), on Windows from the wide command line (the narrow one loses what the code
/// page cannot spell). Call it once the application object exists; the options Qt took for
/// itself are left out.
QStringList programArguments(int argc, char* argv[]);
