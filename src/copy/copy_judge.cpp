// The phases of a run, as its judge takes them:
//
// 1. Rows, in plan order. A row whose destination entry is empty or not a full path touches
//    nothing. A folder row (source and target end with a separator) goes to phase 2, any
//    other row is one file, phase 3.
// 2. A folder row makes its destination folder when it is missing (up to ten attempts, each
//    failure a failed step), and without one is not copied. It then lists its source folder's
//    sub-folders, the files of each, and the folder's own files, each listing in its turn (the
//    copies earlier rows are making into that folder first have their outcomes); every file
//    listed goes to phase 3, all of them into the one destination folder. Where the
//    destination is the source folder or one of its sub-folders, the files there are this
//    row's own sources and none of them is replaced. The files below the level the row copies
//    are counted, once per source folder.
// 3. One file, as the disk stands at its turn: the source (copies on their way to it first
//    have their outcomes); what an earlier row of this run put at the target (the same file:
//    the copy is made; another: not copied); what stands at the target, never following a
//    link, and the overwrite choice (kept, or replaced); the target that is the source itself,
//    one of the row's own sources, or a folder; the destination folder. What passes is
//    planned: its target is claimed for the source, and released again if the copy is not made.
// 4. The executor takes each verdict: the engine makes the planned copies while the judge
//    goes on (a dry run notes them in an overlay of the disk, and asks the disk what the copy
//    would meet there); before the judge reads a target or lists a folder that planned copies
//    are still on their way to, it waits for them.
// 5. The finish, the executor's: every copy has its outcome, everything written is flushed
//    to the disks, and when asked each copy is read back and compared with its source.

#include "copy_judge.h"

#include "disk_view.h"
#include "files_below.h"
#include "row_refusals.h"
#include "run_targets.h"
#include "verdict_executor.h"

#include "core/failure.h"
#include "core/path_helpers.h"

#include <cerrno>
#include <system_error>

namespace {

constexpr int kFolderAttempts = 10;

} // namespace

CopyJudge::CopyJudge(DiskView& disk, RunTargets& targets, VerdictExecutor& executor,
                     OverwriteChoice overwrite)
    : m_disk(disk)
    , m_targets(targets)
    , m_executor(executor)
    , m_overwrite(overwrite)
    , m_stamps(disk)
{}

void CopyJudge::judgeRow(const PreviewPlan::Row& row, qint64 index)
{
    const bool folderRow = isFolderRow(row);
    if (const CopyReason problem = destinationEntryProblem(row.destination);
        problem.code != ReasonCode::None)
        return decide(Decision::Kind::NotCopied,
                      folderRow ? Decision::Scope::FolderRow : Decision::Scope::Copy, index,
                      row.source, row.target, problem);
    if (folderRow)
        judgeFolderRow(row, index);
    else
        judgeFile(row.source, row.target, index, {});
}

// The rows of one file follow one another, one per destination: they share its name.
qint64 CopyJudge::judgeRows(const PreviewPlan& plan, qint64 index)
{
    const PreviewPlan::Row row = plan.row(index);
    if (isTreeRow(row))
        return judgeTreeRows(plan, index);
    if (isFolderRow(row)) {
        if (const qint64 taken = judgeFanOut(plan, index); taken > 0)
            return taken;
        judgeRow(row, index);
        return 1;
    }
    const qint64 rows = plan.destinationCount() - index % plan.destinationCount();
    judgeRow(row, index);
    for (qint64 i = 1; i < rows; ++i) {
        if (m_executor.stopped())
            return i;
        judgeRow(plan.rowLike(row, index + i), index + i);
    }
    return rows;
}

