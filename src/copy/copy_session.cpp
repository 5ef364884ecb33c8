#include "copy_session.h"

#include "core/event_wait.h"
#include "core/file_system.h"

#include <QCoreApplication>
#include <QSet>

#include <chrono>
#include <thread>

namespace {

// A wait that the copies in flight do not end.
constexpr int kNoJobWake = -1;
// The most copies of one source handed over as one job (read once for all of them): a job
// holds every folder of its copies open until it is done.
constexpr qsizetype kTargetsPerJob = 32;
// Jobs go to the engine a few at a time, so that its reader wakes once for them all.
constexpr qsizetype kCopiesPerHandOver = 64;

// A waiting event loop of the program's main thread returns at the next event.
void wakeEventLoop()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [] {}, Qt::QueuedConnection);
}

} // namespace

CopySession::CopySession(FileSystem& fileSystem, Dialogs& dialogs, Window window,
                         TransferEngine::Limits limits)
    : m_fileSystem(fileSystem)
    , m_dialogs(dialogs)
    , m_window(std::move(window))
    , m_engine(std::make_unique<TransferEngine>(fileSystem, limits, wakeEventLoop))
    , m_looks(fileSystem)
    , m_stamps(fileSystem)
{
    m_sinceEvents.start();
    m_started.start();
}

CopySession::~CopySession() = default;

void CopySession::keepWindowAlive()
{
    if (m_sinceEvents.elapsed() < kEventIntervalMs)
        return;
    handOver();
    collectOutcomes();
    showProgress();
    m_window.letEventsRun();
    m_sinceEvents.restart();
}

void CopySession::measure(const PreviewPlan& plan)
{
    m_sizes = RunSizes(m_fileSystem, plan, [this] { keepWindowAlive(); });
}

CopySession::Progress CopySession::progress() const
{
    const qint64 inProgress = m_engine->bytesInProgress();
    const QString current =
        m_records.isEmpty() ? QString() : m_records.first().target.name;
    return {m_workDone + inProgress,   m_sizes.totalWork(), m_bytesDone + inProgress, m_sizes.totalBytes(),
            current,                   m_flushing,          m_verifying,              m_started.elapsed(),
            m_engine->bytesReadBack(), m_engine->bytesToReadBack()};
}

void CopySession::verifyCopies()
{
    m_verifying = true;
    m_engine->verifyCopies();
}

void CopySession::countDone(const QString& source)
{
    m_workDone += m_sizes.workOf(source);
    m_bytesDone += m_sizes.sizeOf(source);
}

void CopySession::countFolderDone(const QString& folder)
{
    m_workDone += m_sizes.workOfFolder(folder);
}

void CopySession::notCopied(const QString& source, const QString& target, const QString& reason)
{
    m_failures.add(source, target, reason);
    if (m_reporter)
        m_reporter({source, target, Report::Result::NotCopied, reason});
}

void CopySession::kept(const QString& source, const QString& target, const QString& reason)
{
    if (m_reporter)
        m_reporter({source, target, Report::Result::Kept, reason});
}

void CopySession::made(const QString& source, const QString& target)
{
    if (m_reporter)
        m_reporter({source, target, Report::Result::Copied, QString()});
}

std::optional<FileStamp> CopySession::sourceStamp(const QString& source)
{
    if (source != m_lastSource || !m_lastSourceStamp) {
        m_lastSource = source;
        m_lastSourceStamp = m_fileSystem.stamp(source, true);
    }
    return m_lastSourceStamp;
}

CopySession::Earlier CopySession::earlierCopyAt(const RunTarget& key, const FileIdentity& sourceFile)
{
    // Whether an earlier row's copy here was made is known only once it has its outcome.
    if (m_copiesInto.contains(key)) {
        handOver();
        waitUntil([&] { return !m_copiesInto.contains(key); });
    }
    const std::optional<FileIdentity> earlier = m_claims.sourceAt(key);
    if (!earlier)
        return Earlier::Nothing;
    return *earlier == sourceFile ? Earlier::SameSource : Earlier::OtherSource;
}

void CopySession::copy(const QString& source, const FileIdentity& sourceIdentity,
                       const TargetPath& target, const RunTarget& key, bool replace)
{
    const qint64 id = m_nextId++;
    m_claims.claim(key, sourceIdentity, source, id);
    m_records.insert(id, {source, target, key, m_sizes.sizeOf(source)});
    ++m_copiesInto[key];
    ++m_copiesIntoFolder[m_looks.folderOf(key).value_or(FileIdentity{})];
    if (source != m_sourceClear)
        m_sourceClear.clear();
    if (!m_pending.targets.isEmpty() && m_pending.source != source)
        queuePending();
    m_pending.source = source;
    m_pending.targets.append({m_looks.folderPathOf(key), target.name, replace, id});
    if (m_pending.targets.size() >= kTargetsPerJob)
        queuePending();
    if (m_readyCopies >= kCopiesPerHandOver)
        handOver();
}

void CopySession::waitForCopiesInto(const QString& path)
{
    if (m_copiesInto.isEmpty() || path == m_sourceClear)
        return;
    const RunTarget key = m_looks.targetOf(targetAt(path), path);
    if (m_copiesInto.contains(key)) {
        handOver();
        waitUntil([&] { return !m_copiesInto.contains(key); });
    }
    m_sourceClear = path;
}

