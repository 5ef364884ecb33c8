#pragma once

#include "copy/copy_run.h"
#include "copy/overwrite_choice.h"
#include "copy/run_record.h"
#include "copy/verdict.h"

#include <QList>
#include <QString>

#include <memory>

class FileSystem;
class PreviewPlan;

/// The window's first two choices: replace every existing target, or keep every one.
inline OverwriteChoice replacing(bool replace)
{
    return replace ? OverwriteChoice::ReplaceEvery : OverwriteChoice::KeepEvery;
}

/// A copy run driven from the test's own thread, row by row as a front end's run thread
/// drives it, so that a test can change the disk between rows. Keeps every outcome and every
/// failed step.
class TestRun
{
public:
    explicit TestRun(FileSystem& fileSystem, CopyRun::Options options = {});

    /// Judges the one row of `source` into `destination`, as the next row of the run.
    void row(const QString& source, const QString& destination);
    /// Every row of `plan`, then the finish; returns the window's closing message.
    QString runPlan(const PreviewPlan& plan);
    /// Waits for every copy and its flush; returns the window's closing message.
    QString finish();
    /// The outcomes as "SOURCE > TARGET: RESULT[: REASON]", in plan order.
    QStringList outcomes() const;

    RunRecord record{true};
    QList<StepFailure> steps;
    CopyRun run;

private:
    qint64 m_rows = 0;
};
