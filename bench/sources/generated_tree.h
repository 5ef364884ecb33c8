#pragma once

#include <QString>

/// Makes `folders` folders (40 at the top, the rest spread below them) holding `filesPerFolder`
/// empty files each, under `root`.
void makeTree(const QString& root, int folders, int filesPerFolder);

/// Makes a chain of `depth` folders, each the only folder of the one above, under `root`;
/// every folder of the chain holds one empty file.
void makeChain(const QString& root, int depth);

/// Makes a full binary tree of `levels` levels of folders under `root` (2^levels - 1
/// folders); every folder holds one empty file.
void makeBalancedTree(const QString& root, int levels);
