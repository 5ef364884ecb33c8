#include "copy_file_step.h"

#include "copy_session.h"
#include "row_refusals.h"

#include "core/file_system.h"
#include "core/statement_runner.h"

#include <QScopeGuard>

void CopyFileStep(CopySession& session, StatementRunner& run, const QString& source,
                  const TargetPath& target, OverwriteChoice overwrite, const FileStepLines& lines,
                  const std::function<bool(const TargetPath& target)>& isRowSource)
{
    FileSystem& fs = session.fileSystem();
    bool handedOver = false;
    const auto countIfNotHandedOver = qScopeGuard([&] {
        if (!handedOver)
            session.countDone(source);
    });
    session.waitForCopiesInto(source);
    std::optional<FileStamp> sourceFile;
    run(lines.sourceTest, [&] { sourceFile = session.sourceStamp(source); });
    if (!sourceFile) {
        session.notCopied(source, target.path(), whyNoSource(fs, source));
        return;
    }
    const RunTarget key = session.runTarget(target, source);
    switch (session.earlierCopyAt(key, sourceFile->identity)) {
    case CopySession::Earlier::SameSource:
        session.made(source, target.path());
        return;
    case CopySession::Earlier::OtherSource:
        session.notCopied(source, target.path(), otherFileCopiedHere());
        return;
    case CopySession::Earlier::Nothing:
        break;
    }
    // What stands at the target's name is looked at, not what a link there leads to.
    std::optional<FileStamp> standing;
    run(lines.existsTest, [&] { standing = session.standingAt(key, target); });
    if (standing) {
        if (const std::optional<QString> why = whyKeepStanding(overwrite, session.stamps(), source,
                                                               *sourceFile, target.path(), *standing)) {
            session.kept(source, target.path(), *why);
            return;
        }
    }
    if (standing && standing->identity == sourceFile->identity) {
        session.notCopied(source, target.path(), targetIsTheSource());
        return;
    }
    if (standing && isRowSource && isRowSource(target)) {
        session.notCopied(source, target.path(), targetIsARowSource());
        return;
    }
    // A folder missing at this row's turn stays missing for it, whatever a later row makes.
    if (!session.folderExistsFor(key)) {
        session.notCopied(source, target.path(), whyNoTargetFolder());
        return;
    }
    // The copy replaces the old target in one step once it is complete, so the old one is
    // never deleted beforehand, nor changed: a read-only one is replaced as it stands. What
    // turns up at the name after it was looked at is kept.
    if (standing)
        session.keepWindowAlive();
    run(lines.copy, [&] {
        session.copy(source, sourceFile->identity, target, key, standing.has_value());
        handedOver = true;
    });
}