// Folder rows of one source folder into folders that are there and lie outside it, one after
// another, each list the same files and make copies where none of the others looks: taken
// together they give the same outcome. Any listing that fails, and any destination missing
// (a row makes it at its turn), leaves the rows to be judged one by one, with the failures
// in their order. Returns the rows judged, 0 when none was.
qint64 CopyJudge::judgeFanOut(const PreviewPlan& plan, qint64 index)
{
    if (index + 1 >= plan.rowCount() || plan.row(index + 1).source != plan.row(index).source)
        return 0;
    const QString folder = withoutLastSeparator(plan.row(index).source);
    const std::optional<FolderListing> listing = listWhole(folder);
    if (!listing)
        return 0;
    const std::vector<FolderRow> rows = rowsSharing(plan, index, *listing);
    if (rows.size() < 2)
        return 0;
    std::vector<std::optional<FileStamp>> stamps;
    if (!stampPlainFiles(folder, *listing, stamps))
        return 0;
    for (const FolderRow& row : rows)
        settleFolder(row.destination);
    const std::optional<FileStamp>* stamp = stamps.data();
    for (qsizetype i = 0; i < listing->subFolders.size(); ++i) {
        judgeFiles(rows, joinPath(folder, listing->subFolders[i]), listing->filesOfSubFolders[i],
                   stamp);
        stamp += listing->filesOfSubFolders[i].size();
    }
    judgeFiles(rows, folder, listing->ownFiles, stamp);
    countLeftBelow(rows.front(), listing->subFolders);
    return qint64(rows.size());
}

