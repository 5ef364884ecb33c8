#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Arguments = QList<QByteArray>;

// A folder f with a sub-folder A, a file beside them, and an empty folder d.
bool makeStates(const QTemporaryDir& dir)
{
    return writeFile(dir.filePath(u"f/x.txt"_qs), "x") &&
           writeFile(dir.filePath(u"f/A/y.txt"_qs), "y") &&
           writeFile(dir.filePath(u"file.txt"_qs), "a file") &&
           QDir().mkpath(dir.filePath(u"d"_qs));
}

QStringList under(const QTemporaryDir& dir, const QStringList& paths)
{
    QStringList full;
    for (const QString& path : paths)
        full.append(QDir::toNativeSeparators(dir.path() + u'/' + path));
    return full;
}

// "SOURCE to TARGET: REASON" of each copy the run did not make.
QStringList failuresOf(const QList<FailedCopy>& failures)
{
    QStringList lines;
    for (const FailedCopy& failure : failures)
        lines.append(u"%1 to %2: %3"_qs.arg(failure.source, failure.target, failure.reason));
    lines.sort();
    return lines;
}

QStringList failuresOf(const QJsonArray& rows)
{
    QStringList lines;
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (row.value(u"outcome").toString() == u"not copied")
            lines.append(u"%1 to %2: %3"_qs.arg(row.value(u"source").toString(),
                                                row.value(u"target").toString(),
                                                row.value(u"reason").toString()));
    }
    lines.sort();
    return lines;
}

} // namespace

class FrontEndsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { clearSettings(); }

    // The window tells a failed step in its numbered report, as it always has; the command
    // line says the same copies were not made, for the same reasons, in plain lines.
    void bothFrontEndsTellTheSameRun_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<QStringList>("boxes"); // what each box but the closing one says
        QTest::addColumn<int>("exitCode");
        QTest::newRow("a file given as a folder row")
            << QStringList{u"file.txt/"_qs} << QStringList{u"d"_qs}
            << QStringList{u"Main.CopyFilesInFolderFSO at line 102"_qs} << 1;
        QTest::newRow("a folder row into its own sub-folder")
            << QStringList{u"f/"_qs} << QStringList{u"f/A"_qs} << QStringList() << 1;
        QTest::newRow("the same file twice") << QStringList{u"f/x.txt"_qs, u"f/x.txt"_qs}
                                             << QStringList{u"d"_qs} << QStringList() << 0;
        QStringList attempts(10, u"Form1.PushButton2_Click at line 150"_qs);
        QTest::newRow("a folder row whose parent is missing")
            << QStringList{u"f/"_qs} << QStringList{u"none/deeper"_qs}
            << attempts + QStringList{u"Destination folder does not exist.\r\n"_qs} << 1;
    }
    void bothFrontEndsTellTheSameRun()
    {
        QFETCH(QStringList, sources);
        QFETCH(QStringList, destinations);
        QFETCH(QStringList, boxes);
        QFETCH(int, exitCode);
        QTemporaryDir windowDir;
        QTemporaryDir programDir;
        QVERIFY(makeStates(windowDir) && makeStates(programDir));

        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.overwriteOption->setChecked(true);
        w.sourceList->append(under(windowDir, sources));
        w.destinationList->append(under(windowDir, destinations));
        w.CorrelateListviewsWrapper();
        for (qsizetype i = 0; i <= boxes.size(); ++i)
            fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        const QStringList shown = fixture.dialogs.messageTexts();
        QCOMPARE(shown.size(), boxes.size() + 1);
        for (qsizetype i = 0; i < boxes.size(); ++i)
            QVERIFY2(shown[i].contains(boxes[i]), qPrintable(shown[i]));
        QVERIFY(shown.last().startsWith(exitCode == 0 ? u"Done."_qs : u"Done, with failures."_qs));

        Arguments arguments{"--json"};
        for (const QString& source : under(programDir, sources))
            arguments.append(pathBytes(source));
        arguments.append("--to");
        for (const QString& destination : under(programDir, destinations))
            arguments.append(pathBytes(destination));
        const Finished run = CopyProgram().run(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(!run.err.contains("Application Error") && !run.err.contains("at line"), run.err);

        const QStringList windowFailures =
            failuresOf(fixture.dialogs.reportedFailures())
                .replaceInStrings(QDir::toNativeSeparators(windowDir.path()), u"@"_qs);
        const QStringList programFailures =
            failuresOf(QJsonDocument::fromJson(run.out).object().value(u"rows").toArray())
                .replaceInStrings(QDir::toNativeSeparators(programDir.path()), u"@"_qs);
        QCOMPARE(windowFailures, programFailures);
        QCOMPARE(windowFailures.isEmpty(), exitCode == 0);
    }
};

TRESSALINE_REGISTER_TEST(FrontEndsTest)
#include "front_ends_test.moc"
