#pragma once

#include "overwrite_choice.h"
#include "same_file_stamps.h"
#include "verdict.h"

#include "core/preview_plan.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

class DiskView;
class VerdictExecutor;
struct RunTargets;

/// Decides what each row of a plan does, in plan order and as the disk stands at its turn:
/// the one set of rules that a run and its dry run both follow. Each verdict goes to the
/// executor, which makes the copy or notes what it would make; the disk is read through the
/// view the executor keeps as the earlier rows left it.
class CopyJudge
{
public:
    CopyJudge(DiskView& disk, RunTargets& targets, VerdictExecutor& executor,
              OverwriteChoice overwrite);

    /// Judges `row`, row `index` of its plan. Rows are judged in plan order.
    void judgeRow(const PreviewPlan::Row& row, qint64 index);
    /// Judges row `index` of `plan`, and with a folder row the rows after it that copy the
    /// same folder elsewhere, where taking them together gives what one row after another
    /// would: the folder is listed once and each of its files judged for every destination in
    /// turn, so that the file is read once for all of them. Returns how many rows it judged.
    qint64 judgeRows(const PreviewPlan& plan, qint64 index);

private:
    // A folder row on its way: where it copies from and to, and the names it copies in
    // place (its destination is the source folder or one of its sub-folders).
    struct FolderRow
    {
        qint64 index;
        QString folder;
        QString destination;
        QSet<QString> inPlace;
    };

    // A source folder listed whole: its sub-folders and the files of each, its own files, and
    // the identities of them all, where its rows' copies must not land.
    struct FolderListing
    {
        QStringList subFolders;
        QList<QStringList> filesOfSubFolders;
        QStringList ownFiles;
        QSet<FileIdentity> folders;
    };

    // A tree row on its way: its target (the tree's folder in the destination, ending with a
    // separator) and that folder without it; the depth of a folder it could not make, below
    // which it copies nothing (-1 for none); whether it copies anything at all.
    struct TreeRow
    {
        qint64 index;
        TargetPath target;
        QString root;
        QString destination;
        int blockedAt = -1;
        bool active = true;
    };

    void judgeFolderRow(const PreviewPlan::Row& row, qint64 index);
    qint64 judgeTreeRows(const PreviewPlan& plan, qint64 index);
    std::vector<TreeRow> treeRowsSharing(const PreviewPlan& plan, qint64 index);
    void walkTree(std::vector<TreeRow>& rows, const QString& folder, const QString& relative, int depth,
                  QList<FileIdentity>& above);
    void walkSubFolder(std::vector<TreeRow>& rows, const std::vector<TreeRow*>& here, const QString& folder,
                       const QString& relative, int depth, QList<FileIdentity>& above);
    static QString destinationOf(const TreeRow& row, const QString& relative);
    bool enterTreeFolder(TreeRow& row, const QString& source, const QString& relative, int depth);
    void judgeLink(const QString& source, const TargetPath& target, qint64 row);
    qint64 judgeFanOut(const PreviewPlan& plan, qint64 index);
    std::optional<FolderListing> listWhole(const QString& folder);
    std::vector<FolderRow> rowsSharing(const PreviewPlan& plan, qint64 index,
                                       const FolderListing& listing);
    bool liesIn(const QString& path, const QSet<FileIdentity>& folders);
    int makeDestination(const QString& folder, qint64 index);
    std::optional<QStringList> listed(const FolderRow& row, const QString& folder, RunStep step);
    void settleFolder(const QString& folder);
    QSet<QString> namesCopiedInPlace(const FolderRow& row, const QStringList& subFolders);
    bool stampPlainFiles(const QString& folder, const FolderListing& listing,
                         std::vector<std::optional<FileStamp>>& stamps);
    void judgeFiles(std::span<const FolderRow> rows, const QString& folder,
                    const QStringList& names, const std::optional<FileStamp>* stamps = nullptr);
    void countLeftBelow(const FolderRow& row, const QStringList& subFolders);

    void judgeFile(const QString& source, const TargetPath& target, qint64 row,
                   const QSet<QString>& inPlace);
    void settleSource(const QString& source);
    std::optional<FileStamp> sourceStamp(const QString& source);
    std::optional<FileStamp> readSource(const QString& source);
    void decide(Decision::Kind kind, Decision::Scope scope, qint64 row, const QString& source,
                const TargetPath& target, const CopyReason& reason = {},
                std::optional<qint64> sourceSize = {});

    DiskView& m_disk;
    RunTargets& m_targets;
    VerdictExecutor& m_executor;
    const OverwriteChoice m_overwrite;
    SameFileStamps m_stamps;
    qint64 m_nextId = 0;
    // A run of rows of one source looks at it once.
    QString m_lastSource;
    std::optional<FileStamp> m_lastSourceStamp;
    // The last source found to have no copy on its way to it: the rows of one source that
    // follow it plan no such copy.
    QString m_sourceClear;
    // The source folders whose files below the level a folder row copies are counted.
    QSet<QString> m_belowCounted;
};