std::optional<CopyJudge::FolderListing> CopyJudge::listWhole(const QString& folder)
{
    FolderListing listing;
    try {
        settleFolder(folder);
        listing.subFolders = m_disk.subFolders(folder);
        for (const QString& subFolder : std::as_const(listing.subFolders)) {
            const QString path = joinPath(folder, subFolder);
            settleFolder(path);
            listing.filesOfSubFolders.append(m_disk.filesIn(path));
            if (const std::optional<FileIdentity> identity = m_disk.identity(path, true))
                listing.folders.insert(*identity);
        }
        listing.ownFiles = m_disk.filesIn(folder);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = m_disk.identity(folder, true);
    if (!identity)
        return std::nullopt;
    listing.folders.insert(*identity);
    return listing;
}

// The listed files' stamps, in the order they are judged; false when one is anything but a
// file. A link may lead, through any of its hops, to where a row of the group copies: read
// one row after another, it would meet the earlier rows' copies there.
bool CopyJudge::stampPlainFiles(const QString& folder, const FolderListing& listing,
                                std::vector<std::optional<FileStamp>>& stamps)
{
    const auto stampAll = [&](const QString& path, const QStringList& names) {
        for (const QString& name : names) {
            stamps.push_back(m_disk.stamp(joinPath(path, name), false));
            if (stamps.back() && !stamps.back()->regular)
                return false;
        }
        return true;
    };
    for (qsizetype i = 0; i < listing.subFolders.size(); ++i) {
        if (!stampAll(joinPath(folder, listing.subFolders[i]), listing.filesOfSubFolders[i]))
            return false;
    }
    return stampAll(folder, listing.ownFiles);
}

// The rows from `index` on that copy the listed folder into distinct folders that are there
// and lie outside it, up to the first that does not.
std::vector<CopyJudge::FolderRow> CopyJudge::rowsSharing(const PreviewPlan& plan, qint64 index,
                                                         const FolderListing& listing)
{
    const QString source = plan.row(index).source;
    std::vector<FolderRow> rows;
    QSet<FileIdentity> destinations;
    for (qint64 i = index; i < plan.rowCount(); ++i) {
        const PreviewPlan::Row row = plan.row(i);
        if (row.source != source || !isFolderRow(row)
            || destinationEntryProblem(row.destination).code != ReasonCode::None)
            break;
        const QString destination = withoutLastSeparator(row.target.path());
        const std::optional<FileStamp> found = m_disk.stamp(destination, true);
        if (!found || !found->folder || destinations.contains(found->identity)
            || liesIn(destination, listing.folders))
            break;
        destinations.insert(found->identity);
        rows.push_back({i, withoutLastSeparator(source), destination, {}});
    }
    return rows;
}

// By identity, so that a link or a second mount of the folder is seen through.
bool CopyJudge::liesIn(const QString& path, const QSet<FileIdentity>& folders)
{
    for (QString at = path;; at = parentFolder(at)) {
        const std::optional<FileIdentity> identity = m_disk.identity(at, true);
        if (identity && folders.contains(*identity))
            return true;
        if (parentFolder(at) == at)
            return false;
    }
}

void CopyJudge::judgeFolderRow(const PreviewPlan::Row& row, qint64 index)
{
    FolderRow folderRow{
        index, withoutLastSeparator(row.source), withoutLastSeparator(row.target.path()), {}};
    if (const int error = makeDestination(folderRow.destination, index); error != 0) {
        decide(Decision::Kind::NotCopied, Decision::Scope::FolderRow, index, row.source, row.target,
               whyNoRowFolder(m_disk.isFolder(parentFolder(folderRow.destination)), error));
        m_executor.stepFailed({RunStep::NoFolder, index, folderRow.destination, {}});
        return;
    }
    const std::optional<QStringList> subFolders =
        listed(folderRow, folderRow.folder, RunStep::ListFolder);
    if (!subFolders)
        return;
    settleFolder(folderRow.destination);
    folderRow.inPlace = namesCopiedInPlace(folderRow, *subFolders);
    for (const QString& subFolder : *subFolders) {
        const QString folder = joinPath(folderRow.folder, subFolder);
        if (const std::optional<QStringList> names =
                listed(folderRow, folder, RunStep::ListSubFolder))
            judgeFiles({&folderRow, 1}, folder, *names);
    }
    if (const std::optional<QStringList> names =
            listed(folderRow, folderRow.folder, RunStep::ListOwnFiles))
        judgeFiles({&folderRow, 1}, folderRow.folder, *names);
    countLeftBelow(folderRow, *subFolders);
}

// What the run knew of the folder's path is looked at afresh after each attempt. Returns 0
// once the folder is there, else the error of the last attempt to make it.
int CopyJudge::makeDestination(const QString& folder, qint64 index)
{
    int error = 0;
    for (int attempts = 0; attempts < kFolderAttempts && !m_disk.isFolder(folder); ++attempts) {
        m_targets.looks.forget(folder);
        try {
            m_disk.createFolder(folder);
        } catch (const std::system_error& failure) {
            error = failure.code().value();
            m_executor.stepFailed({RunStep::MakeFolder, index, folder, describeFailure(failure)});
        } catch (const std::exception& failure) {
            error = EIO;
            m_executor.stepFailed({RunStep::MakeFolder, index, folder, describeFailure(failure)});
        }
    }
    return m_disk.isFolder(folder) ? 0 : (error != 0 ? error : ENOENT);
}

// A folder that cannot be listed is a failed step, and the copies it would have given are
// not made.
std::optional<QStringList> CopyJudge::listed(const FolderRow& row, const QString& folder,
                                             RunStep step)
{
    settleFolder(folder);
    try {
        return step == RunStep::ListFolder ? m_disk.subFolders(folder) : m_disk.filesIn(folder);
    } catch (const std::system_error& failure) {
        decide(Decision::Kind::NotCopied, Decision::Scope::Listing, row.index, folder,
               TargetPath{row.destination, {}}, whySourceFolderUnlisted(failure.code().value()));
        m_executor.stepFailed({step, row.index, folder, describeFailure(failure)});
    }
    return std::nullopt;
}

// Earlier rows' copies into a folder are there by its turn, as in a run of one row after
// another.
void CopyJudge::settleFolder(const QString& folder)
{
    if (!m_executor.copiesUnderWay())
        return;
    if (const std::optional<qint32> number = m_targets.looks.folderNumber(folder))
        m_executor.settleCopiesInto(*number);
}

QSet<QString> CopyJudge::namesCopiedInPlace(const FolderRow& row, const QStringList& subFolders)
{
    const std::optional<FileIdentity> destination = m_disk.identity(row.destination, true);
    if (!destination)
        return {};
    QStringList folders{row.folder};
    for (const QString& subFolder : subFolders)
        folders.append(joinPath(row.folder, subFolder));
    for (const QString& folder : folders) {
        if (m_disk.identity(folder, true) != destination)
            continue;
        try {
            const QStringList names = m_disk.filesIn(folder);
            return QSet<QString>(names.cbegin(), names.cend());
        } catch (const std::system_error&) {
            return {};
        }
    }
    return {};
}

// Each file for every row in turn, so that the copies of one file come one after another.
// `stamps`, when given, holds each file's stamp as read already.
void CopyJudge::judgeFiles(std::span<const FolderRow> rows, const QString& folder,
                           const QStringList& names, const std::optional<FileStamp>* stamps)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (m_executor.stopped())
            return;
        const QString source = joinPath(folder, names[i]);
        if (stamps) {
            m_lastSource = source;
            m_lastSourceStamp = stamps[i];
        }
        for (const FolderRow& row : rows)
            judgeFile(source, targetIn(row.destination, FileNameFromPath(source)), row.index,
                      row.inPlace);
    }
}

