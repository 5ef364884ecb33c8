#pragma once

#include <QStringList>

/// Runs tressaline-copy with `arguments`, those after the program's name: prints the help,
/// the version or the dry run, or copies. Returns the exit status: 2 for wrong usage (after
/// the usage text) and for input that keeps the copy from starting (after a message naming
/// the item), otherwise as copyPlanRows says; 1 rather than 0 when standard output could
/// not be written in full.
int runCopyCommand(const QStringList& arguments);
