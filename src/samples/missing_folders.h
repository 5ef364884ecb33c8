#pragma once

#include "core/path_style.h"

#include <QString>

class FileSystem;

/// Creates `folder` and every missing folder above it; does nothing when it exists. Throws
/// std::system_error when a folder cannot be created (also when a file stands in its place).
void CreateMissingFolders(FileSystem& fs, const QString& folder,
                          PathStyle style = PathStyle::native());
