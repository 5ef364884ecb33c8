/*
 * Looks for four fixed option words among the arguments and returns the text to print, or nothing
 * when none is there.
 */
#include "command_line.h"

#include "build_options.h"

namespace {

const QString kHelp = QStringLiteral(
    "Usage: tressaline [--] [FILE | FOLDER]...\n"
    "   or: tressaline --help | --version\n"
    "Copies a set of files into many folders at once, with a preview of every copy.\n"
    "Opens its window with the files given in the source list, and every file of each\n"
    "folder given, as if they were dropped on it. It needs a graphical session.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n");

} // namespace

// Answered before any window exists, so both work without a display.
std::optional<QString> commandLineAnswer(const QStringList& arguments)
{
    // The first item is the program's own name; mid(1) also leaves an empty list empty.
    const QStringList options = arguments.mid(1);
    // Help is tested first, so "-v --help" returns kHelp and not the version.
    if (options.contains(u"--help") || options.contains(u"-h"))
        return kHelp;
    if (options.contains(u"--version") || options.contains(u"-v"))
        return QStringLiteral("tressaline " TRESSALINE_VERSION "\n");
    return std::nullopt;
}
