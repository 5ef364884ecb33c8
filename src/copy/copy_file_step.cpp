#include "copy_file_step.h"

#include "copy_session.h"

#include "core/file_system.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"

void CopyFileStep(CopySession& session, StatementRunner& run, const QString& source,
                  const QString& target, bool overwrite, const FileStepLines& lines)
{
    FileSystem& fs = session.fileSystem();
    bool sourcePresent = false;
    run(lines.sourceTest, [&] { sourcePresent = PathExists(fs, source); });
    if (!sourcePresent) {
        session.failures().add(source, target, QStringLiteral("the source file no longer exists"));
        return;
    }
    bool targetPresent = false;
    run(lines.existsTest, [&] { targetPresent = PathExists(fs, target); });
    if (targetPresent && !overwrite)
        return;
    // Replacing a file by itself would first destroy it.
    bool sameFile = false;
    if (targetPresent)
        run(lines.existsTest, [&] { sameFile = fs.sameFile(source, target); });
    if (sameFile) {
        session.failures().add(source, target,
                               QStringLiteral("the target is the source file itself"));
        return;
    }
    if (targetPresent) {
        run(lines.attributes, [&] { fs.setAttributesNormal(target); });
        session.letEventsRun();
    }
    // The rename that ends the copy replaces the old target in one step, so it is never
    // deleted beforehand.
    run(lines.copy, [&] { session.copyFile(source, target, targetPresent); });
}
