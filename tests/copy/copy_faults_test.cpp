#include "copy_window.h"
#include "fake_file_system.h"
#include "scripted_dialogs.h"
#include "test_registry.h"

#include "core/statement_runner.h"
#include "copy/copy_row.h"
#include "copy/copy_session.h"

#include <QTest>

#include <cerrno>

namespace {

// Failures this machine cannot produce on demand, on an in-memory tree with this build's
// own paths.
struct FaultyCopy
{
    FakeFileSystem fs{PathStyle::native()};
    ScriptedDialogs dialogs;
    CopySession session{fs, dialogs, testCopyWindow()};
    StatementRunner run{dialogs, QStringLiteral("in Plenwick.Form1.PushButton2_Click ")};

    FaultyCopy()
    {
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/dst"));
        fs.addFile(nativeStyle(u"/src/a.txt"), QByteArray(1000, 'n'));
        fs.addFile(nativeStyle(u"/dst/a.txt"), "old", FileAttribute::ReadOnly | FileAttribute::Archive);
    }
    void copyRow(bool overwrite)
    {
        CopyPlanRow(session, run, PreviewPlan({nativeStyle(u"/src/a.txt")}, {nativeStyle(u"/dst")}).row(0), replacing(overwrite));
        session.finish();
    }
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
        const QString ioError = u"the destination disk could not be written: it reported an error"_qs;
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
        copy.copyRow(true);
        QCOMPARE(copy.fs.filesIn(nativeStyle(u"/dst")), QStringList{u"a.txt"_qs});
        QCOMPARE(copy.fs.content(nativeStyle(u"/dst/a.txt")), QByteArray("old"));
        // The old target is never touched, not even made writable for its replacement.
        QCOMPARE(copy.fs.attributes(nativeStyle(u"/dst/a.txt")),
                 quint32(FileAttribute::ReadOnly | FileAttribute::Archive));
        QCOMPARE(copy.session.failures().closingMessage(),
                 u"Done.\r\n\r\n1 copy was not made:\r\n%1 to %2: %3"_qs.arg(
                     nativeStyle(u"/src/a.txt"), nativeStyle(u"/dst/a.txt"), reason));
        QVERIFY(copy.dialogs.shown().isEmpty());
    }
};

TRESSALINE_REGISTER_TEST(CopyFaultsTest)
#include "copy_faults_test.moc"
