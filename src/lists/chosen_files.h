#pragma once

#include "core/path_style.h"

#include <QString>
#include <QStringList>

class Dialogs;
class PathInfo;
struct OpenFileDialogSettings;

/// The multi-select open-file dialog as the commands that pick files set it up.
namespace AddFilesDialog {
/// Read-only box ticked, multiple selection, Explorer style, long file names.
inline constexpr int kFlags = 0x280201;
inline const QString kTitle = QStringLiteral("Add File(s) - Hold Ctrl to select multiple files");
inline const QString kFilter = QStringLiteral("All Files (*.*)|*.*|");
/// The list files' own filter: text files first.
inline const QString kListFilter = QStringLiteral("Text files|*.txt|All files|*|");
} // namespace AddFilesDialog

/// The paths an open-file dialog's result names.
struct DialogSelection
{
    QStringList paths;
    /// True when the result held a folder and names rather than one path.
    bool severalParts = false;
};

/// Splits a dialog result at its NUL characters: "" names nothing; a single part is the one
/// path exactly as returned; otherwise every name after the first part is joined to that
/// folder and doubled separators are collapsed (a drive root's own one included). An empty
/// first part, which no folder is, stands for files no one folder holds (on several
/// drives): each name after it is then a whole path.
DialogSelection ParseSelection(const QString& result, PathStyle style = PathStyle::native());

/// True when the file-attribute query on the path fails for any reason, or, with the Windows
/// style, when the path holds a character its code page cannot pass in a name (control
/// characters, "?"). Never throws.
bool AttributeQueryFails(const PathInfo& fs, const QString& path,
                         PathStyle style = PathStyle::native());

/// Tells the user that `path` was refused for the characters in its name.
void ShowBadNameMessage(Dialogs& dialogs, const QString& path);
