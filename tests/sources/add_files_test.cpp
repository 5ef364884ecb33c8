#include "fake_file_system.h"
#ifdef Q_OS_UNIX
#include "raw_named_file.h"
#endif
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"
#include "lists/chosen_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

const QChar kNul(u'\0');
const QString kBadName = u"\r\rwas not added because it has bad characters in the filename."_qs;

// A window with one destination and a preview built from `sources`.
Form1& windowWithPreview(WindowFixture& fixture, const QStringList& sources,
                         FileSystem* fs = nullptr)
{
    Form1& w = fixture.create(fs);
    w.Form_Load();
    w.sourceList->append(sources);
    w.destinationList->append(u"/dest"_qs);
    // Rows appended straight to the lists do not reach the preview until this call rebuilds it.
    w.CorrelateListviewsWrapper();
    return w;
}

} // namespace

class AddFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theDialogIsSetUpBeforeItShows()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        // A name from an earlier use must not show up in the next dialog, so the command has to
        // clear it.
        w.openFileDialog.fileName = u"left over"_qs;
        fixture.dialogs.answerOpenFiles(QString());
        w.addFilesClicked();
        QCOMPARE(w.openFileDialog.fileName, QString());
        // The flags are compared as one number, so a change to a single bit fails the test.
        QCOMPARE(w.openFileDialog.flags, 0x280201);
        QCOMPARE(w.openFileDialog.title, u"Add File(s) - Hold Ctrl to select multiple files"_qs);
        QCOMPARE(w.openFileDialog.filter, u"All Files (*.*)|*.*|"_qs);
        QCOMPARE(fixture.dialogs.shown().size(), 1);
        QCOMPARE(fixture.dialogs.shown().first().kind, ScriptedDialogs::Kind::OpenFiles);
    }

    void cancelAddsNothingAndKeepsThePreview()
    {
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {u"/old"_qs});
        const auto before = w.previewPlan();
        fixture.dialogs.answerOpenFiles(QString());
        w.addFilesClicked();
        QCOMPARE(w.sourceList->texts(), QStringList{u"/old"_qs});
        // Compares the plan object, not its rows: a rebuild that gave the same rows would fail
        // too.
        QCOMPARE(w.previewPlan(), before);
    }

    void oneFileInADriveRootIsAddedAsReturned()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\"_qs);
        fs.addFile(u"C:\\report.txt"_qs);
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {}, &fs);
        // The answer holds no NUL, so it is taken as a full path and not as a folder followed by
        // names.
        fixture.dialogs.answerOpenFiles(u"C:\\report.txt"_qs);
        w.addFilesClicked();
        QCOMPARE(w.sourceList->texts(), QStringList{u"C:\\report.txt"_qs});
        QCOMPARE(w.previewPlan()->rowCount(), 1);
    }

    // The root is "/" here and the system drive's "C:\" on Windows.
    void twoFilesInTheRootGetOneSeparator()
    {
        const QString root = QDir::rootPath();
        QTemporaryFile first(root + u"tressaline-test-XXXXXX.txt"_qs);
        QTemporaryFile second(root + u"tressaline-test-XXXXXX.txt"_qs);
        if (!first.open() || !second.open())
            QSKIP("The root folder cannot be written here.");
        const QString a = first.fileName().mid(root.size());
        const QString b = second.fileName().mid(root.size());
        const QString nativeRoot = QDir::toNativeSeparators(root);
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {});
        fixture.dialogs.answerOpenFiles(nativeRoot + kNul + a + kNul + b);
        w.addFilesClicked();
        QCOMPARE(w.sourceList->texts(), (QStringList{nativeRoot + a, nativeRoot + b}));
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
    }

#ifdef Q_OS_UNIX // Windows names are UTF-16 text without control characters
    // Any byte but "/" may stand in a name here; only a name whose query fails is refused,
    // such as one a dialog decoded lossily.
    void badNamesAreRefusedAndTheRestAdded()
    {
        QTemporaryDir folder;
        const RawNamedFile files[] = {{folder.path(), "good.txt"},
                                      {folder.path(), "bell\x07 what?.txt"},
                                      {folder.path(), "latin\xe9.txt"},
                                      {folder.path(), "again.txt"}};
        for (const RawNamedFile& file : files)
            QVERIFY(file.created());
        const QString control = u"bell\u0007 what?.txt"_qs;
        const QString invalid = QFile::decodeName("latin\xe9.txt");
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {folder.path() + u"/again.txt"_qs});
        const auto before = w.previewPlan();
        fixture.dialogs.answerOpenFiles(folder.path() + kNul + u"good.txt"_qs + kNul + control +
                                        kNul + invalid + kNul + u"again.txt"_qs);
        fixture.dialogs.answerMessage();
        w.addFilesClicked();
        // A file listed already is not listed again.
        QCOMPARE(w.sourceList->texts(),
                 (QStringList{folder.path() + u"/again.txt"_qs, folder.path() + u"/good.txt"_qs,
                              folder.path() + u'/' + control}));
        QCOMPARE(w.sourceList->repeatsLeftOut(), 1);
        QCOMPARE(fixture.dialogs.messageTexts(),
                 (QStringList{folder.path() + u'/' + invalid + kBadName}));
        const auto& box = fixture.dialogs.shown().last();
        QCOMPARE(box.title, w.applicationTitle());
        QCOMPARE(box.icon, Dialogs::Icon::None);
        QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
        QVERIFY(w.previewPlan() != before);
        QCOMPARE(w.previewPlan()->rowCount(), 3);
    }
