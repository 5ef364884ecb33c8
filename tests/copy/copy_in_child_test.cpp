#include "test_files.h"
#include "test_registry.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// A copy made by a process of its own, with faults loaded into it.
struct ChildCopy
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    ChildCopy()
    {
        environment.insert(u"LD_PRELOAD"_qs, QStringLiteral(TRESSALINE_FAULTS));
        // The fault library comes before the sanitizers' own in a sanitized build.
        environment.insert(u"ASAN_OPTIONS"_qs,
                           environment.value(u"ASAN_OPTIONS"_qs) + u":verify_asan_link_order=0"_qs);
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    void fault(const QString& name, const QString& value)
    {
        environment.insert(u"TRESSALINE_FAULT_"_qs + name, value);
    }
    void start(QProcess& child, const QString& source, const QStringList& destinations, bool keep = false)
    {
        child.setProcessEnvironment(environment);
        QStringList arguments = QStringList{source} + destinations;
        if (keep)
            arguments.prepend(u"--keep"_qs);
        child.start(QStringLiteral(TRESSALINE_COPY_CHILD), arguments);
    }
    // Runs the copy to its end; returns what it printed.
    QString run(const QString& source, const QStringList& destinations)
    {
        QProcess child;
        start(child, source, destinations);
        child.waitForFinished(60000);
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    }
};

} // namespace

class CopyInChildTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A failed copy leaves the old target as it was and no new one; a copy that only goes
    // slowly still arrives whole.
    void diskFaultsLeaveNoTornCopy_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason"); // empty: the copy is made
        QTest::newRow("read error") << u"READ"_qs << u"eio-after:300000"_qs
                                    << u"the source file could not be read: the disk reported an error"_qs;
        QTest::newRow("source ends early") << u"READ"_qs << u"end-after:300000"_qs
                                           << u"the source file ended before its size said it would"_qs;
        QTest::newRow("write error") << u"WRITE"_qs << u"eio-after:300000"_qs
                                     << u"the destination disk could not be written: it reported an error"_qs;
        QTest::newRow("writes that make no progress") << u"WRITE"_qs << u"zero"_qs
                                                      << u"the disk is full"_qs;
        QTest::newRow("short writes") << u"WRITE"_qs << u"short"_qs << QString();
    }
    void diskFaultsLeaveNoTornCopy()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        for (const bool oldTarget : {false, true}) {
            ChildCopy copy;
            const QByteArray content(1 << 20, 'c');
            QVERIFY(writeFile(copy.path(u"src/data.bin"_qs), content));
            QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
            if (oldTarget)
                QVERIFY(writeFile(copy.path(u"d/data.bin"_qs), "old"));
            copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
            copy.fault(u"SOURCE"_qs, u"src/data.bin"_qs);
            copy.fault(setting, value);
            const QString printed = copy.run(copy.path(u"src/data.bin"_qs), {copy.path(u"d"_qs)});
            if (reason.isEmpty()) {
                QCOMPARE(printed, u"Done."_qs);
                QCOMPARE(readFile(copy.path(u"d/data.bin"_qs)), content);
                continue;
            }
            QVERIFY2(printed.endsWith(u": "_qs + reason), qPrintable(printed));
            QCOMPARE(namesIn(copy.path(u"d"_qs)),
                     oldTarget ? QStringList{u"data.bin"_qs} : QStringList());
            if (oldTarget)
                QCOMPARE(readFile(copy.path(u"d/data.bin"_qs)), QByteArray("old"));
        }
    }

    void aSourceChangedDuringTheCopyIsNotPutInPlace()
    {
        ChildCopy copy;
        QVERIFY(writeFile(copy.path(u"src/grows.log"_qs), QByteArray(8 << 20, 'l')));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:50"_qs);
        QProcess child;
        copy.start(child, copy.path(u"src/grows.log"_qs), {copy.path(u"d"_qs)});
        QVERIFY(child.waitForStarted());
        QTest::qWait(150);
        QFile log(copy.path(u"src/grows.log"_qs));
        QVERIFY(log.open(QIODevice::Append));
        log.write("one more line\n");
        log.close();
        QVERIFY(child.waitForFinished(60000));
        const QString printed = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QVERIFY2(printed.endsWith(u": the source changed while it was being copied"_qs), qPrintable(printed));
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList());
    }

    // Copies onto another disk than the source's come from one read of it, however many.
    void aSourceIsReadOnceForAllItsCopiesOnAnotherDisk()
    {
        QTemporaryDir memory(u"/dev/shm/tressaline-test-XXXXXX"_qs);
        struct stat here{};
        struct stat there{};
        ChildCopy copy;
        if (!memory.isValid() || ::stat(QFile::encodeName(copy.dir.path()).constData(), &here) != 0
            || ::stat(QFile::encodeName(memory.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
            QSKIP("needs /dev/shm on a file system of its own");
        const QByteArray content(8 << 20, 'r');
        QVERIFY(writeFile(copy.path(u"src/data.bin"_qs), content));
        QStringList folders;
        for (int i = 1; i <= 4; ++i) {
            folders.append(memory.filePath(QString::number(i)));
            QVERIFY(QDir().mkpath(folders.last()));
        }
        copy.fault(u"SOURCE"_qs, u"src/data.bin"_qs);
        copy.fault(u"READ_LOG"_qs, copy.path(u"reads.log"_qs));
        QCOMPARE(copy.run(copy.path(u"src/data.bin"_qs), folders), u"Done."_qs);
        for (const QString& folder : folders)
            QCOMPARE(readFile(folder + u"/data.bin"_qs), content);
        QCOMPARE(readFile(copy.path(u"reads.log"_qs)).trimmed().toLongLong(), qint64(content.size()));
    }

    // Killed at any moment, a copy leaves nothing under a real name. Where the file system
    // has no files without names, the hidden file it leaves goes with the next copy there.
    void aCopyKilledMidwayLeavesNoPartialFile_data()
    {
        QTest::addColumn<bool>("unnamedFiles");
        QTest::newRow("files without names") << true;
        QTest::newRow("named temporary files") << false;
    }
    void aCopyKilledMidwayLeavesNoPartialFile()
    {
        QFETCH(bool, unnamedFiles);
        ChildCopy copy;
        QVERIFY(writeFile(copy.path(u"src/big.bin"_qs), QByteArray(16 << 20, 'b')));
        QVERIFY(writeFile(copy.path(u"src/next.txt"_qs), "next"));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        if (!unnamedFiles)
            copy.fault(u"NO_UNNAMED"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:50"_qs);
        QProcess child;
        copy.start(child, copy.path(u"src/big.bin"_qs), {copy.path(u"d"_qs)});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY(unnamedFiles || !hiddenNames(copy.path(u"d"_qs)).isEmpty());
        QTest::qWait(200);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QVERIFY(!QFileInfo::exists(copy.path(u"d/big.bin"_qs)));
        QCOMPARE(hiddenNames(copy.path(u"d"_qs)).size(), unnamedFiles ? 0 : 1);

        copy.fault(u"WRITE"_qs, QString());
        QCOMPARE(copy.run(copy.path(u"src/next.txt"_qs), {copy.path(u"d"_qs)}), u"Done."_qs);
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList{u"next.txt"_qs});
    }
};

TRESSALINE_REGISTER_TEST(CopyInChildTest)
#include "copy_in_child_test.moc"
