#include "copy_session.h"

#include "core/event_wait.h"
#include "core/file_system.h"
#include "core/path_helpers.h"
#include "core/path_style.h"

#include <QCoreApplication>
#include <QSet>

#include <chrono>
#include <thread>

namespace {

// A wait that the copies in flight do not end.
constexpr int kNoJobWake = -1;
// The most names of a destination folder read at once: about 10 ms of the window's time. A
// larger folder has every target looked at on its own.
constexpr qsizetype kNamesKept = 10'000;
// The most copies of one source handed over as one job (read once for all of them): a job
// holds every folder of its copies open until it is done.
constexpr qsizetype kTargetsPerJob = 32;

// A waiting event loop of the program's main thread returns at the next event.
void wakeEventLoop()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [] {}, Qt::QueuedConnection);
}

QString nameOf(const QString& target)
{
    return target.mid(target.lastIndexOf(PathStyle::native().separator) + 1);
}

} // namespace

CopySession::CopySession(FileSystem& fileSystem, Dialogs& dialogs, Window window,
                         TransferEngine::Limits limits)
    : m_fileSystem(fileSystem)
    , m_dialogs(dialogs)
    , m_window(std::move(window))
    , m_engine(std::make_unique<TransferEngine>(fileSystem, limits, wakeEventLoop))
{
    m_sinceEvents.start();
    m_started.start();
}

CopySession::~CopySession() = default;

