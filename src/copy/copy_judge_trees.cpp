// Tree rows: a folder copied into each destination as a folder of its own name, with every
// sub-folder at every depth. The tree is walked once, folder by folder before the folders
// in them (files, then links, then sub-folders, each in listing order); each file is judged
// as a file row's is, for every destination in turn, so that it is read once for them all.

#include "copy_judge.h"

#include "disk_view.h"
#include "row_refusals.h"
#include "run_targets.h"
#include "verdict_executor.h"

#include "core/path_helpers.h"

#include <cerrno>
#include <system_error>

namespace {

CopyReason folderIntoItself()
{
    return {ReasonCode::FolderIntoItself, QStringLiteral("the folder would be copied into itself")};
}

CopyReason folderSeenAbove()
{
    return {ReasonCode::FolderSeenAbove,
            QStringLiteral("the folder is a second mount of a folder above it, copied already")};
}

// True when `path` is `folder` or lies below it, as their texts say.
bool isWithin(const QString& path, const QString& folder)
{
    const QChar separator = PathStyle::native().separator;
    return path == folder || path.startsWith(folder.endsWith(separator) ? folder : folder + separator);
}

} // namespace

// Consecutive tree rows of one source go together where none of their folders lies in the
// tree or in another's: no row's copies then land where another looks. Otherwise each row
// is walked alone, in its turn.
qint64 CopyJudge::judgeTreeRows(const PreviewPlan& plan, qint64 index)
{
    std::vector<TreeRow> rows = treeRowsSharing(plan, index);
    const QString source = plan.row(index).source;
    const QString folder = treeFolderOf(source);
    // Nothing is made for a tree that is not there.
    if (!m_disk.isFolder(folder)) {
        const int error = m_disk.lookError(folder);
        const CopyReason why = whySourceFolderUnlisted(error == 0 ? ENOTDIR : error);
        for (const TreeRow& row : rows)
            decide(Decision::Kind::NotCopied, Decision::Scope::FolderRow, row.index, source, row.target, why);
        return qint64(rows.size());
    }
    for (TreeRow& row : rows) {
        if (const CopyReason problem = destinationEntryProblem(row.destination); !problem.text.isEmpty()) {
            decide(Decision::Kind::NotCopied, Decision::Scope::FolderRow, row.index, source, row.target, problem);
            row.active = false;
            continue;
        }
        // The destination is there before a tree goes into it, as cp -r wants it.
        if (!m_disk.isFolder(parentFolder(row.root))) {
            decide(Decision::Kind::NotCopied, Decision::Scope::FolderRow, row.index, source, row.target,
                   whyNoTargetFolder(m_disk.lookError(parentFolder(row.root))));
            row.active = false;
        }
    }
    QList<FileIdentity> above;
    walkTree(rows, folder, QString(), 0, above);
    return qint64(rows.size());
}

std::vector<CopyJudge::TreeRow> CopyJudge::treeRowsSharing(const PreviewPlan& plan, qint64 index)
{
    const PreviewPlan::Row first = plan.row(index);
    const QString folder = treeFolderOf(first.source);
    std::vector<TreeRow> rows;
    for (qint64 i = index; i < plan.rowCount(); ++i) {
        const PreviewPlan::Row row = plan.row(i);
        if (row.source != first.source)
            break;
        const QString root = withoutLastSeparator(row.target.path());
        const bool apart = !isWithin(root, folder) && !isWithin(folder, root)
                           && std::none_of(rows.cbegin(), rows.cend(), [&](const TreeRow& other) {
                                  return isWithin(root, other.root) || isWithin(other.root, root);
                              });
        if (!rows.empty() && !apart)
            break;
        rows.push_back({i, row.target, root, row.destination, -1, true});
        if (!apart)
            break;
    }
    return rows;
}

