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
            QCOMPARE(err, "tressaline-copy: Stopped. 1 copy made, 1 not made, 0 not started, of 2 copies:\n"
                          "tressaline-copy: 1 copy was stopped before it was complete.\n");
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

    // After a stop one summary accounts for the whole plan: the copies made, not made and
    // never started add up to it, a copy the stop cut short is counted but not named, and
    // a real failure is still named. The second row of the big file waits for the first,
    // under way when the signal comes, so the stop finds it planned but not begun; the rows
    // after it are never judged. With folder rows the plan's copies are not all known: the
    // summary says after which row none was started.
    void theSummaryOfAStopAddsUpToThePlan_data()
    {
        QTest::addColumn<QByteArrayList>("sources");
        QTest::addColumn<QString>("made"); // the copy made before the signal
        QTest::addColumn<QByteArray>("summary");
        QTest::newRow("file rows")
            << QByteArrayList{"@/src/small.txt", "@/src/missing.txt", "@/src/big.bin", "@/src/big.bin",
                              "@/src/tree/one.txt"}
            << u"small.txt"_qs
            << QByteArray("Stopped. 1 copy made, 2 not made, 2 not started, of 5 copies:\n"
                          "1 copy was stopped before it was complete.\n"
                          "@/src/missing.txt to @/d/missing.txt: the source file does not exist\n");
        QTest::newRow("folder rows")
            << QByteArrayList{"@/src/tree/", "@/src/big.bin", "@/src/big.bin", "@/src/small.txt",
                              "@/src/tree/"}
            << u"one.txt"_qs
            << QByteArray("Stopped. 1 copy made, 1 not made, 1 not started; the rows after row 3 of 5 "
                          "were not started:\n"
                          "1 copy was stopped before it was complete.\n");
    }
    void theSummaryOfAStopAddsUpToThePlan()
    {
        QFETCH(QByteArrayList, sources);
        QFETCH(QString, made);
        QFETCH(QByteArray, summary);
        QTemporaryDir dir;
        const QByteArray at = pathBytes(dir.path());
        QVERIFY(writeFile(dir.filePath(u"src/small.txt"_qs), "small"));
        QVERIFY(writeFile(dir.filePath(u"src/tree/one.txt"_qs), "one"));
        QVERIFY(writeFile(dir.filePath(u"src/big.bin"_qs), QByteArray(16 << 20, 'b')));
        QVERIFY(QDir().mkpath(dir.filePath(u"d"_qs)));
        CopyProgram program;
        program.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        program.fault(u"WRITE"_qs, u"slow:50"_qs);
        QList<QByteArray> arguments;
        for (const QByteArray& source : std::as_const(sources))
            arguments.append(QByteArray(source).replace('@', at));
        arguments += {"--to", at + "/d"};
        QProcess process;
        program.start(process, arguments);
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY(QFileInfo::exists(dir.filePath(u"d/"_qs + made)));
        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 130);
        QCOMPARE(namesIn(dir.filePath(u"d"_qs)), QStringList{made});
        QByteArray expected;
        for (const QByteArray& line : summary.replace('@', at).split('\n')) {
            if (!line.isEmpty())
                expected += "tressaline-copy: " + line + '\n';
        }
        QCOMPARE(process.readAllStandardError(), expected);
    }
};

TRESSALINE_REGISTER_TEST(StopTest)
#include "stop_test.moc"
