#include "test_files.h"
#include "test_registry.h"

#include "core/copy_error.h"
#include "core/path_info.h"
#include "platform/native_file_system.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <windows.h>

namespace {

bool setAttributes(const QString& path, DWORD attributes)
{
    return ::SetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                attributes);
}

// Writes `content` into `folder` under `name` the way a run does, stopping short of giving
// the copy its name when `place` is false.
std::unique_ptr<CopyTarget> copyInto(NativeFileSystem& fs, const QString& source, const QString& folder,
                                     const QString& name, bool place)
{
    const std::unique_ptr<CopySource> from = fs.openCopySource(source, std::nullopt);
    const std::unique_ptr<CopyFolder> into = fs.openCopyFolder(folder);
    std::unique_ptr<CopyTarget> target = into->createTarget(name, *from);
    QByteArray data(from->size(), '\0');
    from->read(0, data.data(), data.size());
    target->write(0, data.constData(), data.size());
    target->finish(*from, data.size());
    if (place && !target->place(true))
        return nullptr;
    return target;
}

} // namespace

// The Windows file system itself, as the run meets it: its attribute values, names it
// refuses, copies that stay hidden until complete, and paths longer than the old limit.
class WindowsFileSystemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(clearFolder(m_dir)); }
    void cleanupTestCase() { QVERIFY(clearFolder(m_dir)); }

    void attributesAreTheSystemsOwnValues()
    {
        const QString file = nativePath(m_dir, u"file.txt"_qs);
        QVERIFY(writeFile(file, "x"));
        const DWORD set = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                          | FILE_ATTRIBUTE_ARCHIVE;
        QVERIFY(setAttributes(file, set));
        NativeFileSystem fs;
        QCOMPARE(fs.attributes(file), quint32(set));
        QCOMPARE(fs.attributes(QDir::toNativeSeparators(m_dir.path())).value_or(0) & FileAttribute::Directory,
                 quint32(FileAttribute::Directory));
        QCOMPARE(fs.attributes(file + u".missing"_qs), std::nullopt);
        QVERIFY(setAttributes(file, FILE_ATTRIBUTE_NORMAL));
    }

    // Until it is complete a copy is a hidden file of another name, and the old file stands
    // whole under its own; then one step puts the copy in its place, attributes and all.
    void aCopyIsHiddenUntilItReplacesTheOldFileInOneStep()
    {
        const QString folder = nativePath(m_dir, u"d"_qs);
        const QString source = nativePath(m_dir, u"a.txt"_qs);
        QVERIFY(writeFile(source, "new content"));
        QVERIFY(writeFile(folder + u"\\a.txt"_qs, "old"));
        QVERIFY(setAttributes(source, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
        NativeFileSystem fs;
        std::unique_ptr<CopyTarget> unplaced = copyInto(fs, source, folder, u"a.txt"_qs, false);
        const QStringList during = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(during.size(), 2);
        QCOMPARE(readFile(folder + u"\\a.txt"_qs), QByteArray("old"));
        const QString temporary = during[0] == u"a.txt" ? during[1] : during[0];
        QVERIFY(fs.attributes(folder + u'\\' + temporary).value_or(0) & FileAttribute::Hidden);
        QVERIFY(unplaced->place(true));
        unplaced.reset();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"a.txt"_qs});
        QCOMPARE(readFile(folder + u"\\a.txt"_qs), QByteArray("new content"));
        QCOMPARE(fs.attributes(folder + u"\\a.txt"_qs),
                 quint32(FileAttribute::ReadOnly | FileAttribute::Archive));
        QVERIFY(setAttributes(source, FILE_ATTRIBUTE_NORMAL));
        QVERIFY(setAttributes(folder + u"\\a.txt"_qs, FILE_ATTRIBUTE_NORMAL));
    }

    // A copy given up before it has its name leaves nothing behind.
    void anUnplacedCopyLeavesNothing()
    {
        const QString folder = nativePath(m_dir, u"d"_qs);
        QVERIFY(writeFile(folder + u"\\source.txt"_qs, "x"));
        NativeFileSystem fs;
        copyInto(fs, folder + u"\\source.txt"_qs, folder, u"copy.txt"_qs, false).reset();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"source.txt"_qs});
    }

    // Devices' names, with or without an extension, names that end in a dot or a blank, and
    // the characters Windows keeps for itself never become a copy's name.
    void namesWindowsRefusesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"CON", "nul.txt", "Com1.log", "LPT9", "AUX .txt", "name.", "name ", "a:b", "a?b",
                                 "a*b", "a|b", "a\"b", "a<b"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void namesWindowsRefusesAreRefused()
    {
        QFETCH(QString, name);
        const QString folder = nativePath(m_dir, u"d"_qs);
        QVERIFY(writeFile(folder + u"\\source.txt"_qs, "x"));
        NativeFileSystem fs;
        QString reason;
        try {
            copyInto(fs, folder + u"\\source.txt"_qs, folder, name, true);
        } catch (const CopyError& error) {
            reason = error.reason();
        }
        QCOMPARE(reason, u"the target's name cannot be used here"_qs);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"source.txt"_qs});
    }

    // Far past the old 260-character limit, folders are made and copies put in them.
    void pathsLongerThanTheOldLimitWork()
    {
        QString folder = QDir::toNativeSeparators(m_dir.path());
        NativeFileSystem fs;
        for (int level = 0; level < 8; ++level) {
            folder += u'\\' + QString(50, QChar(u'a' + level));
            fs.createFolder(folder);
        }
        QVERIFY(folder.size() > 400);
        const QString source = nativePath(m_dir, u"a.txt"_qs);
        QVERIFY(writeFile(source, "deep"));
        QVERIFY(copyInto(fs, source, folder, u"a.txt"_qs, true));
        QCOMPARE(fs.fileSize(folder + u"\\a.txt"_qs), 4);
        QCOMPARE(fs.attributes(folder).value_or(0) & FileAttribute::Directory, quint32(FileAttribute::Directory));
        QCOMPARE(fs.openForReading(folder + u"\\a.txt"_qs)->readAll(), QByteArray("deep"));
    }

    // A network folder takes copies as a local one does, also past 260 characters, where its
    // path takes the long form of network paths.
    void aNetworkShareTakesCopies()
    {
        const QString share = qEnvironmentVariable("TRESSALINE_TEST_SHARE");
        if (share.isEmpty())
            QSKIP("needs a writable network folder named in TRESSALINE_TEST_SHARE (\\\\server\\share); "
                  "scripts/windows.sh makes one under Wine");
        const QString folder = share + u'\\' + QUuid::createUuid().toString(QUuid::Id128);
        NativeFileSystem fs;
        fs.createFolder(folder);
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        const QString source = nativePath(m_dir, u"a.txt"_qs);
        QVERIFY(writeFile(source, "shared"));
        QString deep = folder;
        for (int level = 0; level < 6; ++level) {
            deep += u'\\' + QString(50, QChar(u'a' + level));
            fs.createFolder(deep);
        }
        for (const QString& into : {folder, deep}) {
            QVERIFY(copyInto(fs, source, into, u"a.txt"_qs, true));
            QCOMPARE(fs.openForReading(into + u"\\a.txt"_qs)->readAll(), QByteArray("shared"));
            QCOMPARE(fs.attributes(into + u"\\a.txt"_qs).value_or(0) & FileAttribute::Hidden, 0u);
        }
    }

    // Names that differ only in case name one file, unless the folder is set to tell them apart.
    void namesInAnyCaseAreOneFile()
    {
        const QString folder = QDir::toNativeSeparators(m_dir.path());
        QVERIFY(writeFile(folder + u"\\Readme.txt"_qs, "x"));
        NativeFileSystem fs;
        QVERIFY(fs.ignoresCase(folder));
        QCOMPARE(fs.exactNames(folder, 100), std::nullopt);
        QCOMPARE(fs.identity(folder + u"\\README.TXT"_qs, false), fs.identity(folder + u"\\Readme.txt"_qs, false));
        QVERIFY(!fs.ignoresCase(folder + u"\\missing"_qs));
    }

    // Copies in progress that an ended run left are removed; one still being written stays.
    void onlyLeftoversNobodyHoldsAreRemoved()
    {
        const QString folder = nativePath(m_dir, u"d"_qs);
        QVERIFY(writeFile(folder + u"\\source.txt"_qs, "x"));
        for (const char* name : {".tressaline-1-1.tmp", ".tressaline-1-x.tmp", "tressaline-1-2.tmp"})
            QVERIFY(writeFile(folder + u'\\' + QString::fromLatin1(name), "left"));
        NativeFileSystem fs;
        const std::unique_ptr<CopyTarget> held = copyInto(fs, folder + u"\\source.txt"_qs, folder, u"b.txt"_qs, false);
        fs.removeLeftovers(folder);
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(names.size(), 4);
        QVERIFY(!names.contains(u".tressaline-1-1.tmp"_qs));
        QVERIFY(names.contains(u".tressaline-1-x.tmp"_qs));
        QVERIFY(names.contains(u"tressaline-1-2.tmp"_qs));
    }

private:
    QTemporaryDir m_dir;
};

TRESSALINE_REGISTER_TEST(WindowsFileSystemTest)
#include "windows_file_system_test.moc"
