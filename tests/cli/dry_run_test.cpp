#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/plan_view.h"
#include "core/name_bytes.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The entries both lists are made of, "@" for the test's folder: a doubled separator, a
// folder row, a name that is not UTF-8, an empty line, a backslash and a space.
const QList<QByteArray> kSources{
    "@/src/a.txt",          "@/src//b b.txt", "@/src/tree/", "@/src/caf\xe9.txt", "",
    "@/src/back\\slash.txt"};
const QList<QByteArray> kDestinations{"@/d1", "@/d2/"};

QList<QByteArray> placed(QList<QByteArray> entries, const QByteArray& at)
{
    for (QByteArray& entry : entries)
        entry.replace('@', at);
    return entries;
}

// A list text file as other programs write them: a byte-order mark, CR LF lines, a lone CR
// and a last line that ends with LF alone.
QByteArray listText(const QList<QByteArray>& entries)
{
    QByteArray text = "\xef\xbb\xbf";
    for (qsizetype i = 0; i < entries.size(); ++i)
        text += entries[i] + (i + 1 == entries.size() ? "\n" : i == 1 ? "\r" : "\r\n");
    return text;
}

// The preview of the window that loaded both list files with its "Load List" commands, as
// the text it shows.
QString windowPreview(const QString& sourceList, const QString& destinationList)
{
    WindowFixture fixture;
    Form1& w = fixture.create();
    w.Form_Load();
    fixture.dialogs.answerOpenFiles(sourceList);
    w.PushButton8_Click();
    fixture.dialogs.answerMessage();
    fixture.dialogs.answerOpenFiles(destinationList);
    w.PushButton10_Click();
    w.Text4->selectAll();
    return w.Text4->selectedText();
}

} // namespace

class DryRunTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The same list files, or the same entries as arguments, give the rows the window shows.
    void theDryRunPrintsTheWindowsPreview_data()
    {
        QTest::addColumn<bool>("fromLists");
        QTest::newRow("list files") << true;
        QTest::newRow("arguments") << false;
    }
    void theDryRunPrintsTheWindowsPreview()
    {
        QFETCH(bool, fromLists);
        QTemporaryDir dir;
        const QByteArray at = pathBytes(dir.path());
        QVERIFY(QDir().mkpath(dir.filePath(u"d1"_qs)));
        const QString sourceList = dir.filePath(u"sources.txt"_qs);
        const QString destinationList = dir.filePath(u"destinations.txt"_qs);
        QVERIFY(writeFile(sourceList, listText(placed(kSources, at))));
        QVERIFY(writeFile(destinationList, listText(placed(kDestinations, at))));
        const QString preview = windowPreview(sourceList, destinationList);
        QCOMPARE(preview.count(u'\n'), kSources.size() * kDestinations.size());

        const QList<QByteArray> arguments =
            fromLists
                ? QList<QByteArray>{"--sources-from", pathBytes(sourceList), "--destinations-from",
                                    pathBytes(destinationList)}
                : placed(kSources, at) + QList<QByteArray>{"--to"} + placed(kDestinations, at);
        const Finished text = CopyProgram().run(QList<QByteArray>{"--dry-run"} + arguments);
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(nameFromBytes(text.out), preview);
        QCOMPARE(text.err, QByteArray());

        const Finished json = CopyProgram().run(QList<QByteArray>{"-n", "--json"} + arguments);
        QCOMPARE(json.exitCode, 0);
        QString rows;
        for (const QJsonValue row :
             QJsonDocument::fromJson(json.out).object().value(u"rows").toArray()) {
            rows += row.toObject().value(u"source").toString() + u" will be copied to "_qs +
                    row.toObject().value(u"target").toString() + u'\n';
        }
        QCOMPARE(rows, preview);
        QCOMPARE(namesIn(dir.filePath(u"d1"_qs)), QStringList());
    }

    // A path typed in a shell is taken from the folder the program runs in.
    void operandsThatAreNotFullPathsAreTakenFromTheWorkingFolder()
    {
        QTemporaryDir dir;
        CopyProgram program;
        program.setWorkingFolder(dir.path());
        const Finished run =
            program.run({"--dry-run", "a.txt", "./tree/", "./", ".", "--to", "d", "/abs"});
        QCOMPARE(run.exitCode, 0);
        const QByteArray at = pathBytes(QDir(dir.path()).canonicalPath());
        QCOMPARE(run.out, at + "/a.txt will be copied to " + at + "/d/a.txt\n" + at +
                              "/a.txt will be copied to /abs/a.txt\n" + at +
                              "/tree/ will be copied to " + at + "/d/\n" + at +
                              "/tree/ will be copied to /abs/\n" + at + "/ will be copied to " +
                              at + "/d/\n" + at + "/ will be copied to /abs/\n" + at +
                              " will be copied to " + at + "/d/" + at.mid(at.lastIndexOf('/') + 1) +
                              "\n" + at + " will be copied to /abs/" +
                              at.mid(at.lastIndexOf('/') + 1) + "\n");
    }
};

TRESSALINE_REGISTER_TEST(DryRunTest)
#include "dry_run_test.moc"
