#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Separates the parts of an answer with several files: the folder, a NUL, the first name, a NUL,
// the next name. An answer without a NUL is one full path.
const QChar kNul(u'\0');

#ifdef Q_OS_UNIX
// A control character is a name like any other here.
const QString kOddName = u"odd\u0001.txt"_qs;
#else
// Windows names hold no control characters, but one beyond ASCII is like any other.
const QString kOddName = u"odd\u6f22.txt"_qs;
#endif

Form1& loadedWindow(WindowFixture& fixture, FileSystem* fs = nullptr)
{
    Form1& w = fixture.create(fs);
    w.Form_Load();
    w.sourceList->append(u"/kept"_qs);
    w.destinationList->append(u"/dest"_qs);
    // The preview is built after both entries are in, so tests start with one that is current.
    // Whatever is appended later makes it stale until the next rebuild.
    w.CorrelateListviewsWrapper();
    return w;
}

} // namespace

class LoadListCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twoTextFilesLoadInTurnAndRebuildOnce()
    {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(u"one.txt"_qs), "/a\r\n/b\r\n"));
        QVERIFY(writeFile(folder.filePath(u"two.txt"_qs), "/c\n\n/d\n"));
        QVERIFY(writeFile(folder.filePath(u"empty.txt"_qs), ""));
        WindowFixture fixture;
        Form1& w = loadedWindow(fixture);
        fixture.dialogs.answerOpenFiles(QDir::toNativeSeparators(folder.path()) + kNul +
                                        u"one.txt"_qs + kNul + u"empty.txt"_qs + kNul +
                                        u"two.txt"_qs);
        w.loadSourceListClicked();
        const QStringList expected{u"/kept"_qs, u"/a"_qs, u"/b"_qs, u"/c"_qs, QString(), u"/d"_qs};
        QCOMPARE(w.sourceList->texts(), expected);
        QCOMPARE(w.previewPlan()->rowCount(), 6);
        QCOMPARE(w.openFileDialog.title,
                 u"Load List Of Files - choose text files that list the files to copy"_qs);
        QCOMPARE(w.openFileDialog.filter, u"Text files|*.txt|All files|*|"_qs);
        QCOMPARE(w.openFileDialog.flags, 0x280201);
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
    }

    void cancelLoadsNothingButRebuilds()
    {
        WindowFixture fixture;
        Form1& w = loadedWindow(fixture);
        w.sourceList->append(u"/since"_qs); // the preview is stale now
        // An empty answer stands for a cancelled dialog.
        fixture.dialogs.answerOpenFiles(QString());
        w.loadSourceListClicked();
        QCOMPARE(w.sourceList->count(), 2);
        // The preview had one row before /since was appended, so two rows show that cancelling
        // still rebuilt it.
        QCOMPARE(w.previewPlan()->rowCount(), 2);
    }

    void aFailedDialogIsReportedAndLoadsNothing()
    {
        WindowFixture fixture;
        Form1& w = loadedWindow(fixture);
        fixture.dialogs.failOpenFiles(20476);
        fixture.dialogs.answerMessage();
        w.loadSourceListClicked();
        QCOMPARE(fixture.dialogs.shown().last().title, u"Application Error"_qs);
        // Only the procedure and line are looked for, so the rest of the report's wording is left
        // open.
        QVERIFY(fixture.dialogs.shown().last().text.contains(
            u"Form1.PushButton8_Click at line 108"_qs));
        QCOMPARE(w.sourceList->count(), 1);
    }

    void missingAndBadlyNamedFilesAreSkipped()
    {
        FakeFileSystem fs{PathStyle::native()};
        fs.addFolder(nativeStyle(u"/lists"));
        fs.addFile(nativeStyle(u"/lists/ok.txt"), "/x");
        fs.addFile(nativeStyle(u"/lists/") + kOddName, "/y");
        WindowFixture fixture;
        Form1& w = loadedWindow(fixture, &fs);
        // A name the system does not have (as a dialog that decoded it lossily hands it over)
        // cannot be used.
        fixture.dialogs.answerOpenFiles(nativeStyle(u"/lists") + kNul + kOddName + kNul +
                                        u"lost\uFFFD.txt"_qs + kNul + u"ok.txt"_qs);
        fixture.dialogs.answerMessage();
        w.loadSourceListClicked();
        QCOMPARE(fixture.dialogs.messageTexts(),
                 QStringList{nativeStyle(u"/lists/lost\uFFFD.txt") +
                             u"\r\rwas not added because it has bad characters in the filename."_qs});
        // Entries follow the order of the names in the answer, not the order in which the files
        // were added to the fake. The odd name gives /y, the lost name is refused with a message,
        // and ok.txt still gives /x.
        QCOMPARE(w.sourceList->texts(), (QStringList{u"/kept"_qs, u"/y"_qs, u"/x"_qs}));
    }

