#pragma once

#include "copy/overwrite_choice.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One entry of a list as the command line gives it: a path, or a list text file whose
/// lines are paths ("-" for standard input).
struct ListItem
{
    enum class Kind { Path, ListFile };
    Kind kind;
    QString text;
    friend bool operator==(const ListItem&, const ListItem&) = default;
};

/// What a command line of tressaline-copy asks for.
struct CopyArguments
{
    enum class Action { Copy, Help, Version };
    Action action = Action::Copy;
    /// Both lists in the order the command line gives their items.
    QList<ListItem> sources;
    QList<ListItem> destinations;
    OverwriteChoice overwrite = OverwriteChoice::ReplaceEvery;
    bool dryRun = false;
    /// Each copy is read back from its disk after the run and compared with its source.
    bool verify = false;
    /// A source folder is copied as a tree, with every sub-folder at every depth.
    bool recursive = false;
    bool quiet = false;
    bool verbose = false;
    bool json = false;
    /// List files hold names ended by NUL bytes rather than lines.
    bool nullSeparated = false;
    friend bool operator==(const CopyArguments&, const CopyArguments&) = default;
};

struct ParsedArguments
{
    CopyArguments arguments;
    /// What is wrong with the command line, for the usage text; empty when nothing is.
    QString problem;
};

/// Reads the arguments that follow the program's name, as cp and rsync users write them:
/// long options by any unambiguous prefix, with "=VALUE" or the next argument as value;
/// short letters alone or together (-kv), a value right after its letter or as the next
/// argument. Operands are sources until "--to", destinations after it; -t DIR adds a
/// destination wherever it stands. After "--" nothing but "--to" is an option. --help and
/// --version win over anything else, problems included.
ParsedArguments parseCopyArguments(const QStringList& arguments);

/// The usage lines, each ending with a line break.
QString copyUsage();
/// What --help prints.
QString copyHelp();