void CopySession::waitForCopiesIntoFolder(const QString& folder)
{
    if (m_copiesIntoFolder.isEmpty())
        return;
    const auto identity = m_looks.folderIdentity(folder);
    if (!identity || !m_copiesIntoFolder.contains(*identity))
        return;
    handOver();
    waitUntil([&] { return !m_copiesIntoFolder.contains(*identity); });
}

void CopySession::createFolder(const QString& folder)
{
    m_looks.forget(folder);
    m_fileSystem.createFolder(folder);
}

void CopySession::finish()
{
    handOver();
    waitUntil([&] { return m_engine->idle(); });
    m_flushing = true;
    m_engine->startFlush();
    waitUntil([&] { return m_engine->flushed(); }, kNoJobWake);
    m_flushing = false;
    reportWanting(m_engine->foundWanting());
}

// Told in the order the copies were handed over, whichever disk finished first.
void CopySession::reportWanting(const QList<TransferOutcome>& wanting)
{
    // Finding the copies takes a pass over every claim of the run.
    if (wanting.isEmpty())
        return;
    QHash<qint64, TransferOutcome> byId;
    for (const TransferOutcome& outcome : wanting)
        byId.insert(outcome.id, outcome);
    const QList<qint64> ids = byId.keys();
    for (const RunClaims::Copy& copy : m_claims.copies({ids.cbegin(), ids.cend()})) {
        --m_copiesMade;
        const TransferOutcome& outcome = byId[copy.id];
        const QString target = m_looks.pathOf(copy.target);
        const bool stands = outcome.result == TransferOutcome::Result::Damaged;
        if (stands)
            m_failures.addDamaged(copy.source, target, outcome.reason);
        else
            m_failures.add(copy.source, target, outcome.reason);
        if (m_reporter)
            m_reporter({copy.source, target, stands ? Report::Result::Damaged : Report::Result::NotCopied,
                        outcome.reason, true});
    }
}

void CopySession::stop()
{
    m_stopped = true;
    m_pending = {};
    m_ready.clear();
    m_readyCopies = 0;
    m_engine->stop();
}

// No events may run here: the program is ending from inside one.
void CopySession::abandon()
{
    stop();
    while (!m_engine->idle())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CopySession::queuePending()
{
    m_readyCopies += m_pending.targets.size();
    m_ready.append(std::exchange(m_pending, {}));
}

void CopySession::handOver()
{
    if (!m_pending.targets.isEmpty())
        queuePending();
    if (m_ready.isEmpty())
        return;
    // Once full, the engine is let empty by half before more is handed over, so that the
    // window's thread wakes once for many copies rather than for each.
    if (!m_engine->hasRoomFor(int(m_readyCopies))) {
        const int half = m_engine->copyLimit() / 2;
        waitUntil([&] { return m_engine->copiesInFlight() <= half; }, half);
    }
    m_readyCopies = 0;
    m_engine->submit(std::exchange(m_ready, {}));
}

void CopySession::collectOutcomes()
{
    for (const TransferOutcome& outcome : m_engine->takeOutcomes())
        settle(outcome);
}

void CopySession::showProgress()
{
    if (m_window.showProgress)
        m_window.showProgress();
}

void CopySession::settle(const TransferOutcome& outcome)
{
    const Record record = m_records.take(outcome.id);
    m_workDone += record.bytes + RunSizes::kCopyWeight;
    m_bytesDone += record.bytes;
    if (--m_copiesInto[record.key] == 0)
        m_copiesInto.remove(record.key);
    const FileIdentity folder = m_looks.folderOf(record.key).value_or(FileIdentity{});
    if (--m_copiesIntoFolder[folder] == 0)
        m_copiesIntoFolder.remove(folder);
    using Result = TransferOutcome::Result;
    // A target this run did not write is free for a later row, as if nothing had been tried.
    if (outcome.result != Result::Copied)
        m_claims.release(record.key);
    switch (outcome.result) {
    case Result::Copied:
        ++m_copiesMade;
        // The path is joined only for a front end that lists each copy.
        if (m_reporter)
            made(record.source, record.target.path());
        return;
    case Result::Kept:
        kept(record.source, record.target.path());
        return;
    case Result::Failed:
        notCopied(record.source, record.target.path(), outcome.reason);
        break;
    case Result::DiskFull:
        m_failures.addNotTried(record.target.folder(), m_looks.folderOf(record.key).value_or(FileIdentity{}).device);
        if (m_reporter)
            m_reporter({record.source, record.target.path(), Report::Result::NotCopied,
                        QStringLiteral("not tried, the disk is full")});
        break;
    case Result::Stopped:
        notCopied(record.source, record.target.path(), QStringLiteral("the copy was stopped before it was complete"));
        break;
    case Result::Damaged: // only ever found by the finish
        break;
    }
}

void CopySession::waitUntil(const std::function<bool()>& done, int wakeAtCopies)
{
    collectOutcomes();
    while (!done()) {
        showProgress();
        m_engine->wakeAt(wakeAtCopies);
        m_window.waitBriefly();
        m_sinceEvents.restart();
        collectOutcomes();
    }
}
