#pragma once

#include <QString>

class CopySession;
class StatementRunner;

/// The line numbers a procedure's error report shows for the parts of one file's copy.
struct FileStepLines
{
    int sourceTest;
    int existsTest;
    int attributes;
    int copy;
};

/// Copies `source` to `target` under the overwrite rule, reporting through `run`. A missing
/// source leaves the target alone and is recorded as not copied. An existing target is
/// kept when `overwrite` is false; otherwise it is made writable (a failure is reported at
/// `lines.attributes` and the copy still goes ahead) and replaced by a complete copy. A
/// target that is the source file itself is never touched and is recorded as not copied.
void CopyFileStep(CopySession& session, StatementRunner& run, const QString& source,
                  const QString& target, bool overwrite, const FileStepLines& lines);
