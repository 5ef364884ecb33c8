#pragma once

#include <QStringView>

/// Matches a file name against a folder-listing pattern: `*` is any run, `?` any one
/// character (a letter off the basic plane is one, as is a byte that is not UTF-8), letters
/// compare without case, and "*.*" matches every name.
bool wildcardMatches(QStringView name, QStringView pattern);
