/*
 * Finds arguments that the parser accepts without effect by parsing a command line with and
 * without one argument and comparing the results. It does so first for arguments added to a plain
 * request, then for operands taken out of the whole line.
 */
#include "argument_law.h"

#include "cli/copy_arguments.h"

namespace {

bool sameRequest(const ParsedArguments& a, const ParsedArguments& b)
{
    // The problem counts too, so an argument that is refused differs from the plain request and
    // passes.
    return a.problem == b.problem && a.arguments == b.arguments;
}

bool acceptedCopy(const ParsedArguments& parsed)
{
    return parsed.problem.isEmpty() && parsed.arguments.action == CopyArguments::Action::Copy;
}

bool steersOthers(const QString& argument)
{
    return argument == u"--to" || argument == u"--";
}

} // namespace

QString argumentIgnored(const QStringList& arguments)
{
    const QStringList plain{QStringLiteral("source"), QStringLiteral("--to"), QStringLiteral("folder")};
    const ParsedArguments plainRequest = parseCopyArguments(plain);
    for (const QString& argument : arguments) {
        if (steersOthers(argument))
            continue;
        if (sameRequest(parseCopyArguments(plain + QStringList{argument}), plainRequest))
            return QStringLiteral("\"%1\" on its own is accepted and changes nothing").arg(argument);
    }
    const ParsedArguments whole = parseCopyArguments(arguments);
    if (!acceptedCopy(whole))
        return {};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Options are skipped here, while a lone "-" counts as an operand.
        if (arguments[i].startsWith(u'-') && arguments[i] != u"-")
            continue;
        QStringList fewer = arguments;
        fewer.removeAt(i);
        if (sameRequest(parseCopyArguments(fewer), whole))
            return QStringLiteral("operand %1 (\"%2\") is accepted and changes nothing").arg(i).arg(arguments[i]);
    }
    return {};
}
