#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// One entry of a list as the command line gives it: a path, or a list text file whose
/// lines are paths.
struct ListItem
{
    enum class Kind { Path, ListFile };
    Kind kind;
    QString text;
};

/// What a command line of tressaline-copy asks for.
struct CopyArguments
{
    enum class Action { Copy, Help, Version };
    Action action = Action::Copy;
    /// Both lists in the order the command line gives their items.
    QList<ListItem> sources;
    QList<ListItem> destinations;
    bool keepExisting = false;
    bool dryRun = false;
    bool quiet = false;
    bool json = false;
};

struct ParsedArguments
{
    CopyArguments arguments;
    /// What is wrong with the command line, for the usage text; empty when nothing is.
    QString problem;
};

/// Reads the arguments that follow the program's name. Operands are sources until "--to",
/// destinations after it; after "--" nothing but "--to" is an option. --help and --version
/// win over anything else, problems included.
ParsedArguments parseCopyArguments(const QStringList& arguments);

/// The usage lines, each ending with a line break.
QString copyUsage();
/// What --help prints.
QString copyHelp();