// `above`: the folders from the tree's top down to this one's parent, by identity, so that a
// folder mounted again below itself is not walked without end.
void CopyJudge::walkTree(std::vector<TreeRow>& rows, const QString& folder, const QString& relative,
                         int depth, QList<FileIdentity>& above)
{
    std::vector<TreeRow*> here;
    for (TreeRow& row : rows) {
        if (row.blockedAt >= depth)
            row.blockedAt = -1; // a folder beside the one it could not make
        if (row.active && row.blockedAt < 0 && enterTreeFolder(row, folder, relative, depth))
            here.push_back(&row);
    }
    if (here.empty() || m_executor.stopped())
        return;
    settleFolder(folder);
    TreeEntries entries;
    try {
        entries = m_disk.treeEntries(folder);
    } catch (const std::system_error& failure) {
        for (const TreeRow* row : here)
            decide(Decision::Kind::NotCopied, Decision::Scope::Listing, row->index, folder,
                   TargetPath{destinationOf(*row, relative), {}}, whySourceFolderUnlisted(failure.code().value()));
        return;
    }
    for (const QString& name : std::as_const(entries.files)) {
        if (m_executor.stopped())
            return;
        const QString source = joinPath(folder, name);
        for (const TreeRow* row : here)
            judgeFile(source, targetIn(destinationOf(*row, relative), name), row->index, {});
    }
    for (const QString& name : std::as_const(entries.links)) {
        const QString source = joinPath(folder, name);
        for (const TreeRow* row : here)
            judgeLink(source, targetIn(destinationOf(*row, relative), name), row->index);
    }
    if (const std::optional<FileIdentity> identity = m_disk.identity(folder, false))
        above.append(*identity);
    for (const QString& name : std::as_const(entries.folders))
        walkSubFolder(rows, here, joinPath(folder, name), relative.isEmpty() ? name : joinPath(relative, name),
                      depth + 1, above);
    if (!above.isEmpty())
        above.removeLast();
}

void CopyJudge::walkSubFolder(std::vector<TreeRow>& rows, const std::vector<TreeRow*>& here,
                              const QString& folder, const QString& relative, int depth,
                              QList<FileIdentity>& above)
{
    const std::optional<FileIdentity> identity = m_disk.identity(folder, false);
    const bool seenAbove = identity && above.contains(*identity);
    // A row's own folder inside the tree is the copy being made, not a part of the tree.
    const bool intoItself = std::any_of(here.cbegin(), here.cend(), [&](const TreeRow* row) {
        return identity && m_disk.identity(row->root, false) == identity;
    });
    if (seenAbove || intoItself) {
        for (const TreeRow* row : here)
            decide(Decision::Kind::NotCopied, Decision::Scope::Listing, row->index, folder,
                   TargetPath{destinationOf(*row, relative), {}}, intoItself ? folderIntoItself() : folderSeenAbove());
        return;
    }
    walkTree(rows, folder, relative, depth, above);
}

QString CopyJudge::destinationOf(const TreeRow& row, const QString& relative)
{
    return relative.isEmpty() ? row.root : joinPath(row.root, relative);
}

// The folder of this depth in the row's destination, made when it is not there. One that
// cannot be made keeps the row out of everything below it.
bool CopyJudge::enterTreeFolder(TreeRow& row, const QString& source, const QString& relative, int depth)
{
    const QString destination = destinationOf(row, relative);
    if (m_disk.isFolder(destination))
        return true;
    m_targets.looks.forget(destination);
    try {
        m_disk.createFolder(destination);
    } catch (const std::system_error& failure) {
        decide(Decision::Kind::NotCopied, Decision::Scope::Listing, row.index, source, TargetPath{destination, {}},
               whyNoTargetFolder(failure.code().value() == EEXIST ? ENOTDIR : failure.code().value()));
        row.blockedAt = depth;
        if (depth == 0)
            row.active = false;
        return false;
    }
    if (const std::optional<FileStamp> stamp = m_disk.stamp(source, false))
        m_executor.folderMade(destination, *stamp);
    return true;
}

// A link is made again as a link, whatever it leads to, and never followed. Its target is
// claimed for the link itself, as a copy's is for its source.
void CopyJudge::judgeLink(const QString& source, const TargetPath& target, qint64 row)
{
    using Kind = Decision::Kind;
    constexpr auto copy = Decision::Scope::Copy;
    const std::optional<FileStamp> link = m_disk.stamp(source, false);
    if (!link)
        return decide(Kind::NotCopied, copy, row, source, target, m_disk.whyNoSource(source));
    const RunTarget key = m_targets.looks.targetOf(target, source);
    if (m_executor.copiesUnderWay())
        m_executor.settleCopiesAt(key);
    if (const std::optional<FileIdentity> earlier = m_targets.claims.sourceAt(key)) {
        if (*earlier == link->identity)
            return decide(Kind::MadeEarlier, copy, row, source, target);
        return decide(Kind::NotCopied, copy, row, source, target, otherFileCopiedHere());
    }
    const std::optional<FileStamp> standing = m_targets.looks.standingAt(key, target);
    if (standing && standing->folder)
        return decide(Kind::NotCopied, copy, row, source, target, folderInTheWay());
    if (standing && m_overwrite == OverwriteChoice::KeepEvery)
        return decide(Kind::Kept, copy, row, source, target);
    if (standing && standing->identity == link->identity)
        return decide(Kind::NotCopied, copy, row, source, target, targetIsTheSource());
    const qint64 id = m_nextId++;
    m_targets.claims.claim(key, link->identity, source, id);
    m_executor.linkPlanned({id, row, source, target, key, standing.has_value()});
}
