#pragma once

#include <QStringView>

/// Matches a file name against a folder-listing pattern: `*` is any run, `?` any one
/// character, letters compare without case, and "*.*" matches every name.
bool wildcardMatches(QStringView name, QStringView pattern);
