#pragma once

#include "copy_failures.h"
#include "destination_looks.h"
#include "run_claims.h"
#include "run_sizes.h"
#include "same_file_stamps.h"
#include "engine/transfer_engine.h"

#include "core/copy_files.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Dialogs;
class FileSystem;
class PreviewPlan;

/// What the steps of one copy run share on the window's thread: the file system, the boxes
/// for error reports, the way to let events run, the copies not made, and the engine that
/// moves the bytes. The steps judge each copy in row order and hand it over; the engine
/// makes it while they go on.
class CopySession
{
public:
    /// How the run lets the window live: `letEventsRun` runs pending events at once,
    /// `waitBriefly` runs them while waiting a moment (a screen refresh or so) for more.
    /// `showProgress` is called, at most about once a screen refresh, to bring the bar up to
    /// date with progress().
    struct Window
    {
        std::function<void()> letEventsRun;
        std::function<void()> waitBriefly;
        std::function<void()> showProgress;
        /// A folder row whose folder cannot be made is told in boxes (an error report per
        /// attempt and a message) as well as among the copies not made.
        bool boxesForFolderRows = true;
    };

    /// What became of one copy, for a caller that reports each one.
    struct Report
    {
        /// Damaged: written, and it stands, but the disk reported an error when the run was
        /// flushed, or it read back other than its source.
        enum class Result { Copied, Kept, NotCopied, Damaged };
        QString source;
        QString target;
        Result result;
        /// Why a copy was not made or is damaged, or was kept when its target looks like its
        /// source.
        QString reason;
        /// The copy was reported made before; the finish found it wanting, and this outcome
        /// takes the place of that one.
        bool undoesMade = false;
    };
    using Reporter = std::function<void(const Report&)>;

    /// How far the run is.
    struct Progress
    {
        /// Work (bytes and a weight per copy, see RunSizes) done and in all.
        qint64 workDone;
        qint64 workTotal;
        qint64 bytesDone;
        qint64 bytesTotal;
        /// The name of the file being copied now; "" when none is.
        QString currentName;
        /// The copies are made and being written out to the disks.
        bool flushing;
        /// Once written out, the copies are read back and compared with their sources.
        bool verifying;
        qint64 elapsedMs;
        /// While verifying: the bytes of the copies read back so far, and of all to read back.
        qint64 bytesChecked = 0;
        qint64 bytesToCheck = 0;
    };

    CopySession(FileSystem& fileSystem, Dialogs& dialogs, Window window,
                TransferEngine::Limits limits = {});
    /// Stops the engine: copies under way are removed.
    ~CopySession();

    FileSystem& fileSystem() { return m_fileSystem; }
    Dialogs& dialogs() { return m_dialogs; }
    const CopyFailures& failures() const { return m_failures; }
    CopyFailures& failures() { return m_failures; }
    /// Has every copy's outcome told to `reporter` as well, as it becomes known.
    void reportEachCopy(Reporter reporter) { m_reporter = std::move(reporter); }
    /// Has every copy read back from its disk once the run is flushed and compared with its
    /// source. Call before the first copy is handed over.
    void verifyCopies();

    /// Records that the copy of `source` to `target` is not made, and why.
    void notCopied(const QString& source, const QString& target, const QString& reason);
    /// Records that the target is left as it is, as the overwrite option asks; `reason`
    /// says why where the option alone does not.
    void kept(const QString& source, const QString& target, const QString& reason = {});
    /// Records that the copy is made, by the engine or by an earlier row of the run.
    void made(const QString& source, const QString& target);
    void letEventsRun() { m_window.letEventsRun(); }
    bool boxesForFolderRows() const { return m_window.boxesForFolderRows; }
    /// Lets events run when a screen refresh has passed since they last did, so that long
    /// stretches of quick steps keep the window alive without slowing them down.
    void keepWindowAlive();
    /// Copies made so far, less those the finish found wanting.
    qint64 copiesMade() const { return m_copiesMade; }
    /// Measures what the run of `plan` has to copy, for progress().
    void measure(const PreviewPlan& plan);
    Progress progress() const;
    /// Counts a copy of `source` done that is not handed over (kept, refused, ...).
    void countDone(const QString& source);
    /// Counts done the copies of a folder row that will not be made.
    void countFolderDone(const QString& folder);