#ifdef Q_OS_UNIX // QFile::link makes shortcut files on Windows, not links
    // A dangling link can be queried, but there is no file behind it.
    void aFileThatIsNotThereSaysFileNotFound()
    {
        QTemporaryDir folder;
        const QString link = folder.filePath(u"list.txt"_qs);
        // The first argument is the target, and gone.txt is not created anywhere in this test.
        QVERIFY(QFile::link(folder.filePath(u"gone.txt"_qs), link));
        WindowFixture fixture;
        Form1& w = loadedWindow(fixture);
        fixture.dialogs.answerOpenFiles(link);
        fixture.dialogs.answerMessage();
        w.loadSourceListClicked();
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{u"File not found"_qs});
        QCOMPARE(fixture.dialogs.shown().last().title, w.applicationTitle());
        QCOMPARE(w.sourceList->count(), 1);
        QCOMPARE(w.previewPlan()->rowCount(), 1);
    }
#endif

    // The reported line depends on the kind of answer: 118 for a single full path, 136 for a
    // folder with several names.
    void aReadFailureIsReportedAtTheLoadingLine_data()
    {
        QTest::addColumn<bool>("severalFiles");
        QTest::addColumn<int>("line");
        QTest::newRow("one file") << false << 118;
        QTest::newRow("several files") << true << 136;
    }
    void aReadFailureIsReportedAtTheLoadingLine()
    {
        QFETCH(bool, severalFiles);
        QFETCH(int, line);
        FakeFileSystem fs{PathStyle::native()};
        fs.addFolder(nativeStyle(u"/lists"));
        fs.addFile(nativeStyle(u"/lists/locked.txt"), "/a\r\n/b\r\n/c\r\n");
        // Each line of locked.txt takes 4 bytes, so 8 bytes deliver exactly /a and /b, and the
        // read fails before /c.
        fs.failReadingAfter(nativeStyle(u"/lists/locked.txt"), 8);
        fs.addFile(nativeStyle(u"/lists/next.txt"), "/n\r\n");
        WindowFixture fixture;
        Form1& w = loadedWindow(fixture, &fs);
        fixture.dialogs.answerOpenFiles(
            severalFiles ? nativeStyle(u"/lists") + kNul + u"locked.txt"_qs + kNul + u"next.txt"_qs
                         : nativeStyle(u"/lists/locked.txt"));
        fixture.dialogs.answerMessage();
        w.loadSourceListClicked();
        QCOMPARE(fixture.dialogs.shown().last().title, u"Application Error"_qs);
        QVERIFY(fixture.dialogs.shown().last().text.contains(
            u"Form1.PushButton8_Click at line %1"_qs.arg(line)));
        QStringList expected{u"/kept"_qs, u"/a"_qs, u"/b"_qs};
        // The failure ends only the file it happened in; the next chosen file is still loaded.
        if (severalFiles)
            expected.append(u"/n"_qs);
        QCOMPARE(w.sourceList->texts(), expected);
        // The preview is rebuilt after a failure too, with three rows for one file and four for
        // several.
        QCOMPARE(w.previewPlan()->rowCount(), expected.size());
    }
};

TRESSALINE_REGISTER_TEST(LoadListCommandTest)
#include "load_list_command_test.moc"
