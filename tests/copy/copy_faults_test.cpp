#include "fake_file_system.h"
#include "test_registry.h"
#include "test_run.h"

#include <QTest>

#include <cerrno>

namespace {

// Failures this machine cannot produce on demand, on an in-memory tree with this build's
// own paths.
struct FaultyCopy
{
    FakeFileSystem fs{PathStyle::native()};

    FaultyCopy()
    {
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/dst"));
        fs.addFile(nativeStyle(u"/src/a.txt"), QByteArray(1000, 'n'));
        fs.addFile(nativeStyle(u"/dst/a.txt"), "old",
                   FileAttribute::ReadOnly | FileAttribute::Archive);
    }
    // The closing message, with the failed steps the run met.
    QString copyRow(bool overwrite)
    {
        TestRun run(fs, {replacing(overwrite)});
        run.row(nativeStyle(u"/src/a.txt"), nativeStyle(u"/dst"));
        const QString message = run.finish();
        steps = run.steps;
        return message;
    }
    QList<StepFailure> steps;
};

} // namespace

class CopyFaultsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFailedCopyLeavesTheOldTargetAndNoTemporaryFile_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("otherDisk");
        QTest::addColumn<QString>("reason");
        const QString ioError =
            u"the destination disk could not be written: it reported an error"_qs;
        // On the source's disk the copy is made in the kernel, on another from memory.
        QTest::newRow("fails half-way") << EIO << false << ioError;
        QTest::newRow("disk full") << ENOSPC << false << u"the disk is full"_qs;
        QTest::newRow("fails half-way on another disk") << EIO << true << ioError;
        QTest::newRow("another disk full") << ENOSPC << true << u"the disk is full"_qs;
    }
    void aFailedCopyLeavesTheOldTargetAndNoTemporaryFile()
    {
        QFETCH(int, error);
        QFETCH(bool, otherDisk);
        QFETCH(QString, reason);
        FaultyCopy copy;
        if (otherDisk)
            copy.fs.addDisk(nativeStyle(u"/dst"));
        copy.fs.failCopyAfter(nativeStyle(u"/src/a.txt"), 500, error);
        const QString message = copy.copyRow(true);
        QCOMPARE(copy.fs.filesIn(nativeStyle(u"/dst")), QStringList{u"a.txt"_qs});
        QCOMPARE(copy.fs.content(nativeStyle(u"/dst/a.txt")), QByteArray("old"));
        // The old target is never touched, not even made writable for its replacement.
        QCOMPARE(copy.fs.attributes(nativeStyle(u"/dst/a.txt")),
                 quint32(FileAttribute::ReadOnly | FileAttribute::Archive));
        QCOMPARE(message,
                 u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: %3"_qs.arg(
                     nativeStyle(u"/src/a.txt"), nativeStyle(u"/dst/a.txt"), reason));
        QVERIFY(copy.steps.isEmpty());
    }
};

TRESSALINE_REGISTER_TEST(CopyFaultsTest)
#include "copy_faults_test.moc"
