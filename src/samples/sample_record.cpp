/*
 * Keeps the list of sample files as one scrambled setting and reads it back. Writing and reading
 * must use the same key, so both take it from sampleRecordKey; changing the setting in between
 * makes the stored record unreadable.
 */
#include "sample_record.h"

#include "core/path_helpers.h"
#include "core/settings.h"
#include "folders/file_listing.h"
#include "scramble.h"

namespace {

const QString kSnapshot = QStringLiteral("Snapshot");

} // namespace

QString samplesFolder(const QString& programFolder, PathStyle style)
{
    return joinPath(programFolder, QStringLiteral("Samples"), style);
}

QString sampleRecordKey()
{
    const QString key = Settings::read(QStringLiteral("ScrambleKey"), QString::fromUtf16(kDefaultScrambleKey));
    // A setting stored empty falls back too, as an empty key would leave the text unscrambled.
    return key.isEmpty() ? QString::fromUtf16(kDefaultScrambleKey) : key;
}

void RecordSampleFiles(const FolderReading& fs, const QString& programFolder, const std::function<void()>& letEventsRun,
                       PathStyle style)
{
    const QString folder = samplesFolder(programFolder, style);
    QStringList paths;
    for (const QString& name : ListMatchingFiles(fs, folder, QStringLiteral("*.*")))
        paths.append(folder + style.separator + name);
    Settings::write(kSnapshot, ScrambleText(paths.join(u'|'), sampleRecordKey(), letEventsRun));
}

QStringList recordedSampleFiles(const std::function<void()>& letEventsRun)
{
    // Read as the false value when absent: it unscrambles into no usable path.
    const QString record = Settings::read(kSnapshot, QStringLiteral("False"));
    // An empty record gives a list of one empty string, not an empty list, so callers must check
    // each path.
    return UnscrambleText(record, sampleRecordKey(), letEventsRun).split(u'|');
}
