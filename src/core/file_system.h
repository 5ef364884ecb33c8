#pragma once

#include "copy_files.h"
#include "folder_reading.h"
#include "path_info.h"

/// The whole file system as the window's commands and a copy run reach it: questions about
/// one path, listing and walking folders, and opening copies. Failures of queries are
/// expressed in their results; actions that callers must report throw std::system_error.
/// A part of the program that needs less takes only the role it uses.
class FileSystem : public PathInfo, public FolderReading, public CopyOpening
{
};
