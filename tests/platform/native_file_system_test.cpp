/*
 * Runs the native file system against real files, folders, links and a named pipe in a temporary
 * folder that is emptied before each test. It covers attributes, listings, folder creation and
 * opening for reading, and compares the answers of a walk's reader with those of the file system
 * that made it. Many failures are checked by their system error number, which a small helper takes
 * from the exception. The wildcard rules are tested on plain strings, without touching the disk.
 */
#include "test_files.h"
#include "test_registry.h"

#include "core/failure.h"
#include "core/walk_reader.h"
#include "platform/native_file_system.h"
#include "core/wildcard_match.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <system_error>

namespace {

// Returns the code of the std::system_error that the action throws, or 0 if it ends normally, so a
// missing failure shows up as a wrong number. Other exceptions pass through and are not turned
// into a number.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::system_error& failure) {
        return failure.code().value();
    }
    return 0;
}

} // namespace

class NativeFileSystemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { QVERIFY(clearFolder(m_dir)); }
    // Qt Test calls this before every test function and every data row, which lets the tests use
    // the same names in one folder.
    void init() { QVERIFY(clearFolder(m_dir)); }

    void attributesFollowTheWindowsValues()
    {
        const QString d = m_dir.path() + u'/';
        QDir().mkdir(d + u"folder"_qs);
        QDir().mkdir(d + u".hiddenFolder"_qs);
        QVERIFY(writeFile(d + u"file.txt"_qs));
        QVERIFY(writeFile(d + u".hidden"_qs));
        QVERIFY(writeFile(d + u"readonly.txt"_qs));
        QFile::setPermissions(d + u"readonly.txt"_qs, QFile::ReadOwner);
        QVERIFY(writeFile(d + u".hiddenReadOnly"_qs));
        QFile::setPermissions(d + u".hiddenReadOnly"_qs, QFile::ReadOwner);
        QFile::link(d + u"folder"_qs, d + u"folderLink"_qs);
        QFile::link(d + u"file.txt"_qs, d + u"fileLink"_qs);
        QFile::link(d + u"gone"_qs, d + u"danglingLink"_qs);

        // The values are sums of Windows attribute bits: 1 read-only, 2 hidden, 16 folder, 32
        // ordinary file, 1024 link. So .hiddenReadOnly is 32 + 2 + 1 = 35, and a link adds the bit
        // of its target: 1024 + 16 = 1040 for a folder, 1024 alone when the target is gone.
        const QList<std::pair<QString, quint32>> expected{
            {u"folder"_qs, 16},        {u"folder/"_qs, 16},      {u".hiddenFolder"_qs, 18},
            {u"file.txt"_qs, 32},      {u".hidden"_qs, 34},      {u"readonly.txt"_qs, 33},
            {u".hiddenReadOnly"_qs, 35}, {u"folderLink"_qs, 1040}, {u"fileLink"_qs, 1056},
            {u"danglingLink"_qs, 1024}};
        NativeFileSystem fs;
        // The fallback equals none of the expected values, so a path without attributes fails the
        // comparison.
        for (const auto& [name, value] : expected)
            QCOMPARE(fs.attributes(d + name).value_or(0xFFFF), value);
        QVERIFY(!fs.attributes(d + u"missing"_qs));
        QVERIFY(!fs.attributes(QString()));
        QVERIFY(!fs.attributes(d + u"file\0.txt"_qs)); // a NUL never cuts a path short
        // Only the folder bit is compared, as the other bits of the root may differ between
        // systems.
        QCOMPARE(fs.attributes(u"/"_qs).value_or(0) & 16, 16u);
    }

    void listFilesMatchesLikeTheListing()
    {
        const QString d = m_dir.path();
        for (const char* name : {"a.txt", "B.TXT", "c.doc", "noext", ".hidden.txt", "x..txt"})
            QVERIFY(writeFile(d + u'/' + QString::fromLatin1(name)));
        QDir().mkdir(d + u"/folder.txt"_qs);
        QFile::link(d + u"/folder.txt"_qs, d + u"/linkToFolder.txt"_qs);
        NativeFileSystem fs;
        // The order of a listing is not part of what is tested. The sort compares character codes,
        // which puts B.TXT before a.txt in the expected lists.
        const auto sorted = [&](const QString& pattern) {
            QStringList names = fs.listFiles(d, pattern);
            names.sort();
            return names;
        };
        // Case is ignored and hidden files are included, but folder.txt and the link to it are
        // left out because they are not files.
        QCOMPARE(sorted(u"*.txt"_qs), (QStringList{u".hidden.txt"_qs, u"B.TXT"_qs, u"a.txt"_qs, u"x..txt"_qs}));
        // All six files match, noext among them, although it has no dot.
        QCOMPARE(sorted(u"*.*"_qs).size(), 6);
        QCOMPARE(sorted(u"*..txt"_qs), QStringList{u"x..txt"_qs});
        QCOMPARE(sorted(u"*.xyz"_qs), QStringList());
        // A missing folder gives an empty list here, whereas subFolders reports it as an error.
        QCOMPARE(fs.listFiles(d + u"/missing"_qs, u"*.*"_qs), QStringList());
    }

    void subFoldersListsFoldersAndReportsWhyNot()
    {
        const QString d = m_dir.path();
        QDir().mkpath(d + u"/A/deep"_qs);
        QDir().mkdir(d + u"/B"_qs);
        QVERIFY(writeFile(d + u"/file"_qs));
        NativeFileSystem fs;
        QStringList names = fs.subFolders(d);
        names.sort();
        QCOMPARE(names, (QStringList{u"A"_qs, u"B"_qs}));
        // The two failures must stay distinct: a path that does not exist, and one that exists but
        // is not a folder.
        QCOMPARE(errorOf([&] { fs.subFolders(d + u"/missing"_qs); }), ENOENT);
        QCOMPARE(errorOf([&] { fs.subFolders(d + u"/file"_qs); }), ENOTDIR);
    }

    // A walk's reader looks a path up inside its parent once the parent is open; it must give
    // what the file system gives for the whole path, links and trailing separators included.
    void aWalksReaderAnswersAsTheFileSystemDoes()
    {
        const QString d = m_dir.path() + u'/';
        QDir().mkpath(d + u"folder/inner"_qs);
        QDir().mkdir(d + u".hiddenFolder"_qs);
        QVERIFY(writeFile(d + u"folder/file.txt"_qs));
        QVERIFY(writeFile(d + u".hidden"_qs));
        QFile::link(d + u"folder"_qs, d + u"folderLink"_qs);
        QFile::link(d + u"folder/file.txt"_qs, d + u"fileLink"_qs);
        QFile::link(d + u"gone"_qs, d + u"danglingLink"_qs);
        NativeFileSystem fs;
        const std::unique_ptr<WalkReader> reader = fs.walkReader();
        QCOMPARE(reader->attributes(m_dir.path()), fs.attributes(m_dir.path()));
        FolderFiles files;
        // Listing the folder first opens it in the reader, so the lookups below can go through the
        // open parent.
        QStringList names = reader->subFolders(d, &files);
        names.sort();
        // A link to a folder counts as a subfolder; the link to a file and the dangling link do
        // not.
        QCOMPARE(names, (QStringList{u".hiddenFolder"_qs, u"folder"_qs, u"folderLink"_qs}));
        // The optionals themselves are compared, so for a missing name both sides have to be
        // empty. The message names the entry that differs, which a loop would otherwise hide.
        for (const QString& name :
             {u"folder"_qs, u"folder/"_qs, u".hiddenFolder"_qs, u".hidden"_qs, u"folderLink"_qs,
              u"folderLink/"_qs, u"fileLink"_qs, u"danglingLink"_qs, u"missing"_qs, u"."_qs,
              u".."_qs, u"folder/inner"_qs, u"folderLink/inner"_qs, u"file\0"_qs})
            QVERIFY2(reader->attributes(d + name) == fs.attributes(d + name), qPrintable(name));
        FolderFiles throughLink;
        QCOMPARE(reader->subFolders(d + u"folderLink/"_qs, &throughLink), QStringList{u"inner"_qs});
        int count = 0;
        // Only an openable file.txt adds to the count, so 1 means that it was reported exactly
        // once through the link.
        throughLink.forEach([&](QStringView name, bool openable, bool) {
            count += name == u"file.txt" && openable;
        });
        QCOMPARE(count, 1);
        QCOMPARE(errorOf([&] { reader->subFolders(d + u"missing/"_qs, nullptr); }), ENOENT);
        QCOMPARE(errorOf([&] { reader->subFolders(d + u".hidden/"_qs, nullptr); }), ENOTDIR);
    }

    // More folders than a reader keeps open: those it let go are looked up whole again.
    void aReaderThatMetManyFoldersStillAnswers()
    {
        const QString d = m_dir.path() + u'/';
        for (int i = 0; i < 300; ++i)
            QVERIFY(QDir().mkpath(d + QString::number(i) + u"/below"_qs));
        NativeFileSystem fs;
        const std::unique_ptr<WalkReader> reader = fs.walkReader();
        QCOMPARE(reader->subFolders(d, nullptr).size(), 300);
        for (int i = 0; i < 300; ++i)
            QCOMPARE(reader->attributes(d + QString::number(i)).value_or(0), 16u);
        // Each turn lists one more folder, which takes the reader past the number it keeps open,
        // and the answers must stay the same throughout.
        for (int i = 0; i < 300; ++i) {
            const QString folder = d + QString::number(i) + u'/';
            QCOMPARE(reader->subFolders(folder, nullptr), QStringList{u"below"_qs});
            QCOMPARE(reader->attributes(folder + u"below"_qs).value_or(0), 16u);
        }
    }

    void openTestAcceptsFilesOnly()
    {
        QVERIFY(writeFile(m_dir.filePath(u"f"_qs)));
        NativeFileSystem fs;
        QVERIFY(fs.isOpenableFile(m_dir.filePath(u"f"_qs)));
        QVERIFY(!fs.isOpenableFile(m_dir.path()));
        QVERIFY(!fs.isOpenableFile(m_dir.filePath(u"missing"_qs)));
    }

    void createRefusesWhatItShould()
    {
        NativeFileSystem fs;
        const QString folder = m_dir.filePath(u"new"_qs);
        fs.createFolder(folder);
        QVERIFY(QFileInfo(folder).isDir());
        // Creating a folder that already exists is an error and not a silent success.
        QCOMPARE(errorOf([&] { fs.createFolder(folder); }), EEXIST);
        // Missing parents are not created along the way: the folder "no" does not exist, so the
        // call fails.
        QCOMPARE(errorOf([&] { fs.createFolder(m_dir.filePath(u"no/parent"_qs)); }), ENOENT);
    }

    void openForReadingGivesTheBytesOrTheReason()
    {
        // The length of 7 carries the NUL and the text after it into the file, and the read below
        // must return all of it.
        QVERIFY(writeFile(m_dir.filePath(u"f"_qs), QByteArray("abc\0def", 7)));
        NativeFileSystem fs;
        QCOMPARE(fs.openForReading(m_dir.filePath(u"f"_qs))->readAll(), QByteArray("abc\0def", 7));
        QCOMPARE(errorOf([&] { fs.openForReading(m_dir.filePath(u"missing"_qs)); }), ENOENT);
        QCOMPARE(errorOf([&] { fs.openForReading(m_dir.path()); }), EISDIR);
        // Reading this device would never reach an end, so it has to be refused when it is opened.
        // A Failure is expected here, not an error number as for the folder above.
        QVERIFY_THROWS_EXCEPTION(Failure, fs.openForReading(u"/dev/zero"_qs));
        const QString pipe = m_dir.filePath(u"pipe"_qs);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY_THROWS_EXCEPTION(Failure, fs.openForReading(pipe)); // and does not wait for a writer
    }

    void wildcards_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        // As is usual on Windows, this pattern matches names without a dot too.
        QTest::newRow("star dot star, no dot") << u"README"_qs << u"*.*"_qs << true;
        QTest::newRow("extension") << u"a.txt"_qs << u"*.txt"_qs << true;
        QTest::newRow("extension ignores case") << u"A.TxT"_qs << u"*.txt"_qs << true;
        // The pattern has to cover the whole name; finding .txt in the middle is not enough.
        QTest::newRow("other extension") << u"a.txt.bak"_qs << u"*.txt"_qs << false;
        QTest::newRow("star alone") << u"anything"_qs << u"*"_qs << true;
        QTest::newRow("question mark") << u"a1.doc"_qs << u"a?.doc"_qs << true;
        QTest::newRow("question mark needs one") << u"a.doc"_qs << u"a?.doc"_qs << false;
        QTest::newRow("exact name") << u"o.cjs"_qs << u"o.cjs"_qs << true;
        // The stars must be tried at more than one length. If the first takes a, the second has to
        // grow from b to b.c before .txt fits the rest.
        QTest::newRow("backtracking") << u"a.b.c.txt"_qs << u"*.*.txt"_qs << true;
        QTest::newRow("non-latin letters fold") << u"ÄRGER.TXT"_qs << u"ärger.*"_qs << true;
        // The character takes two UTF-16 units, and one question mark must cover both.
        QTest::newRow("a letter off the basic plane is one character") << u"😀.txt"_qs << u"?.txt"_qs << true;
        QTest::newRow("letters off the basic plane fold") << u"𐐀.txt"_qs << u"𐐨.TXT"_qs << true;
        // The lone surrogate U+DCFF stands for the byte 0xFF in a name, and a question mark takes
        // it as one character.
        QTest::newRow("a byte that is not UTF-8 is one character")
            << u"a"_qs + QChar(0xDCFF) + u".txt"_qs << u"a?.txt"_qs << true;
    }
    void wildcards()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(wildcardMatches(name, pattern), matches);
    }

private:
    // One folder serves the whole test object, so nothing in it may be relied on from one test to
    // the next.
    QTemporaryDir m_dir;
};

TRESSALINE_REGISTER_TEST(NativeFileSystemTest)
#include "native_file_system_test.moc"