void CopyJudge::countLeftBelow(const FolderRow& row, const QStringList& subFolders)
{
    if (m_belowCounted.contains(row.folder))
        return;
    m_belowCounted.insert(row.folder);
    m_executor.leftBelow(row.folder,
                         countFilesBelow(m_disk, row.folder, subFolders,
                                         [this](const QString& folder) { settleFolder(folder); }));
}

void CopyJudge::judgeFile(const QString& source, const TargetPath& target, qint64 row,
                          const QSet<QString>& inPlace)
{
    using Kind = Decision::Kind;
    constexpr auto copy = Decision::Scope::Copy;
    settleSource(source);
    const std::optional<FileStamp> sourceFile = sourceStamp(source);
    if (!sourceFile)
        return decide(Kind::NotCopied, copy, row, source, target, m_disk.whyNoSource(source));
    const auto decideFile = [&](Kind kind, const CopyReason& reason = {}) {
        decide(kind, copy, row, source, target, reason, sourceFile->size);
    };
    const RunTarget key = m_targets.looks.targetOf(target, source);
    // Whether an earlier row's copy here was made is known only once it has its outcome.
    if (m_executor.copiesUnderWay())
        m_executor.settleCopiesAt(key);
    if (const std::optional<FileIdentity> earlier = m_targets.claims.sourceAt(key)) {
        if (*earlier == sourceFile->identity)
            return decideFile(Kind::MadeEarlier);
        return decideFile(Kind::NotCopied, otherFileCopiedHere());
    }
    // What stands at the target's name is looked at, not what a link there leads to.
    const std::optional<FileStamp> standing = m_targets.looks.standingAt(key, target);
    if (standing) {
        if (const std::optional<CopyReason> why = whyKeepStanding(
                m_overwrite, m_stamps, source, *sourceFile, target.path(), *standing))
            return decideFile(Kind::Kept, *why);
        if (standing->identity == sourceFile->identity)
            return decideFile(Kind::NotCopied, targetIsTheSource());
        if (inPlace.contains(target.name))
            return decideFile(Kind::NotCopied, targetIsARowSource());
        if (standing->folder)
            return decideFile(Kind::NotCopied, folderInTheWay());
    }
    // A folder missing at this row's turn stays missing for it, whatever a later row makes.
    if (!m_targets.looks.folderOf(key))
        return decideFile(Kind::NotCopied, whyNoTargetFolder(m_disk.lookError(target.folder())));
    // The copy replaces the old target in one step once it is complete, so the old one is
    // never deleted beforehand, nor changed: a read-only one is replaced as it stands.
    const qint64 id = m_nextId++;
    m_targets.claims.claim(key, sourceFile->identity, source, id);
    if (source != m_sourceClear)
        m_sourceClear.clear();
    m_executor.planned({id, row, source, *sourceFile, target, key, standing.has_value()});
}

// A row reads its source as the earlier rows left it.
void CopyJudge::settleSource(const QString& source)
{
    if (!m_executor.copiesUnderWay() || source == m_sourceClear)
        return;
    m_executor.settleCopiesAt(m_targets.looks.targetAtPath(source));
    m_sourceClear = source;
}

std::optional<FileStamp> CopyJudge::sourceStamp(const QString& source)
{
    if (source != m_lastSource || !m_lastSourceStamp) {
        m_lastSource = source;
        m_lastSourceStamp = readSource(source);
    }
    return m_lastSourceStamp;
}

// A link is followed once every copy on its way has its outcome: a copy may replace any of
// its hops, and the link must read what the earlier rows left there, as a path does.
std::optional<FileStamp> CopyJudge::readSource(const QString& source)
{
    const std::optional<FileStamp> own = m_disk.stamp(source, false);
    if (!own || own->regular || own->folder)
        return own;
    if (m_executor.copiesUnderWay())
        m_executor.settleEveryCopy();
    return m_disk.stamp(source, true);
}

void CopyJudge::decide(Decision::Kind kind, Decision::Scope scope, qint64 row,
                       const QString& source, const TargetPath& target, const CopyReason& reason,
                       std::optional<qint64> sourceSize)
{
    m_executor.decided({kind, scope, m_nextId++, row, source, target, reason, sourceSize});
}
