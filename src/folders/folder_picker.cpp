#include "folder_picker.h"

#include "core/dialogs.h"

// The picker returns the path exactly as chosen; making the trailing separator uniform is
// the callers' work.
QString BrowseForFolder(Dialogs& dialogs, const QString& prompt, const QString& initialFolder)
{
    return dialogs.pickFolder(prompt, initialFolder);
}
