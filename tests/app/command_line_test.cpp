/*
 * Runs the built program as a separate process and checks its exit code and what it prints. Each
 * test picks arguments and an environment, and runProgram hands back a Run to compare. Exit code 0
 * is expected for help and version, 2 for a start without a display or with an unknown option.
 */
#include "test_registry.h"

#include "build_options.h"

#include <QProcess>
#include <QTest>

namespace {

const QString kUsage = u"Usage: tressaline [--] [FILE | FOLDER]..."_qs;

struct Run
{
    // Stays -1 when the program did not start, crashed or ran past the time limit, so such a run
    // matches neither 0 nor 2.
    int exitCode = -1;
    QString output;
    QString errors;
};

// The program as a user starts it, with `environment` changed: a value of "" removes a name.
Run runProgram(const QStringList& arguments, const QList<QPair<QString, QString>>& environment)
{
    QProcessEnvironment changed = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        if (value.isEmpty())
            changed.remove(name);
        else
            changed.insert(name, value);
    }
    QProcess program;
    program.setProcessEnvironment(changed);
    program.start(QStringLiteral(TRESSALINE_EXECUTABLE), arguments);
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

// QT_QPA_PLATFORM goes too, as a platform such as offscreen, inherited from the test's own
// environment, would let the program open a window without a display.
const QList<QPair<QString, QString>> kNoDisplay{
    {u"DISPLAY"_qs, QString()}, {u"WAYLAND_DISPLAY"_qs, QString()}, {u"QT_QPA_PLATFORM"_qs, QString()}};

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersionPrintAndEndWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << u"--help"_qs << kUsage;
        QTest::newRow("-h") << u"-h"_qs << kUsage;
        QTest::newRow("--version")
            << u"--version"_qs << QStringLiteral("tressaline " TRESSALINE_VERSION);
        QTest::newRow("-v") << u"-v"_qs << QStringLiteral("tressaline " TRESSALINE_VERSION);
    }
    void helpAndVersionPrintAndEndWithoutADisplay()
    {
        QFETCH(QString, option);
        const Run run = runProgram({option}, kNoDisplay);
        QCOMPARE(run.exitCode, 0);
        QTEST(run.output.split(u'\n').first(), "firstLine");
    }

    // Anything else needs a window; the toolkit would abort, the program says why and ends.
    void withoutADisplayTheProgramSaysSoAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::newRow("no arguments") << QStringList() << QString();
        QTest::newRow("a file") << QStringList{u"/etc/hostname"_qs} << QString();
        QTest::newRow("an unknown option") << QStringList{u"--anything"_qs} << QString();
        // Named, but no server answers there.
        QTest::newRow("a display nobody serves") << QStringList() << u":987"_qs;
    }
    void withoutADisplayTheProgramSaysSoAndEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QList<QPair<QString, QString>> environment = kNoDisplay;
        // runProgram applies the entries in order, so this one overrides the removal of DISPLAY in
        // kNoDisplay; an empty display removes it again, which changes nothing.
        environment.append({u"DISPLAY"_qs, display});
        const Run run = runProgram(arguments, environment);
        QCOMPARE(run.exitCode, 2);
        // Exit code 2 also stands for an unknown option, so the text is what tells the two apart.
        QVERIFY2(run.errors.contains(u"tressaline needs a graphical session"_qs), qPrintable(run.errors));
    }

    void anUnknownOptionIsRefusedBeforeTheWindowOpens()
    {
        // The offscreen platform needs no display server, so the run gets past a missing display
        // and ends for the option alone.
        const Run run = runProgram({u"--bogus"_qs}, {{u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs}});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(u"unknown option --bogus"_qs), qPrintable(run.errors));
    }
};

TRESSALINE_REGISTER_TEST(CommandLineTest)
#include "command_line_test.moc"
