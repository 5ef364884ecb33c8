#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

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
    // The line that redraws itself is for a person at a terminal; a log gets only the
    // summary, and --quiet not even that when all went well.
    void progressShowsOnlyOnATerminal_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<bool>("summary");
        QTest::newRow("terminal") << true << false << true << true;
        QTest::newRow("terminal, quiet") << true << true << false << false;
        QTest::newRow("not a terminal") << false << false << false << true;
    }
    void progressShowsOnlyOnATerminal()
    {
        QFETCH(bool, terminal);
        QFETCH(bool, quiet);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"src/data.bin"_qs), QByteArray(1 << 20, 'p')));
        QVERIFY(QDir().mkpath(dir.filePath(u"d"_qs)));
        CopyProgram program;
        // Slow writes keep the copy going long enough to show its progress.
        program.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        program.fault(u"WRITE"_qs, u"slow:50"_qs);
        QList<QByteArray> arguments{pathBytes(dir.filePath(u"src/data.bin"_qs)), "--to",
                                    pathBytes(dir.filePath(u"d"_qs))};
        if (quiet)
            arguments.prepend("--quiet");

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
        QVERIFY2(shown.endsWith("1 copy made.\r\n") == (summary && terminal), shown);
        if (!terminal)
            QCOMPARE(shown, summary ? QByteArray("1 copy made.\n") : QByteArray());
        if (quiet)
            QCOMPARE(shown, QByteArray());
    }
};

TRESSALINE_REGISTER_TEST(ProgressTest)
#include "progress_test.moc"