#endif

    void aSingleBadNameIsRefused()
    {
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {});
        // No such file exists, so the query for it fails and gives the same message as a badly
        // decoded name.
        fixture.dialogs.answerOpenFiles(nativeStyle(u"/nowhere/vanished.txt"));
        fixture.dialogs.answerMessage();
        w.addFilesClicked();
        QCOMPARE(w.sourceList->count(), 0);
        QCOMPARE(fixture.dialogs.messageTexts(),
                 QStringList{nativeStyle(u"/nowhere/vanished.txt") + kBadName});
    }

    // A dialog that fails adds nothing and leaves the preview alone: the buffer-too-small
    // failure with its own message, any other with the error report of its line.
    void aFailingDialogAddsNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("too many files")
            << 20476 << u"Tressaline"_qs
            << u"You've selected too many files to add.\r\rPlease try adding via the \"Add All\" button."_qs;
        QTest::newRow("any other failure") << 32755 << u"Application Error"_qs
                                           << u"Form1.PushButton1_Click at line 108"_qs;
    }
    void aFailingDialogAddsNothing()
    {
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, text);
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {u"/old"_qs});
        const auto before = w.previewPlan();
        fixture.dialogs.failOpenFiles(code);
        fixture.dialogs.answerMessage();
        w.addFilesClicked();
        QCOMPARE(fixture.dialogs.shown().size(), 2); // the dialog and one box
        const ScriptedDialogs::Shown& box = fixture.dialogs.shown().last();
        QCOMPARE(box.title.isEmpty() ? w.applicationTitle() : box.title, title);
        // Looks for a part of the text, since the error report can hold more than the procedure
        // and line.
        QVERIFY2(box.text.contains(text), qPrintable(box.text));
        QCOMPARE(w.sourceList->texts(), QStringList{u"/old"_qs});
        QCOMPARE(w.previewPlan(), before);
    }

    void clearListAndDoubleClickWaitWhileBusy()
    {
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {u"/a"_qs, u"/b"_qs, u"/c"_qs});
        const auto before = w.previewPlan();
        w.sourceList->selectRow(1);
        // While the pointer is busy, both commands must do nothing, even with a row selected.
        w.setMousePointer(Form1::BusyPointer);
        w.sourceListDoubleClicked();
        w.clearSourcesClicked();
        QCOMPARE(w.sourceList->count(), 3);
        QCOMPARE(w.previewPlan(), before);

        // A pointer other than the busy one does not block the commands: row 1, "/b", goes, and
        // the pointer stays as it was.
        w.setMousePointer(Form1::HandPointer);
        w.sourceListDoubleClicked();
        QCOMPARE(w.sourceList->texts(), (QStringList{u"/a"_qs, u"/c"_qs}));
        w.clearSourcesClicked();
        QCOMPARE(w.sourceList->count(), 0);
        w.sourceListDoubleClicked(); // on an empty list
        QCOMPARE(w.previewPlan()->rowCount(), 0);
        QCOMPARE(w.MousePointer(), int(Form1::HandPointer));
        QVERIFY(fixture.dialogs.shown().isEmpty());
    }

    void doubleClickingARowRemovesIt()
    {
        WindowFixture fixture;
        Form1& w = windowWithPreview(fixture, {u"/a"_qs, u"/b"_qs, u"/c"_qs});
        w.show();
        // Row positions and mouse events need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint second = w.sourceList->visualRect(w.sourceList->model()->index(1, 0)).center();
        // A double-click arrives as a click followed by the double-click itself.
        QTest::mouseClick(w.sourceList->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(w.sourceList->viewport(), Qt::LeftButton, {}, second);
        // One row is gone, not two: the plain click before the double-click must not remove
        // anything itself.
        QCOMPARE(w.sourceList->texts(), (QStringList{u"/a"_qs, u"/c"_qs}));
    }
};

TRESSALINE_REGISTER_TEST(AddFilesTest)
#include "add_files_test.moc"
