/*
 * Turns the command line into the full paths the window starts with, or into a usage error, and
 * hands paths on to the source list. Reading stops at the first unknown option, so `paths` may
 * then hold the names that came before it.
 */
#include "startup_files.h"

#include "form1.h"
#include "core/path_helpers.h"
#include "platform/working_folder.h"
#include "sources/window/source_list_controller.h"

StartupFiles startupFiles(const QStringList& arguments)
{
    StartupFiles files;
    bool optionsEnded = false;
    for (const QString& argument : arguments.mid(1)) {
        if (!optionsEnded && argument == u"--") {
            // Only the first "--" is dropped: a second one, or "-x" after it, is a path.
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(u'-')) {
            files.usageError = QStringLiteral("tressaline: unknown option %1\n"
                                              "Try 'tressaline --help' for more information.\n")
                                   .arg(argument);
            return files;
        } else if (!argument.isEmpty()) {
            files.paths.append(fullPathFrom(workingFolder(), argument));
        }
    }
    return files;
}

// "Open with" from a file manager hands the window its files as a drop would.
QStringList Form1::addStartupFiles(const QStringList& paths)
{
    return m_sources->addPaths(paths);
}
