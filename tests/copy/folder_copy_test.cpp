#include "copy_window.h"
#include "scripted_dialogs.h"
#include "test_files.h"
#include "test_registry.h"

#include "platform/native_file_system.h"
#include "copy/copy_session.h"
#include "copy/folder_copy.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct FolderCopy
{
    QTemporaryDir dir;
    NativeFileSystem fs;
    ScriptedDialogs dialogs;
    CopySession session{fs, dialogs, testCopyWindow()};

    QString path(const QString& relative) const { return nativePath(dir, relative); }
    void copy(bool overwrite)
    {
        CopyFilesInFolderFSO(session, path(u"src"_qs), path(u"dst"_qs), replacing(overwrite));
        session.finish();
    }
};

} // namespace

class FolderCopyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyTheFirstTwoLevelsLandFlat()
    {
        FolderCopy f;
        QVERIFY(writeFile(f.path(u"src/A/a1.txt"_qs), "a1"));
        QVERIFY(writeFile(f.path(u"src/B/b1.txt"_qs), "b1"));
        QVERIFY(writeFile(f.path(u"src/r1.txt"_qs), "r1"));
        QVERIFY(writeFile(f.path(u"src/A/deep/d1.txt"_qs), "d1"));
        QDir().mkpath(f.path(u"src/Empty"_qs));
        QDir().mkpath(f.path(u"dst"_qs));
        f.copy(true);
        QCOMPARE(namesIn(f.path(u"dst"_qs)),
                 (QStringList{u"a1.txt"_qs, u"b1.txt"_qs, u"r1.txt"_qs}));
        QCOMPARE(readFile(f.path(u"dst/a1.txt"_qs)), QByteArray("a1"));
        QCOMPARE(f.session.failures().count(), 0);
        QVERIFY(f.dialogs.shown().isEmpty());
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
        f.copy(overwrite);
        QCOMPARE(readFile(f.path(u"dst/same.txt"_qs)), QByteArray("from A"));
        QCOMPARE(namesIn(f.path(u"dst"_qs)), QStringList{u"same.txt"_qs});
        QCOMPARE(f.session.failures().closingMessage(),
                 u"Done.\r\n\r\n1 copy was not made:\r\n%1 to %2: another file of this name was "
                 "copied here in this run"_qs.arg(f.path(u"src/same.txt"_qs), f.path(u"dst/same.txt"_qs)));
    }

    void anEmptyFolderCopiesNothing()
    {
        FolderCopy f;
        QDir().mkpath(f.path(u"src"_qs));
        QDir().mkpath(f.path(u"dst"_qs));
        f.copy(true);
        QCOMPARE(namesIn(f.path(u"dst"_qs)), QStringList());
        QCOMPARE(f.session.failures().closingMessage(), u"Done."_qs);
    }

    void aMissingSourceFolderIsReportedAndListed()
    {
        FolderCopy f;
        QDir().mkpath(f.path(u"dst"_qs));
        f.dialogs.answerMessage();
        f.copy(true);
        QCOMPARE(f.dialogs.shown().size(), 1);
        QVERIFY(f.dialogs.shown()[0].text.contains(u"Main.CopyFilesInFolderFSO at line 102"_qs));
        QVERIFY(f.session.failures().closingMessage().endsWith(
            u": the source folder does not exist"_qs));
        QCOMPARE(namesIn(f.path(u"dst"_qs)), QStringList());
    }
};

TRESSALINE_REGISTER_TEST(FolderCopyTest)
#include "folder_copy_test.moc"
