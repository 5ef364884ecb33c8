#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Dialogs;
class PathInfo;

/// Reads a list text file and hands its entries, in file order and in batches, to
/// `appendEntries` (see ListTextSplitter for the line rules). Shows "File not found" and
/// appends nothing when the path does not exist. A failure to open or read the file is thrown
/// (std::system_error or Failure) after the entries read before it have been handed on.
void LoadListFromTextFile(const PathInfo& fs, Dialogs& dialogs, const QString& path,
                          const std::function<void(const QStringList&)>& appendEntries);
