#pragma once

#include "overwrite_choice.h"

#include <QString>

class CopySession;

/// Copies the files of each immediate sub-folder of `sourceFolder`, then the folder's own
/// files, all directly into `destinationFolder` (neither ends with a separator except a
/// root), each under the overwrite rule of CopyFileStep. Reports failing steps in its own
/// error report; a folder that cannot be listed is reported and recorded as not copied.
void CopyFilesInFolderFSO(CopySession& session, const QString& sourceFolder,
                          const QString& destinationFolder, OverwriteChoice overwrite);
