/*
 * Checks loading destinations from text files and removing them by a piece of their text. Dialog
 * answers are queued in the order the commands ask for them: a message first, then the files to
 * open, then a message for any error. Loading appends each line as an entry, a failed read keeps
 * the lines it got, and each command ends with the preview rebuilt. The tests see that rebuild
 * because they change the lists directly beforehand, which leaves the old row count behind.
 */
#include "fake_file_system.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kOpening = u"Load a list of destination folders from a text file."_qs;

// The file closes when the function returns, so its content is on disk before the window reads it.
// The full path is returned for callers that need it.
QString writeList(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// One source, one destination, and a preview left stale by a source added afterwards.
void fill(Form1& w)
{
    w.Form_Load();
    w.sourceList->append(u"/src/a"_qs);
    w.destinationList->append(u"/d1/"_qs);
    // Builds a plan of one row here. The source added next makes the true count two, so a test can
    // tell a rebuilt plan from this old one.
    w.CorrelateListviewsWrapper();
    w.sourceList->append(u"/src/b"_qs);
}

} // namespace

class DestinationListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsEveryLineAsWritten()
    {
        QTemporaryDir dir;
        // Line endings are removed but nothing else: the blank line becomes an empty entry and the
        // spaces around /spaced stay. The last line ending adds no further entry.
        writeList(dir, u"one.txt"_qs, "/out1\r\n/out2/\r\n\r\n /spaced \r\n");
        // A last line without a line ending still counts, and a folder that does not exist is
        // still listed.
        writeList(dir, u"two.txt"_qs, "/nowhere/at/all");
        WindowFixture fixture;
        Form1& w = fixture.create();
        fill(w);
        fixture.dialogs.answerMessage();
        // Several picked files arrive as one string, the folder first and then the names, parted
        // by NUL characters.
        fixture.dialogs.answerOpenFiles(dir.path() + u"\0one.txt\0two.txt"_qs);
        w.loadDestinationListClicked();
        QCOMPARE(w.destinationList->texts(),
                 (QStringList{u"/d1/"_qs, u"/out1"_qs, u"/out2/"_qs, QString(), u" /spaced "_qs,
                              u"/nowhere/at/all"_qs}));
        QCOMPARE(fixture.dialogs.shown().at(0).text, kOpening);
        QCOMPARE(fixture.dialogs.shown().at(1).kind, ScriptedDialogs::Kind::OpenFiles);
        // Two sources times six destinations, the blank one included.
        QCOMPARE(w.previewPlan()->rowCount(), 12);
    }

    void cancelLoadsNothingButRebuilds()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fill(w);
        fixture.dialogs.answerMessage();
        fixture.dialogs.answerOpenFiles(QString());
        w.loadDestinationListClicked();
        QCOMPARE(w.destinationList->count(), 1);
        // Two sources and one destination; the old plan would still say one row.
        QCOMPARE(w.previewPlan()->rowCount(), 2);
    }

    void aReadFailureKeepsWhatWasReadAndGoesOn()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\lists"_qs);
        fs.addFile(u"C:\\lists\\dest.txt"_qs, "D:\\Out1\r\nD:\\Out2\\\r\nD:\\Out3\r\n");
        // The first line takes 9 bytes with its ending and the second 10, so 18 bytes stop between
        // the carriage return and the line feed of the second. Its text is complete by then, while
        // the third line is never reached.
        fs.failReadingAfter(u"C:\\lists\\dest.txt"_qs, 18);
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        w.Form_Load();
        fixture.dialogs.answerMessage();
        fixture.dialogs.answerOpenFiles(u"C:\\lists\\dest.txt"_qs);
        // This answer is for the error message, the second one shown after the opening text.
        fixture.dialogs.answerMessage();
        w.loadDestinationListClicked();
        QCOMPARE(w.destinationList->texts(), (QStringList{u"D:\\Out1"_qs, u"D:\\Out2\\"_qs}));
        QVERIFY(fixture.dialogs.messageTexts().at(1).contains(u"Form1.PushButton10_Click at line 120\r\r"_qs));
    }

    void filtersRemoveByTextAndRebuild_data()
    {
        QTest::addColumn<bool>("containing");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("pointer");
        const QStringList all{u"C:\\Backup\\"_qs, u"D:\\Old\\BACKUP2\\"_qs, u"d:\\data\\"_qs, u"E:\\Data\\"_qs};
        QTest::newRow("containing, any case") << true << u"backup"_qs << QStringList{u"d:\\data\\"_qs, u"E:\\Data\\"_qs}
                                              << int(Form1::ArrowPointer);
        QTest::newRow("not containing") << false << u"D:\\"_qs
                                        << QStringList{u"D:\\Old\\BACKUP2\\"_qs, u"d:\\data\\"_qs}
                                        << int(Form1::ArrowPointer);
        // Cancel gives an empty answer, which must not be taken as a text that every entry
        // contains.
        QTest::newRow("cancel") << true << QString() << all << int(Form1::HandPointer);
    }
    void filtersRemoveByTextAndRebuild()
    {
        QFETCH(bool, containing);
        QFETCH(QString, answer);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append(u"/src/a"_qs);
        w.destinationList->append(
            {u"C:\\Backup\\"_qs, u"D:\\Old\\BACKUP2\\"_qs, u"d:\\data\\"_qs, u"E:\\Data\\"_qs});
        // Starts with the hand pointer so that the two outcomes differ: a filter that ran ends on
        // the arrow, a cancelled one leaves the hand.
        w.setMousePointer(Form1::HandPointer);
        fixture.dialogs.answerInput(answer);
        containing ? w.removeDestinationsContainingClicked()
                   : w.removeDestinationsNotContainingClicked();
        QTEST(w.destinationList->texts(), "kept");
        QTEST(w.MousePointer(), "pointer");
        // One source makes the row count equal to the entries left. This holds for the cancel row
        // too, so the plan is rebuilt even when nothing is removed.
        QCOMPARE(w.previewPlan()->rowCount(), w.destinationList->count());
        QCOMPARE(fixture.dialogs.shown().at(0).text,
                 containing ? u"Remove entries containing: "_qs : u"Remove entries not containing: "_qs);
    }
};

TRESSALINE_REGISTER_TEST(DestinationListsTest)
#include "destination_lists_test.moc"
