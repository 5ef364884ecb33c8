#include "test_files.h"
#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// A copy made by a process of its own, with faults loaded into it.
struct ChildCopy
{
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::optional<uid_t> m_user;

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
    // Runs the copy as the user `user` rather than as this one.
    void asUser(uid_t user) { m_user = user; }
    // `options`: --keep, --verify (see copy_child.cpp).
    void start(QProcess& child, const QString& source, const QStringList& destinations,
               const QStringList& options = {})
    {
        child.setProcessEnvironment(environment);
        const QStringList arguments = options + QStringList{source} + destinations;
        if (!m_user) {
            child.start(QStringLiteral(TRESSALINE_COPY_CHILD), arguments);
            return;
        }
        child.start(u"setpriv"_qs, QStringList{u"--reuid=%1"_qs.arg(*m_user), u"--regid=%1"_qs.arg(*m_user),
                                               u"--clear-groups"_qs, QStringLiteral(TRESSALINE_COPY_CHILD)}
                                       + arguments);
    }
    // True once the child has `path` open: its copy is under way.
    static bool holdsOpen(const QProcess& child, const QString& path)
    {
        const QString target = QFileInfo(path).canonicalFilePath();
        const QDir descriptors(u"/proc/%1/fd"_qs.arg(child.processId()));
        for (const QFileInfo& descriptor :
             descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (descriptor.symLinkTarget() == target)
                return true;
        }
        return false;
    }
    // Runs the copy to its end; returns what it printed.
    QString run(const QString& source, const QStringList& destinations,
                const QStringList& options = {})
    {
        QProcess child;
        start(child, source, destinations, options);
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
        QTest::newRow("read error")
            << u"READ"_qs << u"eio-after:300000"_qs
            << u"the source file could not be read: the disk reported an error"_qs;
        QTest::newRow("source ends early")
            << u"READ"_qs << u"end-after:300000"_qs
            << u"the source file ended before its size said it would"_qs;
        QTest::newRow("write error")
            << u"WRITE"_qs << u"eio-after:300000"_qs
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

    // However the writer treats the timestamps, a change while the copy is made is seen; a
    // change of the change time alone (another link of the file removed) is looked into, and
    // refuses nothing. Copies made in the kernel and from memory (verified) alike.
    void aSourceChangedDuringTheCopyIsNotPutInPlace_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<bool>("refused");
        for (const bool verify : {false, true}) {
            const char* how = verify ? ", verifying" : "";
            QTest::addRow("grown%s", how) << u"grown"_qs << verify << true;
            QTest::addRow("rewritten at both ends, its time put back%s", how) << u"rewritten"_qs << verify << true;
            QTest::addRow("another link of it removed%s", how) << u"unlinked"_qs << verify << false;
        }
    }
    void aSourceChangedDuringTheCopyIsNotPutInPlace()
    {
        QFETCH(QString, change);
        QFETCH(bool, verify);
        QFETCH(bool, refused);
        ChildCopy copy;
        const QString source = copy.path(u"src/grows.log"_qs);
        const QString otherLink = copy.path(u"src/other.log"_qs);
        QVERIFY(writeFile(source, QByteArray(8 << 20, 'l')));
        QCOMPARE(::link(QFile::encodeName(source).constData(), QFile::encodeName(otherLink).constData()), 0);
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        struct stat before{};
        QCOMPARE(::stat(QFile::encodeName(source).constData(), &before), 0);
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:50"_qs);
        // A verified copy is made from memory, read ahead of the writes.
        copy.fault(u"SOURCE"_qs, u"grows.log"_qs);
        copy.fault(u"READ"_qs, u"slow:50"_qs);
        QProcess child;
        copy.start(child, source, {copy.path(u"d"_qs)}, verify ? QStringList{u"--verify"_qs} : QStringList());
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY(ChildCopy::holdsOpen(child, source));
        QFile log(source);
        if (change == u"rewritten") {
            // Once its start was read: the copy would hold the old start and the new end.
            QTest::qWait(150);
            QVERIFY(log.open(QIODevice::ReadWrite));
            log.write("new start");
            log.seek(log.size() - 9);
            log.write("new end!!");
            log.close();
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0), 0);
        } else if (change == u"grown") {
            QVERIFY(log.open(QIODevice::Append));
            log.write("one more line\n");
            log.close();
        } else {
            QVERIFY(QFile::remove(otherLink));
        }
        QVERIFY(child.waitForFinished(60000));
        const QString printed = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        if (!refused) {
            QCOMPARE(printed, u"Done."_qs);
            QCOMPARE(readFile(copy.path(u"d/grows.log"_qs)), QByteArray(8 << 20, 'l'));
            return;
        }
        QVERIFY2(printed.endsWith(u": the source changed while it was being copied"_qs),
                 qPrintable(printed));
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList());
    }

    // Where a copy has to have a name while it is written, nobody but its owner can open it,
    // whatever the folder would pass on; it takes the source's permissions once complete.
    void aCopyBeingWrittenIsOpenToItsOwnerAlone()
    {
        ChildCopy copy;
        const QString source = copy.path(u"src/big.bin"_qs);
        QVERIFY(writeFile(source, QByteArray(4 << 20, 'b')));
        QCOMPARE(::chmod(QFile::encodeName(source).constData(), 0644), 0);
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        // A default list that gives everyone read access: owner rwx, group r-x, mask r-x, others
        // r-x.
        static const char inherited[] = "\x02\0\0\0"
                                        "\x01\0\x07\0\xff\xff\xff\xff"
                                        "\x04\0\x05\0\xff\xff\xff\xff"
                                        "\x10\0\x05\0\xff\xff\xff\xff"
                                        "\x20\0\x05\0\xff\xff\xff\xff";
        const bool listed =
            ::setxattr(QFile::encodeName(copy.path(u"d"_qs)).constData(),
                       "system.posix_acl_default", inherited, sizeof inherited - 1, 0) == 0;
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        copy.fault(u"NO_UNNAMED"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:20"_qs);
        QProcess child;
        copy.start(child, source, {copy.path(u"d"_qs)});
        QVERIFY(child.waitForStarted());
        QTRY_COMPARE(hiddenNames(copy.path(u"d"_qs)).size(), 1);
        const QByteArray temporary =
            QFile::encodeName(copy.path(u"d/"_qs + hiddenNames(copy.path(u"d"_qs))[0]));
        struct stat st{};
        QCOMPARE(::stat(temporary.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        if (listed)
            QCOMPARE(::getxattr(temporary.constData(), "system.posix_acl_access", nullptr, 0),
                     ssize_t(-1));
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), u"Done."_qs);
        QCOMPARE(::stat(QFile::encodeName(copy.path(u"d/big.bin"_qs)).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0644));
    }

    // The copy stands under its name, but the disk said it may not hold what was written:
    // the message says exactly that rather than "not made".
    void aCopyWhoseFlushFailedIsSaidToBeDamaged()
    {
        ChildCopy copy;
        QVERIFY(writeFile(copy.path(u"src/data.bin"_qs), "new"));
        QVERIFY(writeFile(copy.path(u"d/data.bin"_qs), "old"));
        copy.fault(u"FLUSH"_qs, u"eio"_qs);
        QCOMPARE(
            copy.run(copy.path(u"src/data.bin"_qs), {copy.path(u"d"_qs)}),
            u"Done, with failures.\r\n\r\n1 copy may be damaged:\r\n%1 to %2: written, but the disk reported an "
            "error when it was flushed: the copy may be damaged"_qs.arg(
                copy.path(u"src/data.bin"_qs), copy.path(u"d/data.bin"_qs)));
        QCOMPARE(readFile(copy.path(u"d/data.bin"_qs)), QByteArray("new"));
    }

    // A folder the user may write but not read cannot be flushed as a whole: each copy is
    // flushed on its own before it takes its name, so that a copy the disk lost is never
    // said to be made.
    void aCopyIntoAFolderThatMayNotBeReadIsFlushedOnItsOwn_data()
    {
        QTest::addColumn<bool>("flushFails");
        QTest::newRow("the flush goes well") << false;
        QTest::newRow("the disk reports an error") << true;
    }
    void aCopyIntoAFolderThatMayNotBeReadIsFlushedOnItsOwn()
    {
        QFETCH(bool, flushFails);
        if (::geteuid() != 0 || QStandardPaths::findExecutable(u"setpriv"_qs).isEmpty())
            QSKIP("needs root and setpriv, to run the copy as a user the folder's mode holds back");
        ChildCopy copy;
        const QString source = copy.path(u"src/data.bin"_qs);
        QVERIFY(writeFile(source, "data"));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        for (const QString& folder : {copy.dir.path(), copy.path(u"src"_qs)})
            QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
        QCOMPARE(::chmod(QFile::encodeName(copy.path(u"d"_qs)).constData(), 0333), 0);
        copy.asUser(65534);
        if (flushFails)
            copy.fault(u"FLUSH"_qs, u"eio"_qs);
        const QString said = copy.run(source, {copy.path(u"d"_qs)});
        if (!flushFails) {
            QCOMPARE(said, u"Done."_qs);
            QCOMPARE(readFile(copy.path(u"d/data.bin"_qs)), QByteArray("data"));
            return;
        }
        QCOMPARE(said, u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: the destination disk could not be "
                       "written: it reported an error"_qs.arg(source, copy.path(u"d/data.bin"_qs)));
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList());
    }

    // Two runs that verify the same copies at once each read back their own copy, before it
    // is named: neither takes the other's for a bad one.
    void twoVerifyingRunsAtOnceBothSucceed()
    {
        ChildCopy copy;
        const QByteArray content(2 << 20, 'v');
        QVERIFY(writeFile(copy.path(u"src/data.bin"_qs), content));
        QVERIFY(QDir().mkpath(copy.path(u"d1"_qs)) && QDir().mkpath(copy.path(u"d2"_qs)));
        QProcess first;
        QProcess second;
        for (QProcess* child : {&first, &second})
            copy.start(*child, copy.path(u"src/data.bin"_qs), {copy.path(u"d1"_qs), copy.path(u"d2"_qs)},
                       {u"--verify"_qs});
        for (QProcess* child : {&first, &second}) {
            QVERIFY(child->waitForFinished(60000));
            QCOMPARE(QString::fromUtf8(child->readAllStandardOutput()).trimmed(), u"Done."_qs);
        }
        QCOMPARE(readFile(copy.path(u"d1/data.bin"_qs)), content);
        QCOMPARE(readFile(copy.path(u"d2/data.bin"_qs)), content);
    }

    // A disk or cable that changes a byte on the way is caught only by reading the copy
    // back, and before the copy takes its name: it is not made, and the file it would have
    // replaced stays as it was.
    void aCopyCorruptedOnItsWayToTheDiskIsCaughtByVerifying_data()
    {
        QTest::addColumn<bool>("verify");
        QTest::addColumn<bool>("unnamedFiles");
        QTest::newRow("without verifying") << false << true;
        QTest::newRow("verifying") << true << true;
        QTest::newRow("verifying, copies made under temporary names") << true << false;
    }
    void aCopyCorruptedOnItsWayToTheDiskIsCaughtByVerifying()
    {
        QFETCH(bool, verify);
        QFETCH(bool, unnamedFiles);
        ChildCopy copy;
        const QByteArray content(300 * 1024, 'v');
        QVERIFY(writeFile(copy.path(u"src/data.bin"_qs), content));
        QVERIFY(writeFile(copy.path(u"d1/.keep"_qs)));
        QVERIFY(writeFile(copy.path(u"d2/data.bin"_qs), "old"));
        QCOMPARE(::chmod(QFile::encodeName(copy.path(u"d2/data.bin"_qs)).constData(), 0444), 0);
        copy.fault(u"WRITE"_qs, u"flip-at:200000"_qs);
        // Unverified copies on the source's disk are made in the kernel, past the fault.
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        if (!unnamedFiles)
            copy.fault(u"NO_UNNAMED"_qs, u"1"_qs);
        const QString said =
            copy.run(copy.path(u"src/data.bin"_qs), {copy.path(u"d1"_qs), copy.path(u"d2"_qs)},
                     verify ? QStringList{u"--verify"_qs} : QStringList{});
        const QString source = copy.path(u"src/data.bin"_qs);
        const QString newCopy = copy.path(u"d1/data.bin"_qs);
        const QString replacement = copy.path(u"d2/data.bin"_qs);
        QByteArray corrupted = content;
        corrupted[200000] = 'V';
        if (!verify) {
            QCOMPARE(said, u"Done."_qs);
            QCOMPARE(readFile(newCopy), corrupted);
            QCOMPARE(readFile(replacement), corrupted);
            return;
        }
        // The two copies are made by two threads, and told in plan order all the same.
        const QStringList lines = said.split(u"\r\n"_qs);
        QCOMPARE(lines, (QStringList{u"Done, with failures."_qs, QString(), u"2 copies were not made:"_qs,
                                     u"2 copies into 2 folders: the copy on the disk differs from the source"_qs,
                                     QString(),
                                     u"%1 to %2: the copy on the disk differs from the source"_qs.arg(source, newCopy),
                                     u"%1 to %2: the copy on the disk differs from the source"_qs.arg(
                                         source, replacement)}));
        QVERIFY(!QFile::exists(newCopy));
        QCOMPARE(readFile(replacement), QByteArray("old"));
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(replacement).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
        QCOMPARE(hiddenNames(copy.path(u"d1"_qs)) + hiddenNames(copy.path(u"d2"_qs)), QStringList{u".keep"_qs});
    }

    // A file another program puts at a copy's name while the copy is made stays: one with
    // the copy's content is as good as the copy, any other is said to be in its way, unless
    // the run keeps every file it finds.
    void aFileAnotherProgramPutsAtTheNameMeanwhileStays_data()
    {
        QTest::addColumn<bool>("sameContent");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("made");
        QTest::newRow("other content") << false << QStringList() << false;
        QTest::newRow("other content, verifying") << false << QStringList{u"--verify"_qs} << false;
        QTest::newRow("the same content") << true << QStringList() << true;
        QTest::newRow("other content, every file kept") << false << QStringList{u"--keep"_qs} << true;
    }
    void aFileAnotherProgramPutsAtTheNameMeanwhileStays()
    {
        QFETCH(bool, sameContent);
        QFETCH(QStringList, options);
        QFETCH(bool, made);
        ChildCopy copy;
        const QByteArray content(4 << 20, 'c');
        const QString source = copy.path(u"src/data.bin"_qs);
        const QString target = copy.path(u"d/data.bin"_qs);
        QVERIFY(writeFile(source, content));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:100"_qs);
        QProcess child;
        copy.start(child, source, {copy.path(u"d"_qs)}, options);
        QVERIFY(child.waitForStarted());
        // The row is judged before its source is opened.
        QTRY_VERIFY(ChildCopy::holdsOpen(child, source));
        const QByteArray theirs = sameContent ? content : QByteArray("theirs");
        QVERIFY(writeFile(target, theirs));
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QCOMPARE(said, made ? u"Done."_qs
                            : u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: replaced by another program "
                              "during the run"_qs.arg(source, target));
        QCOMPARE(readFile(target), theirs);
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList{u"data.bin"_qs});
    }

    void aFolderRemovedDuringTheRunIsSaidToBeRemoved()
    {
        ChildCopy copy;
        QVERIFY(writeFile(copy.path(u"src/big.bin"_qs), QByteArray(4 << 20, 'b')));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:50"_qs);
        QProcess child;
        copy.start(child, copy.path(u"src/big.bin"_qs), {copy.path(u"d"_qs)});
        QVERIFY(child.waitForStarted());
        // The source is opened once the row is judged, and the folder held open with it.
        QTRY_VERIFY(ChildCopy::holdsOpen(child, copy.path(u"src/big.bin"_qs))
                    && ChildCopy::holdsOpen(child, copy.path(u"d"_qs)));
        QVERIFY(QDir().rmdir(copy.path(u"d"_qs)));
        QVERIFY(child.waitForFinished(60000));
        const QString printed = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QVERIFY2(printed.endsWith(u": the destination folder was removed during the run"_qs),
                 qPrintable(printed));
    }

    // A run in another process-id space (a container) is alive although its process id
    // means nothing here: its copy in progress stays while another run tidies the folder.
    void aRunInAnotherProcessSpaceKeepsItsCopyInProgress()
    {
        if (QProcess::execute(u"unshare"_qs,
                              {u"-p"_qs, u"-f"_qs, u"--mount-proc"_qs, u"true"_qs}) != 0)
            QSKIP("needs root and unshare to start a process in a process-id space of its own");
        ChildCopy copy;
        const QByteArray content(4 << 20, 'b');
        QVERIFY(writeFile(copy.path(u"src/big.bin"_qs), content));
        QVERIFY(writeFile(copy.path(u"src/small.txt"_qs), "small"));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        copy.fault(u"NO_UNNAMED"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:30"_qs);
        QProcess contained;
        contained.setProcessEnvironment(copy.environment);
        contained.start(u"unshare"_qs, {u"-p"_qs, u"-f"_qs, u"--mount-proc"_qs,
                                        QStringLiteral(TRESSALINE_COPY_CHILD),
                                        copy.path(u"src/big.bin"_qs), copy.path(u"d"_qs)});
        QVERIFY(contained.waitForStarted());
        QTRY_COMPARE(hiddenNames(copy.path(u"d"_qs)).size(), 1);
        copy.fault(u"WRITE"_qs, QString());
        QCOMPARE(copy.run(copy.path(u"src/small.txt"_qs), {copy.path(u"d"_qs)}), u"Done."_qs);
        QVERIFY(contained.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(contained.readAllStandardOutput()).trimmed(), u"Done."_qs);
        QCOMPARE(readFile(copy.path(u"d/big.bin"_qs)), content);
    }

    // Copies onto another disk than the source's come from one read of it, however many:
    // a file's rows, and a folder's rows into folders outside it alike.
    void aSourceIsReadOnceForAllItsCopiesOnAnotherDisk_data()
    {
        QTest::addColumn<bool>("folderRows");
        QTest::newRow("a file into 4 folders") << false;
        QTest::newRow("a folder into 4 folders") << true;
    }
    void aSourceIsReadOnceForAllItsCopiesOnAnotherDisk()
    {
        QFETCH(bool, folderRows);
        QTemporaryDir memory(u"/dev/shm/tressaline-test-XXXXXX"_qs);
        struct stat here{};
        struct stat there{};
        ChildCopy copy;
        if (!memory.isValid() ||
            ::stat(QFile::encodeName(copy.dir.path()).constData(), &here) != 0 ||
            ::stat(QFile::encodeName(memory.path()).constData(), &there) != 0 ||
            here.st_dev == there.st_dev)
            QSKIP("needs /dev/shm on a file system of its own");
        const QByteArray content(8 << 20, 'r');
        QVERIFY(writeFile(copy.path(u"src/data.bin"_qs), content));
        QVERIFY(writeFile(copy.path(u"src/sub/more.bin"_qs), content.left(1 << 20)));
        QStringList folders;
        for (int i = 1; i <= 4; ++i) {
            folders.append(memory.filePath(QString::number(i)));
            QVERIFY(QDir().mkpath(folders.last()));
        }
        copy.fault(u"SOURCE"_qs, u"/src/"_qs);
        copy.fault(u"READ_LOG"_qs, copy.path(u"reads.log"_qs));
        const QString source = folderRows ? copy.path(u"src/"_qs) : copy.path(u"src/data.bin"_qs);
        QCOMPARE(copy.run(source, folders), u"Done."_qs);
        for (const QString& folder : folders) {
            QCOMPARE(readFile(folder + u"/data.bin"_qs), content);
            QCOMPARE(QFile::exists(folder + u"/more.bin"_qs), folderRows);
        }
        QCOMPARE(readFile(copy.path(u"reads.log"_qs)).trimmed().toLongLong(),
                 qint64(content.size()) + (folderRows ? qint64(1 << 20) : 0));
    }

    // Killed at any moment, a copy leaves nothing under a real name and the old target as it
    // was. Where the file system has no files without names, the hidden file it leaves goes
    // with the next run that looks at the folder, even one that keeps every target.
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
        QVERIFY(writeFile(copy.path(u"d/big.bin"_qs), "old"));
        QCOMPARE(::chmod(QFile::encodeName(copy.path(u"d/big.bin"_qs)).constData(), 0444), 0);
        copy.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        if (!unnamedFiles)
            copy.fault(u"NO_UNNAMED"_qs, u"1"_qs);
        copy.fault(u"WRITE"_qs, u"slow:50"_qs);
        QProcess child;
        copy.start(child, copy.path(u"src/big.bin"_qs), {copy.path(u"d"_qs)});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY(ChildCopy::holdsOpen(child, copy.path(u"src/big.bin"_qs)));
        QTRY_VERIFY(unnamedFiles || !hiddenNames(copy.path(u"d"_qs)).isEmpty());
        QTest::qWait(200);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(readFile(copy.path(u"d/big.bin"_qs)), QByteArray("old"));
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(copy.path(u"d/big.bin"_qs)).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
        QCOMPARE(hiddenNames(copy.path(u"d"_qs)).size(), unnamedFiles ? 0 : 1);

        copy.fault(u"WRITE"_qs, QString());
        QCOMPARE(copy.run(copy.path(u"src/big.bin"_qs), {copy.path(u"d"_qs)}, {u"--keep"_qs}),
                 u"Done."_qs);
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList{u"big.bin"_qs});
    }
};

TRESSALINE_REGISTER_TEST(CopyInChildTest)
#include "copy_in_child_test.moc"
