#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class RunRecord;

/// Writes the closing lines of a run to standard error, each after the program's name:
/// "Stopped." when it was stopped, the copies made (a file listed twice is one copy), then
/// those kept, damaged and not made when there are any, every copy not made or damaged with
/// its reason, and the files that folder rows left out below the level they copy.
void writeSummary(const RunRecord& record, bool stopped);

/// "SOURCE to TARGET: REASON", the line of a copy not made.
QString notMadeLine(const QString& source, const QString& target, const QString& reason);
/// "N files in deeper sub-folders of FOLDER were not copied.", for each folder with any.
QStringList leftBelowLines(const QMap<QString, qint64>& leftBelow);
