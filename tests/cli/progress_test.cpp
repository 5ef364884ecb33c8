#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include "cli/progress_line.h"
#include "copy/run_sizes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// A pseudo-terminal for the program's standard error; reads what it shows.
class Terminal
{
public:
    Terminal() { m_open = ::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0; }
    ~Terminal()
    {
        closeSlave();
        if (m_open)
            ::close(m_master);
    }
    bool isOpen() const { return m_open; }
    int slave() const { return m_slave; }
    // The program has its own copy; ours would keep the terminal open after it ends.
    void closeSlave()
    {
        if (m_slave >= 0)
            ::close(std::exchange(m_slave, -1));
    }
    // Reads what is there without waiting, so that the program never blocks on a full
    // terminal.
    void read()
    {
        ::fcntl(m_master, F_SETFL, O_NONBLOCK);
        char buffer[4096];
        for (ssize_t got; (got = ::read(m_master, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, got);
    }
    QByteArray shown;

private:
    bool m_open = false;
    int m_master = -1;
    int m_slave = -1;
};

} // namespace

class ProgressTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The line that redraws itself is for a person at a terminal, unless --quiet; a run that
    // went well prints nothing more unless --verbose asks for the summary.
    void progressShowsOnlyOnATerminal_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<bool>("summary");
        QTest::newRow("terminal") << true << QByteArray() << true << false;
        QTest::newRow("terminal, quiet") << true << QByteArray("--quiet") << false << false;
        QTest::newRow("terminal, verbose") << true << QByteArray("--verbose") << true << true;
        QTest::newRow("not a terminal") << false << QByteArray() << false << false;
        QTest::newRow("not a terminal, verbose") << false << QByteArray("-v") << false << true;
    }
    void progressShowsOnlyOnATerminal()
    {
        QFETCH(bool, terminal);
        QFETCH(QByteArray, option);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"src/data.bin"_qs), QByteArray(1 << 20, 'p')));
        QVERIFY(QDir().mkpath(dir.filePath(u"d"_qs)));
        CopyProgram program;
        // Slow writes keep the copy going long enough to show its progress.
        program.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        program.fault(u"WRITE"_qs, u"slow:50"_qs);
        QList<QByteArray> arguments{pathBytes(dir.filePath(u"src/data.bin"_qs)), "--to",
                                    pathBytes(dir.filePath(u"d"_qs))};
        if (!option.isEmpty())
            arguments.prepend(option);

        Terminal tty;
        QVERIFY(tty.isOpen());
        QProcess process;
        program.start(process, arguments, terminal ? tty.slave() : -1);
        QVERIFY(process.waitForStarted());
        tty.closeSlave();
        while (!process.waitForFinished(50))
            tty.read();
        tty.read();
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(readFile(dir.filePath(u"d/data.bin"_qs)), QByteArray(1 << 20, 'p'));

        const QByteArray shown = terminal ? tty.shown : process.readAllStandardError();
        QFETCH(bool, progress);
        QVERIFY2(shown.contains("of 1 file, ") == progress, shown);
        QVERIFY2(shown.contains(" of 1.0 MiB") == progress, shown);
        QFETCH(bool, summary);
        const QByteArray line = "tressaline-copy: 1 copy made.";
        QVERIFY2(shown.endsWith(line + (terminal ? "\r\n" : "\n")) == summary, shown);
        if (!progress)
            QCOMPARE(shown, summary ? line + '\n' : QByteArray());
    }

    // Amounts and speed in one family of units, so that a person can set one against the other.
    void theLineGivesAmountsAndSpeedInOneFamilyOfUnits()
    {
        constexpr qint64 kGiB = qint64(1) << 30;
        const RunProgress progress{kGiB, 4 * (kGiB + RunSizes::kCopyWeight), kGiB, 4 * kGiB, {}, false, 4000};
        QCOMPARE(progressLine(progress, 1),
                 u"1 of 4 files, 1.0 of 4.0 GiB, 256 MiB/s, 12 s left"_qs);
    }
};

TRESSALINE_REGISTER_TEST(ProgressTest)
#include "progress_test.moc"
