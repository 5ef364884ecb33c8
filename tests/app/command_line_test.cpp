#include "test_registry.h"

#include "build_options.h"

#include <QProcess>
#include <QTest>

class CommandLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersionPrintAndEndWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << u"--help"_qs << u"Usage: tressaline [--help | --version]"_qs;
        QTest::newRow("-h") << u"-h"_qs << u"Usage: tressaline [--help | --version]"_qs;
        QTest::newRow("--version")
            << u"--version"_qs << QStringLiteral("tressaline " TRESSALINE_VERSION);
        QTest::newRow("-v") << u"-v"_qs << QStringLiteral("tressaline " TRESSALINE_VERSION);
    }
    void helpAndVersionPrintAndEndWithoutADisplay()
    {
        QFETCH(QString, option);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TRESSALINE_EXECUTABLE), {option});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QStringList lines =
            QString::fromLocal8Bit(program.readAllStandardOutput()).split(u'\n');
        QTEST(lines.first(), "firstLine");
    }
};

TRESSALINE_REGISTER_TEST(CommandLineTest)
#include "command_line_test.moc"
