#include "test_files.h"
#include "test_registry.h"
#include "test_run.h"

#include "core/name_bytes.h"
#include "core/path_helpers.h"
#include "platform/native_file_system.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Rows of one run copied the way "Start Copying" copies them, between real folders; the
// first row's overwrite choice is the run's.
struct RealCopy
{
    // Declared first, so that the folder is destroyed last, after the file system object and the
    // run.
    QTemporaryDir dir;
    NativeFileSystem fs;
    std::unique_ptr<TestRun> run;

    // The run is let go by hand before the folder is cleared; left to the members' own order, it
    // would end only after this body. A failure to clear the folder is ignored and does not fail
    // the test.
    ~RealCopy()
    {
        run.reset();
        static_cast<void>(clearFolder(dir));
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    // The run is made on the first call because its options need the overwrite choice. Once it
    // exists, the argument of later calls has no effect.
    void row(const QString& source, const QString& destination, bool overwrite = true)
    {
        if (!run)
            run = std::make_unique<TestRun>(fs, CopyRun::Options{replacing(overwrite)});
        run->row(source, destination);
    }
    // Needs at least one earlier row(), since that is what creates the run.
    QString finish() { return run->finish(); }
};

// An access list as the system stores it: version 2, then tag, permissions and id per entry.
struct AclEntry
{
    quint16 tag;
    quint16 permissions;
    // 0xFFFFFFFF, the "no id" value, is used for entries that name no particular user or group.
    quint32 id;
};
// Gives 4 bytes plus 8 for each entry, so a list of five has 44. Writing the fields one by one
// keeps the result independent of the padding and byte order of a struct in memory.
QByteArray aclBytes(std::initializer_list<AclEntry> entries)
{
    QByteArray bytes;
    // Appends the lowest byte first: the id 4321 is 0x10E1 and becomes E1 10 00 00.
    const auto append = [&](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    append(2, 4);
    for (const AclEntry& entry : entries) {
        append(entry.tag, 2);
        append(entry.permissions, 2);
        append(entry.id, 4);
    }
    return bytes;
}

QString notMade(const QString& source, const QString& target, const QString& reason)
{
    return u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: %3"_qs.arg(source, target, reason);
}

// Uses lstat, so a link reports its own mode and not that of what it leads to. On failure it
// returns -1, which no masked mode can equal.
mode_t modeOf(const QString& path)
{
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// Sets or clears the immutable flag; false where the file system or the user cannot.
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    // The flags are read first and a single bit is changed, so the file's other flags stay as they
    // are. The chain stops at the first step that fails; the comma stores the new flags before the
    // second ioctl hands them over.
    const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
                      && (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                          ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return done;
}

} // namespace

class CopySafetyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Opening a pipe or a device for reading could wait for ever or have effects of its own.
    void whatIsNotAFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << u"pipe"_qs << u"the source is a named pipe, not a file"_qs;
        QTest::newRow("socket") << u"socket"_qs << u"the source is a socket, not a file"_qs;
        QTest::newRow("device") << u"device"_qs << u"the source is a device, not a file"_qs;
        QTest::newRow("folder") << u"folder"_qs << u"the source is a folder, not a file"_qs;
    }
    void whatIsNotAFileIsRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        RealCopy copy;
        QString source = copy.path(u"special"_qs);
        const QByteArray native = QFile::encodeName(source);
        if (kind == u"pipe") {
            QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        } else if (kind == u"socket") {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The structure starts zeroed and at most one byte less than its size is copied, so
            // the path always ends in a NUL.
            std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
            // Binding is what creates the socket's file, and the file stays after the descriptor
            // is closed.
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (kind == u"device") {
            // Making a device node needs special rights, so an existing one is used.
            source = u"/dev/null"_qs;
        } else {
            QVERIFY(QDir().mkpath(source));
        }
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(source, copy.path(u"d"_qs));
        // The message names the target the copy would have had: for /dev/null that is "null"
        // inside d.
        QCOMPARE(copy.finish(),
                 notMade(source, copy.path(u"d/"_qs) + FileNameFromPath(source), reason));
        // A refused source must not leave even an empty file behind.
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList());
    }

    void aPipeInASourceFolderIsListedAndTheRestCopied()
    {
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"src/a.txt"_qs), "a"));
        // With no writer at the other end, an ordinary open of this pipe for reading would block
        // and the test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(copy.path(u"src/fifo"_qs)).constData(), 0644), 0);
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(copy.path(u"src/"_qs), copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), notMade(copy.path(u"src/fifo"_qs), copy.path(u"d/fifo"_qs),
                                        u"the source is a named pipe, not a file"_qs));
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList{u"a.txt"_qs});
    }

    // Files made as they are read say their size is 0; they are read to their end.
    void aFileWhoseSizeSaysNothingIsCopiedWhole()
    {
        RealCopy copy;
        // An older copy is put in place so that trusting the reported size of 0 would show: it
        // would be replaced by an empty file.
        QVERIFY(writeFile(copy.path(u"d/status"_qs), "good old copy"));
        copy.row(u"/proc/self/status"_qs, copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        // Only the beginning is checked, since the content of this file can differ from one read
        // to the next.
        QVERIFY(readFile(copy.path(u"d/status"_qs)).startsWith("Name:"));
    }

    // A link at the target's name is a thing standing there: replaced with overwriting on,
    // kept with it off, and never a way to change what it leads to.
    void theTargetsNameIsNeverFollowed_data()
    {
        QTest::addColumn<QString>("standing"); // what stands at d/a.txt
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dangling link, overwrite on") << u"dangling"_qs << true << true << QString();
        QTest::newRow("dangling link, overwrite off")
            << u"dangling"_qs << false << false << QString();
        // The link leads to a file whose content and mode are checked after the run; a write
        // through the link would change them.
        QTest::newRow("link to a read-only file outside")
            << u"outside"_qs << true << true << QString();
        // Following this link would put the copy inside the outer folder instead of at the
        // target's name.
        QTest::newRow("link to a folder") << u"folder link"_qs << true << true << QString();
        // A real folder is not replaced even with overwriting on, and this is the one case that
        // gives a reason.
        QTest::newRow("a folder") << u"folder"_qs << true << false
                                  << u"a folder of that name is in the way in the destination"_qs;
    }
    void theTargetsNameIsNeverFollowed()
    {
        QFETCH(QString, standing);
        QFETCH(bool, overwrite);
        QFETCH(bool, copied);
        QFETCH(QString, reason);
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"src/a.txt"_qs), "new"));
        QVERIFY(writeFile(copy.path(u"outside/o.txt"_qs), "outside"));
        // Both things outside get unusual, read-only modes, so a change of permissions made
        // through a link would be noticed.
        QFile::setPermissions(copy.path(u"outside/o.txt"_qs), QFile::ReadOwner);
        QVERIFY(QDir().mkpath(copy.path(u"outside/folder"_qs)));
        QFile::setPermissions(copy.path(u"outside/folder"_qs), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        const QString target = copy.path(u"d/a.txt"_qs);
        if (standing == u"dangling")
            QVERIFY(QFile::link(copy.path(u"nowhere"_qs), target));
        else if (standing == u"outside")
            QVERIFY(QFile::link(copy.path(u"outside/o.txt"_qs), target));
        else if (standing == u"folder link")
            QVERIFY(QFile::link(copy.path(u"outside/folder"_qs), target));
        else
            QVERIFY(QDir().mkpath(target));
        // Recorded before the run, for the cases in which the target has to stay as it is.
        const QFile::Permissions targetMode = QFileInfo(target).permissions();
        copy.row(copy.path(u"src/a.txt"_qs), copy.path(u"d"_qs), overwrite);
        QCOMPARE(copy.finish(), reason.isEmpty()
                                    ? u"Done."_qs
                                    : notMade(copy.path(u"src/a.txt"_qs), target, reason));
        const QFileInfo after(target);
        // A link is expected only where one was kept. After a copy, a regular file has taken its
        // place, and the folder case had no link to begin with.
        QCOMPARE(after.isSymLink(), !copied && standing != u"folder");
        if (copied)
            QCOMPARE(readFile(target), QByteArray("new"));
        else
            QCOMPARE(after.permissions(), targetMode);
        QCOMPARE(readFile(copy.path(u"outside/o.txt"_qs)), QByteArray("outside"));
        // The mask keeps Qt's owner, group and other digits and drops the 0x0700 digit, which
        // stands for the current user's rights and would vary with who runs the test.
        QCOMPARE(QFileInfo(copy.path(u"outside/o.txt"_qs)).permissions() & 0x7077,
                 QFile::ReadOwner);
        QCOMPARE(QFileInfo(copy.path(u"outside/folder"_qs)).permissions() & 0x7077,
                 QFile::ReadOwner | QFile::ExeOwner);
        // Gives the folder its write permission back, so that the temporary directory can be
        // cleared.
        QFile::setPermissions(copy.path(u"outside/folder"_qs),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Names that differ only in bytes that are not UTF-8 stay two files all the way through.
    void namesThatAreNotUtf8AreCopiedByteForByte()
    {
        RealCopy copy;
        const QByteArray folder = QFile::encodeName(copy.path(u"src/"_qs));
        QVERIFY(QDir().mkpath(copy.path(u"src"_qs)));
        QVERIFY(QDir().mkpath(copy.path(u"rows"_qs)));
        QVERIFY(QDir().mkpath(copy.path(u"folder row"_qs)));
        // The bytes FF and FE never occur in UTF-8, so an ordinary decoding would turn both into
        // the same replacement character and merge two names into one. The third name adds a
        // question mark and a control character.
        const QByteArray names[] = {"bad\xff.txt", "bad\xfe.txt", "what?\x01.txt"};
        for (const QByteArray& name : names) {
            // Each file holds its own name as content, so a copy that landed under the wrong name
            // is caught.
            QVERIFY(writeRawFile(folder + name, name));
            // Every file is copied twice: here as a row of its own, and below as part of a folder
            // row, where the run finds the names itself.
            copy.row(copy.path(u"src/"_qs) + nameFromBytes(name), copy.path(u"rows"_qs));
        }
        copy.row(copy.path(u"src/"_qs), copy.path(u"folder row"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        for (const QString& destination : {u"rows/"_qs, u"folder row/"_qs}) {
            // Read back by raw bytes, so that the check does not rely on the same conversion it is
            // testing.
            for (const QByteArray& name : names)
                QCOMPARE(readRawFile(QFile::encodeName(copy.path(destination)) + name), name);
        }
    }

    // The folder's own files are what the row copies: none is replaced before its turn.
    void aFolderCopiedIntoItselfLosesNothing()
    {
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"f/A/x.txt"_qs), "from A"));
        QVERIFY(writeFile(copy.path(u"f/x.txt"_qs), "own"));
        QVERIFY(writeFile(copy.path(u"f/A/only.txt"_qs), "only in A"));
        // Source and destination are the same folder f. f/A/x.txt would land on f/x.txt, which is
        // itself a source, so it is refused; f/x.txt would land on itself and is refused too;
        // f/A/only.txt finds its name free and is copied.
        copy.row(copy.path(u"f/"_qs), copy.path(u"f"_qs));
        const QString message = copy.finish();
        QCOMPARE(readFile(copy.path(u"f/x.txt"_qs)), QByteArray("own"));
        QCOMPARE(readFile(copy.path(u"f/only.txt"_qs)), QByteArray("only in A"));
        QVERIFY2(message.contains(u"A/x.txt to %1: the target is one of the files being copied"_qs
                                      .arg(copy.path(u"f/x.txt"_qs))),
                 qPrintable(message));
        QVERIFY(message.contains(u"f/x.txt to %1: the target is the source file itself"_qs
                                     .arg(copy.path(u"f/x.txt"_qs))));
    }

    // Overwriting is on here, yet it covers only files that stood there before the run, not the
    // run's own copies.
    void aCopyMadeInThisRunIsNeverReplacedByAnotherFile()
    {
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"s1/a.txt"_qs), "first"));
        QVERIFY(writeFile(copy.path(u"s2/a.txt"_qs), "second"));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(copy.path(u"s1/a.txt"_qs), copy.path(u"d"_qs));
        // Doubled and trailing slashes spell the same two paths differently. This row must be
        // recognised as a repeat and not be reported, which is why the message below lists one
        // failure only.
        copy.row(copy.path(u"s1//a.txt"_qs), copy.path(u"d/"_qs)); // the same file again
        copy.row(copy.path(u"s2/a.txt"_qs), copy.path(u"d"_qs));
        QCOMPARE(copy.finish(),
                 notMade(copy.path(u"s2/a.txt"_qs), copy.path(u"d/a.txt"_qs),
                         u"another file of this name was copied here in this run"_qs));
        QCOMPARE(readFile(copy.path(u"d/a.txt"_qs)), QByteArray("first"));
    }

    // The run looks at each destination folder once. A file someone else puts there
    // afterwards was never looked at, so it is never replaced, whatever the option says; a
    // run that would have replaced it says that its copy was not made.
    void aFilePutAtATargetsNameDuringTheRunStays_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("overwrite") << true;
        QTest::newRow("keep") << false;
    }
    void aFilePutAtATargetsNameDuringTheRunStays()
    {
        QFETCH(bool, overwrite);
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"s/a.txt"_qs), "a"));
        QVERIFY(writeFile(copy.path(u"s/b.txt"_qs), "ours"));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(copy.path(u"s/a.txt"_qs), copy.path(u"d"_qs), overwrite);
        QVERIFY(writeFile(copy.path(u"d/b.txt"_qs), "theirs"));
        copy.row(copy.path(u"s/b.txt"_qs), copy.path(u"d"_qs), overwrite);
        QCOMPARE(copy.finish(),
                 overwrite ? notMade(copy.path(u"s/b.txt"_qs), copy.path(u"d/b.txt"_qs),
                                     u"replaced by another program during the run"_qs)
                           : u"Done."_qs);
        QCOMPARE(readFile(copy.path(u"d/b.txt"_qs)), QByteArray("theirs"));
        QCOMPARE(namesIn(copy.path(u"d"_qs)), (QStringList{u"a.txt"_qs, u"b.txt"_qs}));
    }

    void sparseFilesStaySparse()
    {
        RealCopy copy;
        // The file claims 2 GiB but holds only 1 MiB of data, placed at 1 GiB, so there are holes
        // both before and after the data.
        constexpr qint64 kSize = qint64(2) << 30;
        constexpr qint64 kDataAt = qint64(1) << 30;
        const QByteArray data(1 << 20, 'd');
        {
            // The block ends the file's life before the copy starts, which writes out anything
            // still buffered.
            QFile sparse(copy.path(u"sparse.bin"_qs));
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            // Growing the file by resize writes no data, and that is what leaves the holes.
            QVERIFY(sparse.resize(kSize));
            QVERIFY(sparse.seek(kDataAt));
            QCOMPARE(sparse.write(data), qint64(data.size()));
        }
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(copy.path(u"sparse.bin"_qs), copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(copy.path(u"d/sparse.bin"_qs)).constData(), &st), 0);
        QCOMPARE(qint64(st.st_size), kSize);
        // st_blocks counts units of 512 bytes. The limit of 8 MiB is 16,384 blocks and the data
        // needs about 2,048, which leaves room for the file system's own records but not for
        // filled-in holes.
        QVERIFY2(qint64(st.st_blocks) * 512 < qint64(8) << 20,
                 qPrintable(QString::number(st.st_blocks)));
        QFile result(copy.path(u"d/sparse.bin"_qs));
        QVERIFY(result.open(QIODevice::ReadOnly));
        // Starts 4,096 bytes before the data, so both reads together check that the hole ends and
        // the data begins at the right byte.
        QVERIFY(result.seek(kDataAt - 4096));
        QCOMPARE(result.read(4096), QByteArray(4096, '\0'));
        QCOMPARE(result.read(data.size()), data);
    }

    // Whether or not the creation mask would take bits away, the copy ends with the source's.
    void permissionsTimeAndAttributesComeAlong_data()
    {
        QTest::addColumn<uint>("mode");
        // The usual mask 022 would turn 0666 into 0644 and 0777 into 0755, so those modes show
        // whether the mask is overcome. With 0400 and 0 the finished copy has no write permission,
        // even for its owner.
        for (const uint mode : {0640u, 0666u, 0777u, 0400u, 0u})
            QTest::addRow("%o", mode) << mode;
    }
    void permissionsTimeAndAttributesComeAlong()
    {
        QFETCH(uint, mode);
        RealCopy copy;
        const QString source = copy.path(u"src/a.txt"_qs);
        QVERIFY(writeFile(source, "a"));
        const QByteArray native = QFile::encodeName(source);
        // The access time is left alone and only the modification time is set. Its odd nanoseconds
        // reveal a copy that rounds to whole seconds or microseconds.
        const timespec times[2] = {{0, UTIME_OMIT}, {1234567890, 123456789}};
        QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
        QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
        if (::setxattr(native.constData(), "user.note", "kept", 4, 0) != 0)
            QSKIP("this file system keeps no extended attributes");
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(source, copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        struct stat st{};
        const QByteArray target = QFile::encodeName(copy.path(u"d/a.txt"_qs));
        QCOMPARE(::stat(target.constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(mode));
        QCOMPARE(st.st_mtim.tv_sec, time_t(1234567890));
        QCOMPARE(st.st_mtim.tv_nsec, 123456789L);
        // Zeroed and longer than the four bytes stored, so the value read ends in a NUL and can be
        // turned into a QByteArray without a length.
        char note[8] = {};
        QCOMPARE(::getxattr(target.constData(), "user.note", note, sizeof note), ssize_t(4));
        QCOMPARE(QByteArray(note), QByteArray("kept"));
    }

    // With an access list whose mask keeps the group from writing, the group bits alone
    // would let it write: the list comes along.
    void theAccessListComesAlong()
    {
        RealCopy copy;
        const QString source = copy.path(u"src/a.txt"_qs);
        QVERIFY(writeFile(source, "a"));
        const QByteArray native = QFile::encodeName(source);
        // Owner rw, user 4321 rw, owning group rw, mask r, others none.
        const QByteArray list = aclBytes({{0x01, 6, 0xFFFFFFFF},
                                          {0x02, 6, 4321},
                                          {0x04, 6, 0xFFFFFFFF},
                                          {0x10, 4, 0xFFFFFFFF},
                                          {0x20, 0, 0xFFFFFFFF}});
        // The list is stored directly in its system form, so it can be compared byte for byte with
        // what the copy has.
        if (::setxattr(native.constData(), "system.posix_acl_access", list.constData(),
                       size_t(list.size()), 0) != 0)
            QSKIP("this file system keeps no access lists");
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(source, copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        const QByteArray target = QFile::encodeName(copy.path(u"d/a.txt"_qs));
        char stored[256];
        const ssize_t size =
            ::getxattr(target.constData(), "system.posix_acl_access", stored, sizeof stored);
        // A failed read gives -1, which is raised to 0 so that the comparison fails plainly.
        // QByteArray takes a negative length as a request to search for a NUL, here in a buffer
        // that was never filled.
        QCOMPARE(QByteArray(stored, int(std::max<ssize_t>(size, 0))), list);
        struct stat st{};
        QCOMPARE(::stat(target.constData(), &st), 0);
        // With an access list, the group digit of the mode shows the mask. It is 4 here although
        // the owning group's entry is 6, because the mask limits that entry to reading.
        QCOMPARE(st.st_mode & 0070, mode_t(0040));
    }

    // The old target is replaced by a rename and never changed itself: another link to it
    // keeps its data and its read-only mode.
    void replacingAReadOnlyTargetLeavesItsOtherLinksAsTheyWere()
    {
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"src/a.txt"_qs), "new"));
        QVERIFY(writeFile(copy.path(u"d/a.txt"_qs), "old"));
        QVERIFY(QDir().mkpath(copy.path(u"other"_qs)));
        // Set explicitly, so that the mode expected of the new target does not depend on the
        // creation mask.
        QCOMPARE(::chmod(QFile::encodeName(copy.path(u"src/a.txt"_qs)).constData(), 0644), 0);
        QCOMPARE(::chmod(QFile::encodeName(copy.path(u"d/a.txt"_qs)).constData(), 0444), 0);
        // Both names now lead to the same file, so writing into d/a.txt in place would change
        // other/a.txt as well.
        QCOMPARE(::link(QFile::encodeName(copy.path(u"d/a.txt"_qs)).constData(),
                        QFile::encodeName(copy.path(u"other/a.txt"_qs)).constData()),
                 0);
        copy.row(copy.path(u"src/a.txt"_qs), copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        QCOMPARE(readFile(copy.path(u"d/a.txt"_qs)), QByteArray("new"));
        // The new target has the source's mode, not the 0444 of the file it replaced.
        QCOMPARE(modeOf(copy.path(u"d/a.txt"_qs)), mode_t(0644));
        QCOMPARE(readFile(copy.path(u"other/a.txt"_qs)), QByteArray("old"));
        QCOMPARE(modeOf(copy.path(u"other/a.txt"_qs)), mode_t(0444));
    }

    // A folder's default access list would give a user what the source never gave: the copy
    // has the source's permissions and nothing more.
    void aCopyTakesNoAccessFromItsFolder()
    {
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"src/a.txt"_qs), "a"));
        QCOMPARE(::chmod(QFile::encodeName(copy.path(u"src/a.txt"_qs)).constData(), 0640), 0);
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        // Owner rwx, user 4321 r-x, owning group r-x, mask r-x, others r-x.
        const QByteArray inherited = aclBytes({{0x01, 7, 0xFFFFFFFF},
                                               {0x02, 5, 4321},
                                               {0x04, 5, 0xFFFFFFFF},
                                               {0x10, 5, 0xFFFFFFFF},
                                               {0x20, 5, 0xFFFFFFFF}});
        if (::setxattr(QFile::encodeName(copy.path(u"d"_qs)).constData(),
                       "system.posix_acl_default", inherited.constData(), size_t(inherited.size()),
                       0) != 0)
            QSKIP("this file system keeps no access lists");
        // A file created in d with mode 0640 would start with the folder's list: its mask becomes
        // 5 & 4 = 4, so user 4321 would have 5 & 4 = 4 and could read it. The source gives that
        // user nothing.
        copy.row(copy.path(u"src/a.txt"_qs), copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        const QByteArray target = QFile::encodeName(copy.path(u"d/a.txt"_qs));
        // Asking with size 0 only requests the length, and -1 means that the copy has no access
        // list at all.
        QCOMPARE(::getxattr(target.constData(), "system.posix_acl_access", nullptr, 0),
                 ssize_t(-1));
        QCOMPARE(modeOf(copy.path(u"d/a.txt"_qs)), mode_t(0640));
    }

    // Each reason names the true cause, and its side.
    void aSourceThatCannotBeFoundSaysWhy_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reason");
        QTest::newRow("never there") << u"src/none.txt"_qs << u"the source file does not exist"_qs;
        QTest::newRow("in a folder that is not there")
            << u"nowhere/a.txt"_qs << u"the source file does not exist"_qs;
        // 2,100 times "x/" makes 4,200 characters, more than the 4,096 bytes Linux allows for a
        // path.
        QTest::newRow("path too long")
            << QString(u"src/"_qs + QString(u"x/"_qs).repeated(2100) + u"a.txt"_qs)
            << u"the source path is too long"_qs;
        // The literal carries its length, so the NUL stays inside the string. A system call would
        // stop at it and see "src/a", a different name.
        QTest::newRow("a NUL in the path")
            << u"src/a\0.txt"_qs << u"the source file's name cannot be used here"_qs;
    }
    void aSourceThatCannotBeFoundSaysWhy()
    {
        QFETCH(QString, source);
        QFETCH(QString, reason);
        RealCopy copy;
        // This file makes src exist, so in the first case only the file itself is missing and not
        // its folder.
        QVERIFY(writeFile(copy.path(u"src/a.txt"_qs), "a"));
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        const QString path = copy.path(source);
        copy.row(path, copy.path(u"d"_qs));
        QCOMPARE(copy.finish(),
                 notMade(path, copy.path(u"d/"_qs) + FileNameFromPath(path), reason));
        QCOMPARE(namesIn(copy.path(u"d"_qs)), QStringList());
    }

    void anImmutableTargetIsSaidToBeOne()
    {
        RealCopy copy;
        QVERIFY(writeFile(copy.path(u"src/a.txt"_qs), "new"));
        QVERIFY(writeFile(copy.path(u"d/a.txt"_qs), "old"));
        if (!setImmutable(copy.path(u"d/a.txt"_qs), true))
            QSKIP("marking a file immutable needs root and a file system that keeps the mark");
        copy.row(copy.path(u"src/a.txt"_qs), copy.path(u"d"_qs));
        const QString message = copy.finish();
        // Cleared before any check on the result: a failed check leaves the function at once, and
        // a file still marked immutable could not be removed with the temporary folder.
        QVERIFY(setImmutable(copy.path(u"d/a.txt"_qs), false));
        QCOMPARE(
            message,
            notMade(
                copy.path(u"src/a.txt"_qs), copy.path(u"d/a.txt"_qs),
                u"the target file cannot be changed: it is marked immutable or append-only"_qs));
        QCOMPARE(readFile(copy.path(u"d/a.txt"_qs)), QByteArray("old"));
        // Nothing hidden may be left in the destination after a replacement that failed at the
        // target.
        QCOMPARE(hiddenNames(copy.path(u"d"_qs)), QStringList());
    }

    // Files in /sys show a size of 4,096 bytes whatever they hold; reading tells.
    void aFileWhoseSizeSaysMoreThanItHoldsIsCopiedToItsEnd()
    {
        const QString source = u"/sys/devices/system/cpu/possible"_qs;
        // The test makes sense only if the reported size is larger than what can be read;
        // otherwise it is skipped, also where the file does not exist and both are 0.
        if (QFileInfo(source).size() <= readFile(source).size())
            QSKIP("needs /sys/devices/system/cpu/possible, sized larger than its content");
        RealCopy copy;
        QVERIFY(QDir().mkpath(copy.path(u"d"_qs)));
        copy.row(source, copy.path(u"d"_qs));
        QCOMPARE(copy.finish(), u"Done."_qs);
        // Compared with a fresh read of the source, so padding up to the reported size would fail
        // as surely as a copy cut short.
        QCOMPARE(readFile(copy.path(u"d/possible"_qs)), readFile(source));
    }
};

TRESSALINE_REGISTER_TEST(CopySafetyTest)
#include "copy_safety_test.moc"
