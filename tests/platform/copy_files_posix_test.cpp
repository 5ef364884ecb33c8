/*
 * Checks two helpers for copying files on POSIX systems. One narrows permission bits to what an
 * access list grants, and is fed lists built here byte by byte. The other clears leftover
 * temporary copies from a folder given as an open descriptor, and must spare foreign names and
 * files still held.
 */
#include "test_files.h"
#include "test_registry.h"

#include "platform/posix/access_list.h"
#include "platform/posix/temporary_names.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes a four-byte header and then eight bytes for each entry, low byte first: {0x01, 6} becomes
// 01 00 06 00 FF FF FF FF. The high bytes are fixed at zero, so tags and permissions must stay
// below 256.
QByteArray accessList(std::initializer_list<std::pair<quint16, quint16>> entries)
{
    QByteArray bytes("\x02\0\0\0", 4);
    for (const auto& [tag, permissions] : entries) {
        bytes.append(char(tag)).append('\0').append(char(permissions)).append('\0');
        bytes.append("\xff\xff\xff\xff", 4);
    }
    return bytes;
}

} // namespace

class CopyFilesPosixTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Where an access list cannot be set, the bits give nobody more than the list did.
    void permissionsNarrowToTheAccessList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("narrowed");
        QTest::newRow("mask keeps the group from writing")
            << 0640 << accessList({{0x01, 6}, {0x04, 6}, {0x10, 4}, {0x20, 0}}) << 0640;
        QTest::newRow("group bits stand for a wider mask")
            << 0660 << accessList({{0x01, 6}, {0x02, 6}, {0x04, 4}, {0x10, 6}, {0x20, 0}}) << 0640;
        QTest::newRow("no mask") << 0644 << accessList({{0x01, 6}, {0x04, 4}, {0x20, 4}}) << 0644;
        // The list does not start with the header written above, and the mode is expected back
        // unchanged.
        QTest::newRow("unreadable list") << 0660 << QByteArray("\x01\0\0\0", 4) << 0660;
    }
    void permissionsNarrowToTheAccessList()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, list);
        QTEST(int(narrowedMode(mode_t(mode), list)), "narrowed");
    }

    // Only our own pattern, and only what no open file holds, is removed: a copy in progress
    // stays whichever process, in whichever process-id space or machine, writes it.
    void onlyLeftoversNobodyHoldsAreRemoved()
    {
        QTemporaryDir folder;
        // Only the first name should go. The second fits the pattern but is held below, and the
        // others do not fit it.
        const QStringList names{u".tressaline-77-3.tmp"_qs, u".tressaline-1-1.tmp"_qs, u".tressaline-77-x.tmp"_qs,
                                u"tressaline-77-4.tmp"_qs, u".tressaline-notes.tmp"_qs, u"other.tmp"_qs};
        for (const QString& name : names)
            QVERIFY(writeFile(folder.filePath(name), "x"));
        const QByteArray held = QFile::encodeName(folder.filePath(names[1]));
        // The descriptor stays open to the end of the test, so the hold is in force while the
        // cleanup runs.
        const Descriptor writer(::open(held.constData(), O_WRONLY | O_CLOEXEC));
        QVERIFY(holdAgainstCleanup(writer.get()));
        const Descriptor opened(::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY));
        removeLeftoverCopies(opened.get());
        QStringList kept = names.mid(1);
        kept.sort();
        QCOMPARE(namesIn(folder.path()), kept);
    }
};

TRESSALINE_REGISTER_TEST(CopyFilesPosixTest)
#include "copy_files_posix_test.moc"
