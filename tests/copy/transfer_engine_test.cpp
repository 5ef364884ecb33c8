#include "fake_file_system.h"
#include "test_registry.h"

#include "copy/engine/transfer_engine.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

constexpr qint64 kPiece = 1024;
using Result = TransferOutcome::Result;

// The engine alone, on a source and two folders on disks of their own, so that both copies
// come from memory: room for two pieces, two copies in flight, one lane per disk.
struct EngineRun
{
    FakeFileSystem fs{PathStyle::native()};
    TransferEngine engine{fs, {2 * kPiece, kPiece, 1, 2}};
    QHash<qint64, TransferOutcome> outcomes;
    const QByteArray content = QByteArray(10 * kPiece, 's');

    EngineRun()
    {
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFile(nativeStyle(u"/src/a.bin"), content);
        for (const QString& folder : {nativeStyle(u"/d1"), nativeStyle(u"/d2")}) {
            fs.addFolder(folder);
            fs.addDisk(folder);
        }
    }
    void submit()
    {
        engine.submit({nativeStyle(u"/src/a.bin"),
                       {{nativeStyle(u"/d1"), u"a.bin"_qs, false, 1},
                        {nativeStyle(u"/d2"), u"a.bin"_qs, false, 2}}});
    }
    // False when the engine does not come to rest within a generous time.
    bool waitUntilIdle()
    {
        QElapsedTimer waited;
        waited.start();
        while (!engine.idle() && waited.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const TransferOutcome& outcome : engine.takeOutcomes())
            outcomes.insert(outcome.id, outcome);
        return engine.idle();
    }
    QString said(qint64 id) const { return outcomes.value(id).reason; }
};

} // namespace

class TransferEngineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Whatever goes wrong, the engine comes to rest with every copy's outcome true, nothing
    // half-made under a name, and all its memory given back.
    void aFaultEndsInRestWithTheMemoryGivenBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("first");  // into /d1
        QTest::addColumn<int>("second"); // into /d2
        QTest::addColumn<QString>("reason");
        const auto failed = int(Result::Failed);
        QTest::newRow("read error part way")
            << u"read"_qs << failed << failed
            << u"the source file could not be read: the disk reported an error"_qs;
        QTest::newRow("one lane failing")
            << u"lane"_qs << failed << int(Result::Copied) << u"the disk is full"_qs;
        QTest::newRow("source changed") << u"changed"_qs << failed << failed
                                        << u"the source changed while it was being copied"_qs;
    }
    void aFaultEndsInRestWithTheMemoryGivenBack()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        EngineRun run;
        if (fault == u"read")
            run.fs.failReadingAfter(nativeStyle(u"/src/a.bin"), 5 * kPiece);
        else if (fault == u"lane")
            run.fs.failCopyAfter(nativeStyle(u"/d1"), 3 * kPiece, ENOSPC);
        else
            run.fs.changeWhileCopied(nativeStyle(u"/src/a.bin"));
        run.submit();
        QVERIFY(run.waitUntilIdle());
        QTEST(int(run.outcomes.value(1).result), "first");
        QCOMPARE(run.said(1), reason);
        QTEST(int(run.outcomes.value(2).result), "second");
        QVERIFY(!run.fs.contains(nativeStyle(u"/d1/a.bin")));
        QCOMPARE(run.fs.contains(nativeStyle(u"/d2/a.bin")),
                 run.outcomes.value(2).result == Result::Copied);
        if (run.fs.contains(nativeStyle(u"/d2/a.bin")))
            QCOMPARE(run.fs.content(nativeStyle(u"/d2/a.bin")), run.content);
        QCOMPARE(run.engine.memoryInUse(), qint64(0));
    }

    // A slow disk holds the pieces the reader needs room for; a stop wakes the waiting reader.
    void aStopWhileTheReaderWaitsForMemoryEndsInRest()
    {
        EngineRun run;
        run.fs.writeSlowly(nativeStyle(u"/d1"), 50);
        run.submit();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        run.engine.stop();
        QVERIFY(run.waitUntilIdle());
        for (const qint64 id : {1, 2})
            QCOMPARE(int(run.outcomes.value(id).result), int(Result::Stopped));
        QVERIFY(!run.fs.contains(nativeStyle(u"/d1/a.bin")) &&
                !run.fs.contains(nativeStyle(u"/d2/a.bin")));
        QCOMPARE(run.engine.memoryInUse(), qint64(0));
    }

    // A folder missing for one job is looked for again by the next job into it, which finds
    // it once made meanwhile.
    void aFolderMissingForOneJobIsFoundByTheNext()
    {
        EngineRun run;
        const QString later = nativeStyle(u"/later");
        const auto job = [&](qint64 id) {
            return TransferJob{nativeStyle(u"/src/a.bin"),
                               {{nativeStyle(u"/d1"), u"a%1.bin"_qs.arg(id), false, id},
                                {later, u"a%1.bin"_qs.arg(id), false, id + 1}}};
        };
        run.engine.submit(job(1));
        QVERIFY(run.waitUntilIdle());
        run.fs.addFolder(later);
        run.engine.submit(job(3));
        QVERIFY(run.waitUntilIdle());
        QCOMPARE(int(run.outcomes.value(1).result), int(Result::Copied));
        QCOMPARE(int(run.outcomes.value(2).result), int(Result::Failed));
        QCOMPARE(int(run.outcomes.value(3).result), int(Result::Copied));
        QCOMPARE(int(run.outcomes.value(4).result), int(Result::Copied));
        QCOMPARE(run.fs.content(nativeStyle(u"/later/a3.bin")), run.content);
    }
};

TRESSALINE_REGISTER_TEST(TransferEngineTest)
#include "transfer_engine_test.moc"
