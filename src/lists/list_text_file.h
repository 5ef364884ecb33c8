#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Dialogs;
class PathInfo;

/// Reads a list text file and hands its entries, in file order, to `appendEntries` (see
/// ListTextSplitter for the line rules) once the whole file is read. Shows "File not found"
/// when the path does not exist, and why when the file is not a text list of names (see
/// ListTextCheck), and appends nothing then. A failure to open or read the file is thrown
/// (std::system_error or Failure) after the entries read before it have been handed on.
void LoadListFromTextFile(const PathInfo& fs, Dialogs& dialogs, const QString& path,
                          const std::function<void(const QStringList&)>& appendEntries);
