#include "test_files.h"
#include "test_registry.h"

#include "copy/engine/transfer_engine.h"
#include "platform/native_file_system.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

using Result = TransferOutcome::Result;

constexpr qint64 kPiece = 64 * 1024;

// The engine on this machine's disk, verifying, with room for two pieces in memory: a source
// of many pieces is checked without ever being held whole. Copy 1 goes to a new name in d1,
// copy 2 replaces a file in d2.
struct VerifiedRun
{
    QTemporaryDir dir;
    NativeFileSystem fs;
    TransferEngine engine{fs, {2 * kPiece, kPiece, 1, 4}};
    QHash<qint64, TransferOutcome> outcomes;

    QString path(const QString& name) const { return dir.filePath(name); }

    bool prepare(const QByteArray& source)
    {
        engine.verifyCopies();
        return writeFile(path(u"src/a.bin"_qs), source) && writeFile(path(u"d1/.keep"_qs))
               && writeFile(path(u"d2/a.bin"_qs), "old");
    }
    bool runUntilWritten()
    {
        engine.submit(
            {path(u"src/a.bin"_qs),
             {{path(u"d1"_qs), u"a.bin"_qs, false, 1}, {path(u"d2"_qs), u"a.bin"_qs, true, 2}}});
        return waitFor([&] { return engine.idle(); });
    }
    bool flush()
    {
        engine.startFlush();
        return waitFor([&] { return engine.flushed(); });
    }
    bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const TransferOutcome& outcome : engine.takeOutcomes())
            outcomes.insert(outcome.id, outcome);
        return done();
    }
};

// A source of several pieces, with a hole of whole pieces in the middle where the file
// system keeps holes: reading it back gives zeros there.
QByteArray sparseSource(const QString& path)
{
    const QByteArray content =
        QByteArray(2 * kPiece, 'a') + QByteArray(2 * kPiece, '\0') + QByteArray(2 * kPiece, 'b');
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.left(2 * kPiece)) != 2 * kPiece
        || !file.seek(4 * kPiece) || file.write(content.mid(4 * kPiece)) != 2 * kPiece)
        return {};
    return content;
}

} // namespace

class CopyVerifyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A verified copy takes its name once it read back as its source, a hole in the source
    // included, whether it is new or replaces a file; memory is given back, and nothing of
    // it is left under another name.
    void aCopyThatReadsBackAsItsSourceTakesItsName()
    {
        VerifiedRun run;
        QVERIFY(run.dir.isValid() && run.prepare({}));
        const QByteArray source = sparseSource(run.path(u"src/a.bin"_qs));
        QVERIFY(!source.isEmpty());
        QVERIFY(run.runUntilWritten());
        for (const qint64 id : {1, 2})
            QCOMPARE(int(run.outcomes.value(id).result), int(Result::Copied));
        QVERIFY(run.flush());
        QCOMPARE(run.engine.foundWanting().size(), 0);
        QCOMPARE(readFile(run.path(u"d1/a.bin"_qs)), source);
        QCOMPARE(readFile(run.path(u"d2/a.bin"_qs)), source);
        QCOMPARE(namesIn(run.path(u"d1"_qs)), (QStringList{u".keep"_qs, u"a.bin"_qs}));
        QCOMPARE(namesIn(run.path(u"d2"_qs)), QStringList{u"a.bin"_qs});
        QCOMPARE(run.engine.memoryInUse(), qint64(0));
    }
};

TRESSALINE_REGISTER_TEST(CopyVerifyTest)
#include "copy_verify_test.moc"
