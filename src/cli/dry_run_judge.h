#pragma once

#include "copy/destination_looks.h"
#include "copy/overwrite_choice.h"
#include "copy/run_claims.h"
#include "copy/same_file_stamps.h"

#include "core/file_identity.h"
#include "core/preview_plan.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class FileSystem;
class FolderReading;

/// Foresees what a run of a plan would do, row by row as the run takes them and with the
/// run's own reasons, changing nothing: a folder row is judged file by file, as the run
/// lists its folder.
class DryRunJudge
{
public:
    enum class Verdict { Planned, Kept, Refused };
    /// What the run would make of one copy.
    struct Outcome
    {
        qint64 row;
        QString source;
        QString target;
        Verdict verdict;
        QString reason;
    };

    /// `each` is told every copy's outcome, in plan order.
    DryRunJudge(FileSystem& fs, OverwriteChoice overwrite,
                std::function<void(const Outcome&)> each);

    void judge(const PreviewPlan& plan);
    /// The files folder rows would leave out below the level they copy, per source folder.
    const QMap<QString, qint64>& leftBelow() const { return m_leftBelow; }

private:
    void judgeFolderRow(const PreviewPlan::Row& row);
    void judgeFolderFiles(const QString& folder, const QString& destinationFolder);
    void judgeFile(const QString& source, const TargetPath& target);
    std::optional<QStringList> listed(const QString& folder, const QString& destinationFolder,
                                      QStringList (FolderReading::*list)(const QString&) const);
    bool folderWillExist(const QString& folder) const;
    void tell(const QString& source, const QString& target, Verdict verdict,
              const QString& reason = {});

    FileSystem& m_fs;
    OverwriteChoice m_overwrite;
    std::function<void(const Outcome&)> m_each;
    qint64 m_row = 0;
    // What the run would have copied where by now, kept as compactly as the run keeps it,
    // and the folders it would have made.
    DestinationLooks m_looks;
    SameFileStamps m_stamps;
    RunClaims m_claims;
    qint64 m_claimsMade = 0;
    QSet<QString> m_madeFolders;
    QMap<QString, qint64> m_leftBelow;
};
