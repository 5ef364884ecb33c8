#include "test_files.h"
#include "test_registry.h"

#include "copy/engine/transfer_engine.h"
#include "platform/native_file_system.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using Result = TransferOutcome::Result;

constexpr qint64 kPiece = 64 * 1024;
const QString kDiffers = QStringLiteral("the copy on the disk differs from the source");

// What is done to a copy after it was written and before it is read back.
enum class Meddling { None, ByteChanged, FileReplaced, Removed };

// The engine on this machine's disk, verifying, with room for two pieces in memory: a source
// of many pieces is checked without ever being held whole. Copy 1 goes to a new name in d1,
// copy 2 replaces a file in d2.
struct VerifiedRun
{
    QTemporaryDir dir;
    NativeFileSystem fs;
    TransferEngine engine{fs, {2 * kPiece, kPiece, 1, 4}};
    QHash<qint64, TransferOutcome> outcomes;
    QList<TransferOutcome> wanting;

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
        const bool done = waitFor([&] { return engine.flushed(); });
        wanting = engine.foundWanting();
        return done;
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

// Changes one byte in place, as a faulty disk or cable would: same file, same size.
bool changeByte(const QString& path, qint64 at)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    const bool changed = fd >= 0 && ::pwrite(fd, "#", 1, at) == 1;
    return ::close(fd) == 0 && changed;
}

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
    // A copy found other than its source after the flush is not made: a new one is removed,
    // one that replaced a file stays and is called damaged. A copy that read back right, a
    // hole in the source included, is made.
    void aCopyIsMadeOnlyWhenItReadsBackAsItsSource_data()
    {
        QTest::addColumn<int>("meddling");
        QTest::addColumn<int>("newCopy");
        QTest::addColumn<int>("replacement");
        QTest::newRow("nothing changed") << int(Meddling::None) << -1 << -1;
        QTest::newRow("a byte changed on the disk")
            << int(Meddling::ByteChanged) << int(Result::Failed) << int(Result::Damaged);
        QTest::newRow("another file at the name")
            << int(Meddling::FileReplaced) << int(Result::Failed) << int(Result::Damaged);
        QTest::newRow("the copy removed")
            << int(Meddling::Removed) << int(Result::Failed) << int(Result::Damaged);
    }
    void aCopyIsMadeOnlyWhenItReadsBackAsItsSource()
    {
        QFETCH(int, meddling);
        QFETCH(int, newCopy);
        QFETCH(int, replacement);
        VerifiedRun run;
        QVERIFY(run.dir.isValid() && run.prepare({}));
        const QByteArray source = sparseSource(run.path(u"src/a.bin"_qs));
        QVERIFY(!source.isEmpty());
        QVERIFY(run.runUntilWritten());
        for (const qint64 id : {1, 2})
            QCOMPARE(int(run.outcomes.value(id).result), int(Result::Copied));
        const QStringList copies{run.path(u"d1/a.bin"_qs), run.path(u"d2/a.bin"_qs)};
        for (const QString& copy : copies) {
            if (Meddling(meddling) == Meddling::ByteChanged)
                QVERIFY(changeByte(copy, 5 * kPiece + 17));
            // The other file is made while the copy still stands, so that it cannot be
            // given the copy's freed inode number and pass for it.
            if (Meddling(meddling) == Meddling::FileReplaced)
                QVERIFY(writeFile(copy + u".other"_qs, source)
                        && ::rename(QFile::encodeName(copy + u".other"_qs).constData(),
                                    QFile::encodeName(copy).constData()) == 0);
            if (Meddling(meddling) == Meddling::Removed)
                QVERIFY(QFile::remove(copy));
        }
        QVERIFY(run.flush());

        QHash<qint64, TransferOutcome> found;
        for (const TransferOutcome& outcome : run.wanting)
            found.insert(outcome.id, outcome);
        QCOMPARE(found.size(), newCopy < 0 ? 0 : 2);
        if (newCopy < 0) {
            for (const QString& copy : copies)
                QCOMPARE(readFile(copy), source);
            // Every byte read back is counted, those of the hole too.
            QCOMPARE(run.engine.bytesToReadBack(), 2 * source.size());
            QCOMPARE(run.engine.bytesReadBack(), run.engine.bytesToReadBack());
            return;
        }
        QCOMPARE(int(found.value(1).result), newCopy);
        QCOMPARE(int(found.value(2).result), replacement);
        QCOMPARE(found.value(1).reason, kDiffers);
        QCOMPARE(found.value(2).reason, kDiffers);
        // Only the run's own copy is removed; a file someone put at the name stays.
        QCOMPARE(QFile::exists(copies[0]), Meddling(meddling) == Meddling::FileReplaced);
        QCOMPARE(QFile::exists(copies[1]), Meddling(meddling) != Meddling::Removed);
        QCOMPARE(run.engine.memoryInUse(), qint64(0));
    }
};

TRESSALINE_REGISTER_TEST(CopyVerifyTest)
#include "copy_verify_test.moc"
