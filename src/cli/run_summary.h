#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class RunRecord;

/// How far a stopped run went through its plan.
struct PlanReach
{
    /// The plan's rows.
    qint64 rows = 0;
    /// The rows the run took up, the last of them maybe cut short.
    qint64 rowsTakenUp = 0;
    /// Some rows are folder rows, whose copies are known only once their folders are listed.
    bool folderRows = false;
};

/// Writes the closing lines of a run to standard error, each after the program's name: the
/// copies made (a file listed twice is one copy), then those kept, damaged and not made when
/// there are any, every copy not made or damaged with its reason, and the files that folder
/// rows left out below the level they copy.
void writeSummary(const RunRecord& record);
/// The same for a run stopped by a signal, "Stopped." first, with counts that add up to the
/// plan: the copies made (each row's), kept, damaged, not made and not started, out of the
/// plan's copies; with folder rows, whose copies cannot all be known, the copies of the rows
/// taken up and after which row none was started. The copies that the stop cut short are
/// counted in one line, not each named.
void writeStoppedSummary(const RunRecord& record, const PlanReach& reach);

/// "SOURCE to TARGET: REASON", the line of a copy not made.
QString notMadeLine(const QString& source, const QString& target, const QString& reason);
/// "N files in deeper sub-folders of FOLDER were not copied.", for each folder with any.
QStringList leftBelowLines(const QMap<QString, qint64>& leftBelow);
