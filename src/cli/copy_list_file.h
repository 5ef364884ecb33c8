#pragma once

#include <QString>
#include <QStringList>

/// Appends to `names` the names of the list file `path` of the command line, in file order:
/// "-" is standard input, and a pipe or a process substitution is read as it comes. Lines
/// end as in the window's list files (LF, CR LF or a lone CR), or with `nullSeparated` each
/// name ends with a NUL byte and may hold line breaks. Empty names and lines of nothing but
/// spaces and tabs are skipped; every other name is taken byte for byte (see nameFromBytes).
/// Returns false, once a message on standard error names the file, when it cannot be read
/// or is not a text list of names (see ListTextCheck).
bool readCopyListFile(const QString& path, bool nullSeparated, QStringList& names);