void CopySession::keepWindowAlive()
{
    if (m_sinceEvents.elapsed() < kEventIntervalMs)
        return;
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
        m_records.isEmpty() ? QString() : nameOf(m_records.first().target);
    return {m_workDone + inProgress, m_sizes.totalWork(),     m_bytesDone + inProgress,
            m_sizes.totalBytes(),   current, m_flushing, m_started.elapsed()};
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

void CopySession::kept(const QString& source, const QString& target)
{
    if (m_reporter)
        m_reporter({source, target, Report::Result::Kept, QString()});
}

void CopySession::made(const QString& source, const QString& target)
{
    if (m_reporter)
        m_reporter({source, target, Report::Result::Copied, QString()});
}

std::optional<FileIdentity> CopySession::sourceIdentity(const QString& source)
{
    if (source != m_lastSource || !m_lastSourceIdentity) {
        m_lastSource = source;
        m_lastSourceIdentity = m_fileSystem.identity(source, true);
    }
    return m_lastSourceIdentity;
}

std::optional<FileIdentity> CopySession::standingAt(const QString& target)
{
    const std::optional<QSet<QString>>& names = namesIn(parentFolder(target));
    if (names && !names->contains(nameOf(target)))
        return std::nullopt;
    return m_fileSystem.identity(target, false);
}

const std::optional<QSet<QString>>& CopySession::namesIn(const QString& folder)
{
    auto found = m_namesIn.find(folder);
    if (found == m_namesIn.end()) {
        // Every folder the run looks at is tidied, whether or not a copy goes there.
        m_fileSystem.removeLeftovers(folder);
        found = m_namesIn.insert(folder, m_fileSystem.exactNames(folder, kNamesKept));
    }
    return *found;
}

CopySession::Earlier CopySession::earlierCopyAt(const QString& source,
                                                const FileIdentity& sourceFile,
                                                const QString& target)
{
    const RunTarget key = targetOf(target, source);
    // Whether an earlier row's copy here was made is known only once it has its outcome.
    if (m_copiesInto.contains(key)) {
        submitPending();
        waitUntil([&] { return !m_copiesInto.contains(key); });
    }
    const std::optional<FileIdentity> earlier = m_claims.sourceAt(key);
    if (!earlier)
        return Earlier::Nothing;
    return *earlier == sourceFile ? Earlier::SameSource : Earlier::OtherSource;
}

void CopySession::copy(const QString& source, const FileIdentity& sourceIdentity,
                       const QString& target, bool replace)
{
    const qint64 id = m_nextId++;
    const QString folder = parentFolder(target);
    const RunTarget key = targetOf(target, source);
    m_claims.claim(key, sourceIdentity, source, id);
    m_records.insert(id, {source, target, folder, key, m_sizes.sizeOf(source)});
    ++m_copiesInto[key];
    ++m_copiesIntoFolder[m_folderTable[key.sameFolder].identity.value_or(FileIdentity{})];
    if (!m_pending.targets.isEmpty() && m_pending.source != source)
        submitPending();
    m_pending.source = source;
    m_pending.targets.append({folder, nameOf(target), replace, id});
    if (m_pending.targets.size() >= kTargetsPerJob)
        submitPending();
}

void CopySession::waitForCopiesInto(const QString& path)
{
    if (m_copiesInto.isEmpty())
        return;
    const RunTarget key = targetOf(path);
    if (!m_copiesInto.contains(key))
        return;
    submitPending();
    waitUntil([&] { return !m_copiesInto.contains(key); });
}

void CopySession::waitForCopiesIntoFolder(const QString& folder)
{
    if (m_copiesIntoFolder.isEmpty())
        return;
    const auto identity = folderIdentity(folder);
    if (!identity || !m_copiesIntoFolder.contains(*identity))
        return;
    submitPending();
    waitUntil([&] { return !m_copiesIntoFolder.contains(*identity); });
}

bool CopySession::folderExistsFor(const QString& target)
{
    return folderIdentity(parentFolder(target)).has_value();
}

void CopySession::createFolder(const QString& folder)
{
    // A new entry for the path: what the run knew of the folder it named no longer holds.
    m_folderIndex.remove(folder);
    m_namesIn.remove(folder);
    m_fileSystem.createFolder(folder);
}

void CopySession::finish()
{
    submitPending();
    waitUntil([&] { return m_engine->idle(); });
    m_flushing = true;
    m_engine->startFlush();
    waitUntil([&] { return m_engine->flushed(); }, kNoJobWake);
    m_flushing = false;
    const QList<qint64> unflushed = m_engine->unflushed();
    for (const RunClaims::Copy& copy : m_claims.copies({unflushed.cbegin(), unflushed.cend()})) {
        --m_copiesMade;
        const QString target = pathOf(copy.target);
        m_failures.addDamaged(copy.source, target);
        if (m_reporter)
            m_reporter({copy.source, target, Report::Result::Damaged, kDamagedReason});
    }
}

void CopySession::stop()
{
    m_stopped = true;
    m_pending = {};
    m_engine->stop();
}

// No events may run here: the program is ending from inside one.
void CopySession::abandon()
{
    stop();
    while (!m_engine->idle())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RunTarget CopySession::targetOf(const QString& target, const QString& source)
{
    const QChar separator = PathStyle::native().separator;
    const qsizetype nameStart = target.lastIndexOf(separator) + 1;
    const QStringView name = QStringView(target).sliced(nameStart);
    const QString prefix = target.first(nameStart);
    auto prefixAt = m_prefixIndex.constFind(prefix);
    if (prefixAt == m_prefixIndex.cend()) {
        prefixAt = m_prefixIndex.insert(prefix, qint32(m_prefixes.size()));
        m_prefixes.append(prefix);
    }
    const qint32 same = m_folderTable[folderAt(parentFolder(target))].same;
    const qsizetype sourceNameStart = source.size() - name.size();
    const bool sourceHasName = source.endsWith(name) &&
                               (sourceNameStart == 0 || source[sourceNameStart - 1] == separator);
    if (sourceHasName)
        return {*prefixAt, same, qint32(sourceNameStart), source};
    return {*prefixAt, same, qint32(nameStart), target};
}

QString CopySession::pathOf(const RunTarget& target) const
{
    QString path = m_prefixes[target.prefix];
    return path.append(target.name());
}

qint32 CopySession::folderAt(const QString& folder)
{
    const auto found = m_folderIndex.constFind(folder);
    if (found != m_folderIndex.cend())
        return *found;
    const auto index = qint32(m_folderTable.size());
    const std::optional<FileIdentity> identity = m_fileSystem.identity(folder, true);
    qint32 same = index;
    if (identity)
        same = *m_firstWithIdentity.insert(*identity, m_firstWithIdentity.value(*identity, index));
    m_folderTable.append({identity, same});
    m_folderIndex.insert(folder, index);
    return index;
}

std::optional<FileIdentity> CopySession::folderIdentity(const QString& folder)
{
    return m_folderTable[folderAt(folder)].identity;
}

void CopySession::submitPending()
{
    if (m_pending.targets.isEmpty())
        return;
    // Once full, the engine is let empty by half before more is handed over, so that the
    // window's thread wakes once for many copies rather than for each.
    if (!m_engine->hasRoom()) {
        const int half = m_engine->copyLimit() / 2;
        waitUntil([&] { return m_engine->copiesInFlight() <= half; }, half);
    }
    m_engine->submit(std::exchange(m_pending, {}));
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
    const FileIdentity folder = m_folderTable[record.key.sameFolder].identity.value_or(FileIdentity{});
    if (--m_copiesIntoFolder[folder] == 0)
        m_copiesIntoFolder.remove(folder);
    using Result = TransferOutcome::Result;
    // A target this run did not write is free for a later row, as if nothing had been tried.
    if (outcome.result != Result::Copied)
        m_claims.release(record.key);
    switch (outcome.result) {
    case Result::Copied:
        ++m_copiesMade;
        made(record.source, record.target);
        return;
    case Result::Kept:
        kept(record.source, record.target);
        return;
    case Result::Failed:
        notCopied(record.source, record.target, outcome.reason);
        break;
    case Result::DiskFull:
        m_failures.addNotTried(record.folder, folderIdentity(record.folder).value_or(FileIdentity{}).device);
        if (m_reporter)
            m_reporter({record.source, record.target, Report::Result::NotCopied,
                        QStringLiteral("not tried, the disk is full")});
        break;
    case Result::Stopped:
        notCopied(record.source, record.target, QStringLiteral("the copy was stopped before it was complete"));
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
