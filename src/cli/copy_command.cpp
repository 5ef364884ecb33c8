/*
 * Takes the copy command from its arguments to its exit status. The arguments are parsed, the
 * lists read and a plan built from them, which is then either shown or copied. Help, version and
 * wrong usage return before any list is read. Standard output is checked last, on every path.
 */
#include "copy_command.h"

#include "copy_arguments.h"
#include "copy_lists.h"
#include "copy_run.h"
#include "dry_run.h"
#include "error_lines.h"
#include "standard_streams.h"

#include "build_options.h"
#include "platform/native_file_system.h"
#include "platform/working_folder.h"
#include "core/preview_plan.h"

namespace {

constexpr int kWrongUsage = 2;
constexpr int kOutputLost = 1;

int carryOut(const QStringList& arguments)
{
    const ParsedArguments parsed = parseCopyArguments(arguments);
    if (!parsed.problem.isEmpty()) {
        writeErrorLine(parsed.problem);
        writeError(
            outputBytes(copyUsage() + QStringLiteral("Try 'tressaline-copy --help' for more.\n")));
        return kWrongUsage;
    }
    switch (parsed.arguments.action) {
    case CopyArguments::Action::Help:
        writeOut(copyHelp().toUtf8());
        return 0;
    case CopyArguments::Action::Version:
        writeOut(QByteArrayLiteral("tressaline-copy " TRESSALINE_VERSION "\n"));
        return 0;
    case CopyArguments::Action::Copy:
        break;
    }
    NativeFileSystem fs;
    const std::optional<CopyLists> lists = readCopyLists(fs, parsed.arguments, workingFolder());
    // `readCopyLists` has already written its message, so only the status is left to give.
    if (!lists)
        return kWrongUsage;
    const PreviewPlan plan(lists->sources, lists->destinations);
    if (parsed.arguments.dryRun)
        return runDryRun(fs, plan, parsed.arguments);
    return copyPlanRows(fs, plan, parsed.arguments);
}

} // namespace

// A script reading the rows or the document must not take a cut-off one for the whole.
int runCopyCommand(const QStringList& arguments)
{
    const int status = carryOut(arguments);
    if (const QString problem = standardOutputProblem(); !problem.isEmpty()) {
        writeErrorLine(QStringLiteral("standard output could not be written: ") + problem);
        // Lost output turns 0 into 1, but a status that already tells of a failure, such as 2, is
        // kept.
        return status == 0 ? kOutputLost : status;
    }
    return status;
}
