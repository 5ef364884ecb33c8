#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class StopTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Stopped in mid-copy, the program removes the copy under way, keeps the ones made, says
    // so, and ends with the status of the signal.
    void aSignalStopsTheRunAndRemovesTheCopiesUnderWay_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("json");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("Ctrl+C") << SIGINT << false << 130;
        QTest::newRow("SIGTERM, JSON") << SIGTERM << true << 143;
    }
    void aSignalStopsTheRunAndRemovesTheCopiesUnderWay()
    {
        QFETCH(int, signal);
        QFETCH(bool, json);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"src/small.txt"_qs), "small"));
        QVERIFY(writeFile(dir.filePath(u"src/big.bin"_qs), QByteArray(16 << 20, 'b')));
        QVERIFY(QDir().mkpath(dir.filePath(u"d"_qs)));
        CopyProgram program;
        program.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        program.fault(u"WRITE"_qs, u"slow:50"_qs);
        QProcess process;
        const QByteArray big = pathBytes(dir.filePath(u"src/big.bin"_qs));
        const QByteArray target = pathBytes(dir.filePath(u"d"_qs));
        QList<QByteArray> arguments{pathBytes(dir.filePath(u"src/small.txt"_qs)), big, "--to",
                                    target};
        if (json)
            arguments.prepend("--json");
        program.start(process, arguments);
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY(QFileInfo::exists(dir.filePath(u"d/small.txt"_qs)));
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QTEST(process.exitCode(), "exitCode");

        QCOMPARE(namesIn(dir.filePath(u"d"_qs)), QStringList{u"small.txt"_qs});
        QCOMPARE(readFile(dir.filePath(u"d/small.txt"_qs)), QByteArray("small"));
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (!json) {
            QCOMPARE(err, "tressaline-copy: Stopped. 1 copy made, 1 not made:\ntressaline-copy: " +
                              big + " to " + target +
                              "/big.bin: the copy was stopped before it was complete\n");
            return;
        }
        QCOMPARE(err, QByteArray());
        QVERIFY2(out.contains("\"target\": \"" + target +
                              "/big.bin\", \"size\": 16777216, \"outcome\": \"not copied\", "
                              "\"code\": \"not_copied\", "
                              "\"reason\": \"the copy was stopped before it was complete\", "
                              "\"reasonCode\": \"stopped\"}"),
                 out);
        QVERIFY2(out.contains("\"made\": 1, \"kept\": 0, \"notMade\": 1, \"damaged\": 0, \"stopped\": true"), out);
    }
};

TRESSALINE_REGISTER_TEST(StopTest)
#include "stop_test.moc"
