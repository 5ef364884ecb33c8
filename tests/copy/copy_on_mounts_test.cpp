#include "scratch_mount.h"
#include "test_files.h"
#include "test_registry.h"
#include "test_run.h"

#include "core/preview_plan.h"
#include "platform/native_file_system.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/statvfs.h>

namespace {

qint64 freeBytes(const QString& path)
{
    struct statvfs st{};
    return ::statvfs(QFile::encodeName(path).constData(), &st) == 0
               ? qint64(st.f_bavail) * qint64(st.f_frsize)
               : -1;
}

// Runs the sources into one folder; returns the closing message.
QString copyInto(const QStringList& sources, const QString& destination,
                 OverwriteChoice overwrite = OverwriteChoice::ReplaceEvery)
{
    NativeFileSystem fs;
    return TestRun(fs, {overwrite}).runPlan(PreviewPlan(sources, {destination}));
}

// A scratch disk of `kind`: "tmpfs", a mkfs type with its options ("ext4 -I 128"), or a
// mkfs type and the FUSE driver that mounts it ("ntfs ntfs-3g").
ScratchMount scratchDisk(const QString& kind)
{
    constexpr qint64 kSize = qint64(32) << 20;
    const QStringList words = kind.split(u' ');
    if (kind == u"tmpfs")
        return ScratchMount::tmpfs(1 << 20);
    if (words.size() == 2 && !words[1].startsWith(u'-'))
        return ScratchMount::fuse(words[0], words[1], kSize);
    return ScratchMount::image(words[0], kSize, words.mid(1));
}

} // namespace

class CopyOnMountsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The copy that finds the disk full leaves the old target and no part of itself; later
    // copies to that disk are not tried.
    void aFullDiskLeavesNoPartialCopy()
    {
        const ScratchMount disk = ScratchMount::tmpfs(1 << 20);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        QTemporaryDir sources;
        QVERIFY(writeFile(sources.filePath(u"big.bin"_qs), QByteArray(4 << 20, 'b')));
        QVERIFY(writeFile(sources.filePath(u"also.bin"_qs), QByteArray(4 << 20, 'a')));
        QVERIFY(writeFile(disk.path() + u"/big.bin"_qs, "old"));
        const QString message = copyInto(
            {sources.filePath(u"big.bin"_qs), sources.filePath(u"also.bin"_qs)}, disk.path());
        QCOMPARE(message,
                 u"Done, with failures.\r\n\r\n2 copies were not made:\r\n%1 to %2/big.bin: the disk is full\r\n"
                 "... and 1 more to the same disk: not tried, the disk is full"_qs.arg(
                     sources.filePath(u"big.bin"_qs), disk.path()));
        QCOMPARE(namesIn(disk.path()), QStringList{u"big.bin"_qs});
        QCOMPARE(readFile(disk.path() + u"/big.bin"_qs), QByteArray("old"));
    }

    // A copy onto a disk that keeps times coarsely, by its kind or by what it keeps of a
    // time given, is taken for unchanged by the next run that replaces only what changed; a
    // change of the source's time by a step of that disk is seen.
    void aCopyOnACoarseDiskIsSeenUnchanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("step");
        QTest::newRow("FAT") << u"vfat"_qs << qint64(2'000'000'000);
        QTest::newRow("tmpfs") << u"tmpfs"_qs << qint64(1);
        QTest::newRow("ext4 with 128-byte inodes") << u"ext4 -I 128"_qs << qint64(1'000'000'000);
        QTest::newRow("NTFS through FUSE") << u"ntfs ntfs-3g"_qs << qint64(100);
        QTest::newRow("exFAT through FUSE") << u"exfat mount.exfat-fuse"_qs << qint64(1'000'000'000);
    }
    void aCopyOnACoarseDiskIsSeenUnchanged()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, step);
        const ScratchMount disk = scratchDisk(kind);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        QCOMPARE(NativeFileSystem().copyTimeStepNs(disk.path(), false), step);
        QTemporaryDir sources;
        const QString source = sources.filePath(u"a.txt"_qs);
        const QString target = disk.path() + u"/a.txt"_qs;
        // An odd second and a fraction, which FAT cannot keep.
        const QDateTime then = QDateTime::fromMSecsSinceEpoch(1'600'000'001'250);
        QVERIFY(writeFile(source, "first", then));
        QCOMPARE(copyInto({source}, disk.path(), OverwriteChoice::ReplaceDiffering), u"Done."_qs);
        QCOMPARE(readFile(target), QByteArray("first"));

        QVERIFY(writeFile(source, "again", then));
        QCOMPARE(copyInto({source}, disk.path(), OverwriteChoice::ReplaceDiffering), u"Done."_qs);
        QCOMPARE(readFile(target), QByteArray("first"));

        QVERIFY(writeFile(source, "again", then.addSecs(2)));
        QCOMPARE(copyInto({source}, disk.path(), OverwriteChoice::ReplaceDiffering), u"Done."_qs);
        QCOMPARE(readFile(target), QByteArray("again"));
    }

    // Where the file system can share blocks, a copy takes next to no room.
    void aCopyOnAFileSystemThatSharesBlocksIsAClone()
    {
        const ScratchMount disk = ScratchMount::image(u"xfs"_qs, qint64(320) << 20);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why()));
        const QByteArray content(32 << 20, 'x');
        QVERIFY(writeFile(disk.path() + u"/src/data.bin"_qs, content));
        QVERIFY(QDir().mkpath(disk.path() + u"/d"_qs));
        ::sync();
        const qint64 before = freeBytes(disk.path());
        QCOMPARE(copyInto({disk.path() + u"/src/data.bin"_qs}, disk.path() + u"/d"_qs),
                 u"Done."_qs);
        QCOMPARE(readFile(disk.path() + u"/d/data.bin"_qs), content);
        QVERIFY2(before - freeBytes(disk.path()) < (1 << 20),
                 qPrintable(QString::number(before - freeBytes(disk.path()))));
    }
};

TRESSALINE_REGISTER_TEST(CopyOnMountsTest)
#include "copy_on_mounts_test.moc"
