#include "test_files.h"
#include "test_registry.h"
#include "test_run.h"

#include "platform/native_file_system.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folder row of src into dst.
struct FolderCopy
{
    // The folder and all it holds are deleted along with this struct, so every test starts from an
    // empty tree.
    QTemporaryDir dir;
    NativeFileSystem fs;

    QString path(const QString& relative) const { return nativePath(dir, relative); }
    QString copy(bool overwrite)
    {
        TestRun run(fs, {replacing(overwrite)});
        run.row(path(u"src/"_qs), path(u"dst"_qs));
        const QString message = run.finish();
        // Taken out here because the run ends with this method, while the tests look at the failed
        // steps afterwards.
        steps = run.steps;
        return message;
    }
    QList<StepFailure> steps;
};

} // namespace

class FolderCopyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Files directly in src and in its sub-folders A and B land side by side in dst. The one in
    // A/deep is a level too far down: it is not copied, only counted in the message. The
    // sub-folder Empty leaves no trace, and skipping deeper files is not a failed step.
    void onlyTheFirstTwoLevelsLandFlat()
    {
        FolderCopy f;
        QVERIFY(writeFile(f.path(u"src/A/a1.txt"_qs), "a1"));
        QVERIFY(writeFile(f.path(u"src/B/b1.txt"_qs), "b1"));
        QVERIFY(writeFile(f.path(u"src/r1.txt"_qs), "r1"));
        QVERIFY(writeFile(f.path(u"src/A/deep/d1.txt"_qs), "d1"));
        QDir().mkpath(f.path(u"src/Empty"_qs));
        QDir().mkpath(f.path(u"dst"_qs));
        QCOMPARE(f.copy(true),
                 u"Done.\r\n\r\n1 file in deeper sub-folders of %1 was not copied."_qs.arg(
                     f.path(u"src"_qs)));
        QCOMPARE(namesIn(f.path(u"dst"_qs)),
                 (QStringList{u"a1.txt"_qs, u"b1.txt"_qs, u"r1.txt"_qs}));
        QCOMPARE(readFile(f.path(u"dst/a1.txt"_qs)), QByteArray("a1"));
        QVERIFY(f.steps.isEmpty());
    }

    // Files of one name from several places land on one target: the first one copied stays,
    // and the others are listed instead of silently replacing it.
    void aNameCopiedEarlierInTheRunIsNotReplaced_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("overwrite on") << true;
        QTest::newRow("overwrite off") << false;
    }
    void aNameCopiedEarlierInTheRunIsNotReplaced()
    {
        QFETCH(bool, overwrite);
        FolderCopy f;
        QVERIFY(writeFile(f.path(u"src/A/same.txt"_qs), "from A"));
        QVERIFY(writeFile(f.path(u"src/same.txt"_qs), "root"));
        QDir().mkpath(f.path(u"dst"_qs));
        const QString message = f.copy(overwrite);
        QCOMPARE(readFile(f.path(u"dst/same.txt"_qs)), QByteArray("from A"));
        QCOMPARE(namesIn(f.path(u"dst"_qs)), QStringList{u"same.txt"_qs});
        QCOMPARE(message,
                 u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: another file of this name was "
                 "copied here in this run"_qs.arg(f.path(u"src/same.txt"_qs),
                                                  f.path(u"dst/same.txt"_qs)));
    }

    // A folder that exists but holds nothing is a success, unlike a missing one, which is listed
    // as a failure.
    void anEmptyFolderCopiesNothing()
    {
        FolderCopy f;
        QDir().mkpath(f.path(u"src"_qs));
        QDir().mkpath(f.path(u"dst"_qs));
        QCOMPARE(f.copy(true), u"Done."_qs);
        QCOMPARE(namesIn(f.path(u"dst"_qs)), QStringList());
    }

    // A folder row of no folder, or of a file, is one failed step, its reason the one the
    // error says.
    void aSourceFolderThatCannotBeListedIsOneFailedStep_data()
    {
        QTest::addColumn<bool>("aFile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << false << u"the source folder does not exist"_qs;
        QTest::newRow("a file") << true << u"the source is not a folder"_qs;
    }
    void aSourceFolderThatCannotBeListedIsOneFailedStep()
    {
        QFETCH(bool, aFile);
        QFETCH(QString, reason);
        FolderCopy f;
        QDir().mkpath(f.path(u"dst"_qs));
        if (aFile)
            QVERIFY(writeFile(f.path(u"src"_qs), "a file"));
        QCOMPARE(f.copy(true), u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: %3"_qs.arg(
                                   f.path(u"src"_qs), f.path(u"dst"_qs), reason));
        QCOMPARE(f.steps.size(), 1);
        QCOMPARE(f.steps[0].step, RunStep::ListFolder);
        QCOMPARE(namesIn(f.path(u"dst"_qs)), QStringList());
    }
};

TRESSALINE_REGISTER_TEST(FolderCopyTest)
#include "folder_copy_test.moc"
