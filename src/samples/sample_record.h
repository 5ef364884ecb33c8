#pragma once

#include "core/path_style.h"

#include <QStringList>

#include <functional>

class FolderReading;

/// The Samples folder inside the program folder.
QString samplesFolder(const QString& programFolder, PathStyle style = PathStyle::native());

/// The key of the sample record: the "ScrambleKey" setting, or the built-in one when it is
/// absent or empty.
QString sampleRecordKey();

/// Records the full paths of the files in the Samples folder, in listing order, joined by
/// "|" and scrambled, under "Snapshot"; an empty folder records an empty text.
void RecordSampleFiles(const FolderReading& fs, const QString& programFolder, const std::function<void()>& letEventsRun,
                       PathStyle style = PathStyle::native());

/// The paths held by the stored record, in order; text that was not recorded by this
/// program yields paths that name no file.
QStringList recordedSampleFiles(const std::function<void()>& letEventsRun);
