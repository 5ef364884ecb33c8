#pragma once

#include "copy_arguments.h"

#include <QString>
#include <QStringList>

#include <optional>

class PathInfo;

/// The source and destination lists of a run, as the window's lists would hold them.
struct CopyLists
{
    QStringList sources;
    QStringList destinations;
};

/// Reads the lists `arguments` give, item by item in order. A path argument that is not a
/// full path is taken from `workingFolder`; "" stays as it is. A list file's names are read
/// by readCopyListFile and taken as they stand. Returns std::nullopt, once a message on
/// standard error names the item, when a list file is missing, unreadable or no text list,
/// a list comes out empty or a destination is a file.
std::optional<CopyLists> readCopyLists(const PathInfo& fs, const CopyArguments& arguments,
                                       const QString& workingFolder);