    /// The file at `source`, std::nullopt when there is none. Asked again for every row but a
    /// run of rows of one source, which share one look.
    std::optional<FileStamp> sourceStamp(const QString& source);

    /// `target` as the run keeps it, for the calls below about the same copy of `source`.
    RunTarget runTarget(const TargetPath& target, const QString& source)
    {
        return m_looks.targetOf(target, source);
    }

    /// What stands at `target` (kept as `key`), never following a link; std::nullopt when
    /// nothing does. A name that was not in its folder when the run first looked there is
    /// taken to be free still; the copy finds out otherwise when it is put under its name.
    std::optional<FileStamp> standingAt(const RunTarget& key, const TargetPath& target)
    {
        return m_looks.standingAt(key, target);
    }

    /// Tells targets that look like copies of their sources, for the run's file steps.
    SameFileStamps& stamps() { return m_stamps; }

    /// What an earlier row of this run already did at the target `key`, for a copy of the
    /// file `sourceFile`.
    enum class Earlier { Nothing, SameSource, OtherSource };
    Earlier earlierCopyAt(const RunTarget& key, const FileIdentity& sourceFile);

    /// Hands over the copy of `source` to `target` (kept as `key`): an existing target is
    /// replaced when `replace`, otherwise nothing is. Copies of one source handed over one
    /// after another are made from one read.
    void copy(const QString& source, const FileIdentity& sourceIdentity, const TargetPath& target,
              const RunTarget& key, bool replace);

    /// Waits, letting events run, until the copies handed over into `path` have their
    /// outcomes, so that a later row may read what an earlier one wrote.
    void waitForCopiesInto(const QString& path);
    /// The same for every copy into the folder `folder`, before a later row lists it.
    void waitForCopiesIntoFolder(const QString& folder);

    /// True when the folder the target `key` goes into exists as the run sees it now.
    bool folderExistsFor(const RunTarget& key) const { return m_looks.folderOf(key).has_value(); }
    /// Creates one folder for a folder row; throws std::system_error when it cannot. What
    /// the run knew of that path is looked at afresh from then on.
    void createFolder(const QString& folder);

    /// Waits, letting events run, until every copy handed over has its outcome, then until
    /// what the run wrote is on the disks (and, when verifying, read back).
    void finish();
    /// Starts nothing new; copies under way are removed.
    void stop();
    bool stopped() const { return m_stopped; }
    /// Stops, and returns once the copies under way are removed, for a program about to end.
    void abandon();

private:
    struct Record
    {
        QString source;
        TargetPath target;
        RunTarget key;
        qint64 bytes = 0;
    };

    void settle(const TransferOutcome& outcome);
    void reportWanting(const QList<TransferOutcome>& wanting);
    void showProgress();
    void queuePending();
    void handOver();
    void collectOutcomes();
    /// Waits, letting events run, until `done`; the engine wakes the wait once at most
    /// `wakeAtCopies` copies are in flight (never for -1), the window's own pace at the latest.
    void waitUntil(const std::function<bool()>& done, int wakeAtCopies = 0);

    FileSystem& m_fileSystem;
    Dialogs& m_dialogs;
    Window m_window;
    CopyFailures m_failures;
    Reporter m_reporter;
    std::unique_ptr<TransferEngine> m_engine;
    DestinationLooks m_looks;
    SameFileStamps m_stamps;
    RunClaims m_claims;
    QMap<qint64, Record> m_records; // handed over, no outcome yet, oldest first
    QHash<RunTarget, qint64> m_copiesInto; // copies handed over, no outcome yet
    QHash<FileIdentity, qint64> m_copiesIntoFolder;
    TransferJob m_pending;
    // Jobs complete and not yet handed to the engine, and their copies.
    QList<TransferJob> m_ready;
    qsizetype m_readyCopies = 0;
    // The last source found to have no copy on its way to it: the rows of one source that
    // follow it make no such copy.
    QString m_sourceClear;
    QString m_lastSource;
    std::optional<FileStamp> m_lastSourceStamp;
    QElapsedTimer m_sinceEvents;
    QElapsedTimer m_started;
    RunSizes m_sizes;
    qint64 m_workDone = 0;
    qint64 m_bytesDone = 0;
    bool m_flushing = false;
    bool m_verifying = false;
    bool m_stopped = false;
    qint64 m_nextId = 0;
    qint64 m_copiesMade = 0;
};
