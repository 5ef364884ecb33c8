#pragma once

#include <QString>

class Dialogs;

/// Shows the folder picker with `prompt`, opened at `initialFolder` ("" or a missing folder
/// opens it without a preselection). Returns the chosen folder, or "" on Cancel; a root
/// keeps its separator, every other folder comes back without one.
QString BrowseForFolder(Dialogs& dialogs, const QString& prompt, const QString& initialFolder);
