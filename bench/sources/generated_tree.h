#pragma once

#include <QString>

/// Makes `folders` folders (40 at the top, the rest spread below them) holding `filesPerFolder`
/// empty files each, under `root`.
void makeTree(const QString& root, int folders, int filesPerFolder);
