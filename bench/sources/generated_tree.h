#pragma once

#include <QString>

#include <vector>

/// Makes `folders` folders (40 at the top, the rest spread below them) holding `filesPerFolder`
/// empty files each, under `root`.
void makeTree(const QString& root, int folders, int filesPerFolder);

/// The median of the values.
double median(std::vector<double> values);
