#include "fake_file_system.h"
#include "test_registry.h"

#include "copy/engine/transfer_lane.h"

#include <QHash>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>

namespace {

constexpr qint64 kPiece = 1024;
using Result = TransferOutcome::Result;

// Stands in for the engine: says whether to stop and which disk is full, and keeps what the
// lane tells it.
class RecordingHost final : public LaneHost
{
public:
    std::atomic<bool> stop{false};
    // Compared with a folder's device; left at 0 it marks no disk as full, as long as the fake
    // gives no folder the device 0.
    std::atomic<quint64> fullDevice{0};

    bool stopping() const override { return stop; }
    bool verifying() const override { return false; }
    bool diskFull(const CopyFolder& folder) const override
    {
        return folder.identity().device == fullDevice;
    }
    void markFull(const CopyFolder& folder) override { fullDevice = folder.identity().device; }
    void addBytes(qint64 bytes) override { m_inProgress += bytes; }
    void giveMemory(qint64 bytes) override { m_given += bytes; }
    void report(const std::vector<LaneReport>& reports) override
    {
        for (const LaneReport& told : reports) {
            m_inProgress -= told.written;
            const std::lock_guard lock(m_mutex);
            m_outcomes.insert(told.index, {told.job->asked.targets[told.index].id, told.result,
                                           told.error ? told.error->reason() : QString()});
        }
        m_reported.notify_all();
    }

    // False when the outcomes do not come within a generous time.
    bool waitFor(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_reported.wait_for(lock, std::chrono::seconds(30),
                                   [&] { return m_outcomes.size() >= count; });
    }
    TransferOutcome outcome(int index)
    {
        const std::lock_guard lock(m_mutex);
        return m_outcomes.value(index);
    }
    qint64 given() const { return m_given; }
    // Bytes added while copying less those settled by reports; it is back at 0 once each copy's
    // share has been taken off, whether the copy succeeded or failed.
    qint64 inProgress() const { return m_inProgress; }

private:
    std::atomic<qint64> m_given{0};
    std::atomic<qint64> m_inProgress{0};
    std::mutex m_mutex;
    std::condition_variable m_reported;
    QHash<int, TransferOutcome> m_outcomes;
};

// A source on the first disk, folders /d1 and /d2 on a second one, /s1 beside the source;
// the test plays the engine's reader, opening the job and publishing its pieces.
struct LaneRun
{
    // Declared before the job and so destroyed after it, since the job holds the source and the
    // folders opened from here.
    FakeFileSystem fs{PathStyle::native()};
    RecordingHost host;
    const QByteArray content = QByteArray(4 * kPiece, 's');
    std::shared_ptr<JobInFlight> job = std::make_shared<JobInFlight>();

    LaneRun()
    {
        for (const QString& folder :
             {nativeStyle(u"/src"), nativeStyle(u"/s1"), nativeStyle(u"/disk"),
              nativeStyle(u"/disk/d1"), nativeStyle(u"/disk/d2")})
            fs.addFolder(folder);
        fs.addDisk(nativeStyle(u"/disk"));
        fs.addFile(nativeStyle(u"/src/a.bin"), content);
    }
    void open(const QStringList& folders, bool replace = false)
    {
        job->asked.source = nativeStyle(u"/src/a.bin");
        job->source = fs.openCopySource(job->asked.source, std::nullopt);
        for (const QString& folder : folders) {
            job->asked.targets.append({folder, u"a.bin"_qs, replace, job->asked.targets.size()});
            job->folders.push_back(fs.openCopyFolder(folder));
        }
    }
    LaneTask task(bool fromMemory) const
    {
        std::vector<int> targets(size_t(job->asked.targets.size()));
        std::iota(targets.begin(), targets.end(), 0);
        return {job, targets, fromMemory};
    }
    void publish(qint64 offset)
    {
        {
            const std::lock_guard lock(job->mutex);
            job->chunks.push_back(
                std::shared_ptr<Chunk>(new Chunk{offset, content.mid(offset, kPiece), {1}}));
        }
        job->changed.notify_all();
    }
    void endReading(std::optional<CopyError> error = std::nullopt)
    {
        {
            const std::lock_guard lock(job->mutex);
            job->bytesRead = content.size();
            job->readError = error;
            job->readDone = true;
        }
        job->changed.notify_all();
    }
};

} // namespace

class TransferLaneTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // From memory: every piece is written into each copy still going and its memory given
    // back once, whatever became of the copies; each copy has one true outcome.
    void piecesFromMemoryAreWrittenAndGivenBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("all well") << QString() << int(Result::Copied) << int(Result::Copied);
        QTest::newRow("one copy fails part way")
            << u"write"_qs << int(Result::Failed) << int(Result::Copied);
        QTest::newRow("the reader fails")
            << u"read"_qs << int(Result::Failed) << int(Result::Failed);
        QTest::newRow("a name taken meanwhile by another file")
            << u"taken"_qs << int(Result::Preempted) << int(Result::Copied);
        QTest::newRow("a name taken meanwhile by the same content")
            << u"same"_qs << int(Result::Kept) << int(Result::Copied);
    }
    void piecesFromMemoryAreWrittenAndGivenBack()
    {
        QFETCH(QString, fault);
        LaneRun run;
        if (fault == u"write")
            run.fs.failCopyAfter(nativeStyle(u"/disk/d1"), 2 * kPiece, EIO);
        run.open({nativeStyle(u"/disk/d1"), nativeStyle(u"/disk/d2")});
        {
            TransferLane lane(run.host);
            lane.add({run.task(true)});
            for (qint64 at = 0; at < run.content.size(); at += kPiece)
                run.publish(at);
            if (fault == u"taken" || fault == u"same")
                run.fs.addFile(nativeStyle(u"/disk/d1/a.bin"), fault == u"same" ? run.content : "theirs");
            run.endReading(fault == u"read" ? std::optional(CopyError::sourceChanged())
                                            : std::nullopt);
            QVERIFY(run.host.waitFor(2));
        }
        QTEST(int(run.host.outcome(0).result), "first");
        QTEST(int(run.host.outcome(1).result), "second");
        QCOMPARE(run.host.given(), run.content.size());
        QCOMPARE(run.host.inProgress(), qint64(0));
        QCOMPARE(run.fs.content(nativeStyle(u"/disk/d1/a.bin")),
                 fault == u"taken"                                 ? QByteArray("theirs")
                 : run.fs.contains(nativeStyle(u"/disk/d1/a.bin")) ? run.content
                                                                   : QByteArray());
        QCOMPARE(run.fs.contains(nativeStyle(u"/disk/d2/a.bin")), fault != u"read");
    }

    // A stop while the lane waits for the next piece: every copy is reported stopped, none
    // is left under its name, and the memory of the pieces read after the stop comes back too.
    void aStopWhileWaitingForAPieceEndsWithEverythingGivenBack()
    {
        LaneRun run;
        run.open({nativeStyle(u"/disk/d1"), nativeStyle(u"/disk/d2")});
        {
            TransferLane lane(run.host);
            lane.add({run.task(true)});
            run.publish(0);
            run.host.stop = true;
            run.job->changed.notify_all();
            run.publish(kPiece);
            run.endReading();
            QVERIFY(run.host.waitFor(2));
        }
        for (const int index : {0, 1})
            QCOMPARE(int(run.host.outcome(index).result), int(Result::Stopped));
        QVERIFY(!run.fs.contains(nativeStyle(u"/disk/d1/a.bin")) &&
                !run.fs.contains(nativeStyle(u"/disk/d2/a.bin")));
        QCOMPARE(run.host.given(), 2 * kPiece);
    }

    // In the kernel, from the source itself: a disk known to be full is not tried, and the
    // source is looked at again once the copies are made.
    void copiesInTheKernelCheckTheSourceAfterwards_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("reason");
        QTest::newRow("all well") << QString() << int(Result::Copied) << QString();
        QTest::newRow("source changed") << u"changed"_qs << int(Result::Failed)
                                        << u"the source changed while it was being copied"_qs;
        QTest::newRow("disk full") << u"full"_qs << int(Result::DiskFull) << QString();
    }
    void copiesInTheKernelCheckTheSourceAfterwards()
    {
        QFETCH(QString, fault);
        LaneRun run;
        if (fault == u"changed")
            run.fs.changeWhileCopied(nativeStyle(u"/src/a.bin"));
        run.open({nativeStyle(u"/s1")});
        if (fault == u"full")
            run.host.fullDevice = run.job->folders[0]->identity().device;
        {
            TransferLane lane(run.host);
            lane.add({run.task(false)});
            QVERIFY(run.host.waitFor(1));
        }
        QTEST(int(run.host.outcome(0).result), "result");
        QTEST(run.host.outcome(0).reason, "reason");
        QCOMPARE(run.fs.contains(nativeStyle(u"/s1/a.bin")), fault.isEmpty());
        QCOMPARE(run.host.inProgress(), qint64(0));
    }
};

TRESSALINE_REGISTER_TEST(TransferLaneTest)
#include "transfer_lane_test.moc"
