#pragma once

#include "overwrite_choice.h"

#include "core/target_path.h"

#include <QString>

#include <functional>

class CopySession;
class StatementRunner;

/// The line numbers a procedure's error report shows for the parts of one file's copy.
struct FileStepLines
{
    int sourceTest;
    int existsTest;
    int copy;
};

/// Judges the copy of `source` to `target` under the overwrite rule, reporting through
/// `run`, and hands it to the session. A missing source leaves the target alone and is
/// recorded as not copied. A target written earlier in this run is never replaced: by the
/// same file the row counts as carried out, by another it is recorded as not copied.
/// Whatever stands at the target (a link too, never followed) is kept under
/// OverwriteChoice::KeepEvery, and under ReplaceDiffering when it has the source's size and
/// modification time (then the source is not opened); otherwise it is replaced by a
/// complete copy, read-only or not, and nothing else about it is ever changed. A target that
/// is the source file itself, or that `isRowSource` names as another file this row copies,
/// is never touched and is recorded as not copied.
void CopyFileStep(CopySession& session, StatementRunner& run, const QString& source,
                  const TargetPath& target, OverwriteChoice overwrite, const FileStepLines& lines,
                  const std::function<bool(const TargetPath& target)>& isRowSource = {});
