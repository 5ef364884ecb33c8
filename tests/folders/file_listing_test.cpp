/*
 * Checks how the files of a folder are listed, filtered and joined to their paths, on a real
 * temporary folder and on a FakeFileSystem whose attributes and failures are set by hand.
 * ListMatchingFiles gives bare names that fit a pattern; AddableFilesInFolder gives full paths and
 * leaves out tilde names and files whose attributes are exactly hidden plus archive. entriesOfTree
 * joins this to the folder walk and can reuse the files the walk has read. The real folder is
 * shared by the tests, so it is emptied before each one and filled by makeMixedFolder() where the
 * mixed set is needed.
 */
#include "test_files.h"
#include "test_registry.h"

#include "platform/native_file_system.h"
#include "fake_file_system.h"
#include "core/name_bytes.h"
#include "folders/file_listing.h"
#include "folders/subfolder_walk.h"
#include "scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A real folder returns its entries in no promised order, so both sides of a comparison go through
// this. It works on its own copy, so the caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Each file of a read as one line: its name and its two tests.
QStringList flattened(const FolderFiles& files)
{
    QStringList lines;
    files.forEach([&](QStringView name, bool openable, bool hiddenArchiveOnly) {
        // Adding a bool to the character 0 gives 0 or 1, so an openable file that is not
        // hidden-archive reads "file.txt 10".
        lines.append(name.toString() + u' ' + QChar(u'0' + openable) + QChar(u'0' + hiddenArchiveOnly));
    });
    return lines;
}

} // namespace

class FileListingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Empties the folder after the last test, before m_dir's destructor removes the folder itself.
    void cleanupTestCase() { QVERIFY(clearFolder(m_dir)); }
    // Qt Test calls this before each test function and each data row, so no row sees files left by
    // another. m_root ends with a separator: names can be appended directly, and m_root.chopped(1)
    // is the folder without it.
    void init()
    {
        QVERIFY(clearFolder(m_dir));
        m_root = QDir::toNativeSeparators(m_dir.path() + u'/');
    }

    void strictTestAcceptsFilesOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("file");
        QTest::newRow("file") << u"file.txt"_qs << true;
        QTest::newRow("read-only file") << u"readonly.txt"_qs << true;
        QTest::newRow("folder") << u"folder"_qs << false;
        QTest::newRow("folder with separator") << u"folder/"_qs << false;
        QTest::newRow("missing") << u"missing.txt"_qs << false;
#ifdef Q_OS_UNIX // QFile::link makes shortcut files on Windows, not links
        QTest::newRow("link to a file") << u"fileLink"_qs << true;
        QTest::newRow("link to a folder") << u"folderLink"_qs << false;
        QTest::newRow("dangling link") << u"dangling"_qs << false;
#endif
        QTest::newRow("empty path") << QString() << false;
    }

    void strictTestAcceptsFilesOnly()
    {
        QFETCH(QString, name);
        makeMixedFolder();
        // inRoot() of an empty name would give the test folder itself, so the empty-path row
        // bypasses it.
        const QString path = name.isEmpty() ? QString() : inRoot(name);
        QTEST(FileExistsStrict(m_native, path), "file");
    }

    // The one-pass listing must say of every name what the path calls say of it, and the
    // walk's read of a folder must give what the listing gives.
    void detailedListingAgreesWithThePathCalls()
    {
        makeMixedFolder();
        QStringList names;
        const FolderFiles files = m_native.filesOf(m_root);
        files.forEach([&](QStringView name, bool openable, bool hiddenArchiveOnly) {
            names.append(name.toString());
            // A failing QCOMPARE returns from this lambda only; the test is marked failed, but the
            // remaining names are still visited.
            QCOMPARE(openable, m_native.isOpenableFile(m_root + names.last()));
            // 34 is hidden (2) plus archive (32), compared as a whole value: one more attribute,
            // such as read-only, makes the test false.
            QCOMPARE(hiddenArchiveOnly, m_native.attributes(m_root + names.last()) == 34u);
        });
        QCOMPARE(sorted(names), sorted(m_native.listFiles(m_root, u"*.*"_qs)));
        QVERIFY(!names.contains(u"folder"_qs));
        QVERIFY(!names.contains(u"folderLink"_qs));
        // Hidden files belong to the plain listing; it is AddableFilesInFolder that filters some
        // of them out later.
        QVERIFY(names.contains(u".hidden"_qs));

        FolderFiles walked;
        // One call returns the sub-folders and fills `walked` with the files, so both halves are
        // checked against the separate calls.
        QCOMPARE(sorted(m_native.readFolder(m_root, &walked)),
                 sorted(m_native.subFolders(m_root)));
        // Neither side is sorted, so the two reads must also give the files in the same order.
        QCOMPARE(flattened(walked), flattened(files));
    }

    void matchingFilesAreListedWithTheSeparatorAdded_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("names");
        // The files of makeMixedFolder() plus the two the test adds. The folder, the link to it
        // and the dangling link are left out because they are not files that can be opened.
        QStringList everyFile{u".hidden"_qs, u".hiddenReadOnly"_qs, u"file.txt"_qs,
                              u"noext"_qs, u"readonly.txt"_qs, u"x..txt"_qs};
#ifdef Q_OS_UNIX // QFile::link makes shortcut files on Windows, not links
        everyFile += {u".hiddenLink"_qs, u"fileLink"_qs};
#endif
        // The pattern *.* takes every name, even noext, which has no dot.
        QTest::newRow("every file") << u"*.*"_qs << sorted(everyFile);
        // Expected names are written in sorted order, since the test sorts only the result.
        QTest::newRow("txt, any case")
            << u"*.TXT"_qs << QStringList({u"file.txt"_qs, u"readonly.txt"_qs, u"x..txt"_qs});
        // Both dots count: file.txt has one before its ending and must not match.
        QTest::newRow("dot kept") << u"*..txt"_qs << QStringList({u"x..txt"_qs});
        QTest::newRow("none matching") << u"*.zzz"_qs << QStringList();
    }

    void matchingFilesAreListedWithTheSeparatorAdded()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, names);
        makeMixedFolder();
        QVERIFY(writeFile(m_root + u"x..txt"_qs));
        QVERIFY(writeFile(m_root + u"noext"_qs));
        // The folder is given once without its last separator and once with it, and both must find
        // the same names.
        QCOMPARE(sorted(ListMatchingFiles(m_native, m_root.chopped(1), pattern)), names);
        QCOMPARE(sorted(ListMatchingFiles(m_native, m_root, pattern)), names);
    }

    void unlistableFolderHasNoFiles()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\A"_qs);
        fs.addFile(u"C:\\A\\a.txt"_qs);
        // A refused listing ends in an empty list, not in an exception, and so does the folder
        // that does not exist below.
        fs.failListing(u"C:\\A"_qs, EACCES);
        QCOMPARE(ListMatchingFiles(fs, u"C:\\A"_qs, u"*.*"_qs, PathStyle::windows()),
                 QStringList());
        QCOMPARE(ListMatchingFiles(m_native, m_root + u"missing"_qs, u"*.*"_qs), QStringList());
    }

    void addableFilesLeaveOutTildeNamesAndHiddenArchiveOnly()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\A"_qs);
        fs.addFile(u"C:\\A\\a.txt"_qs);
        fs.addFile(u"C:\\A\\~$notes.docx"_qs);
        // Only the exact value 34 is left out. 35 adds read-only, 2 lacks archive and 36 is system
        // plus archive, so those three stay in the expected list.
        fs.addFile(u"C:\\A\\hiddenArchive"_qs, {}, 34);
        fs.addFile(u"C:\\A\\hiddenReadOnlyArchive"_qs, {}, 35);
        fs.addFile(u"C:\\A\\hiddenOnly"_qs, {}, 2);
        fs.addFile(u"C:\\A\\system"_qs, {}, 36);
        QCOMPARE(AddableFilesInFolder(fs, u"C:\\A"_qs, u"*.*"_qs, PathStyle::windows()),
                 QStringList({u"C:\\A\\a.txt"_qs, u"C:\\A\\hiddenReadOnlyArchive"_qs,
                              u"C:\\A\\hiddenOnly"_qs, u"C:\\A\\system"_qs}));
    }

    // The real-file counterpart of the attribute rule: .plain ends up hidden plus archive and is
    // left out, while .readonly carries the read-only attribute as well and stays. Both tilde
    // names go whatever their attributes.
    void hiddenDotfilesFollowTheSameRule()
    {
        QVERIFY(writeFile(m_root + u".plain"_qs));
        QVERIFY(hideFile(m_root + u".plain"_qs));
        QVERIFY(writeFile(m_root + u".readonly"_qs));
        QFile::setPermissions(m_root + u".readonly"_qs, QFile::ReadOwner);
        QVERIFY(hideFile(m_root + u".readonly"_qs));
        QVERIFY(writeFile(m_root + u"~lock"_qs));
        QVERIFY(writeFile(m_root + u"~$notes.docx"_qs));
        QVERIFY(writeFile(m_root + u"kept"_qs));
        QCOMPARE(sorted(AddableFilesInFolder(m_native, m_root.chopped(1), u"*.*"_qs)),
                 QStringList({m_root + u".readonly"_qs, m_root + u"kept"_qs}));
    }

#ifdef Q_OS_UNIX // Windows names are UTF-16 text, not bytes
    // Two names that differ only in bytes that are not UTF-8 stay two files, each openable.
    void namesThatAreNotUtf8AreFilesToo()
    {
        // Neither 0xff nor 0xfe can occur in UTF-8. Decoding with a replacement character would
        // turn both names into the same text, and one file would hide the other. The files are
        // made with open() so that the raw bytes reach the system unchanged.
        for (const char* name : {"bad\xff.txt", "bad\xfe.txt"}) {
            const int fd = ::open((QFile::encodeName(m_root) + name).constData(),
                                  O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        QStringList listed = ListMatchingFiles(m_native, m_root, u"*.*"_qs);
        listed.sort();
        QCOMPARE(listed, (QStringList{nameFromBytes("bad\xfe.txt"), nameFromBytes("bad\xff.txt")}));
        for (const QString& name : listed)
            QVERIFY(m_native.isOpenableFile(m_root + name));
    }
#endif

    // More entries than one read of a folder returns, with names of every length and script
    // mixed, so each name is read whole whatever came before it.
    void largeFoldersAreListedWhole()
    {
        QStringList files;
        QStringList folders;
        for (int i = 0; i < 1500; ++i) {
            // The number keeps names distinct and the remainder varies their length: i = 4 gives
            // 4xxxx followed by the two CJK characters, since 4 % 97 = 4 and 4 % 3 = 1.
            const QString stem = QString::number(i) + QString(i % 97, u'x');
            const QString ending = i % 3 == 0 ? u"\u00e9.txt"_qs : i % 3 == 1 ? u"\u6f22\u5b57"_qs : u".txt"_qs;
            files.append(stem + ending);
            QVERIFY(writeFile(m_root + files.last()));
        }
        // Folders are mixed in so that the file listing has entries to pass over and the
        // sub-folder listing has files to pass over.
        for (int i = 0; i < 200; ++i) {
            folders.append(u"folder"_qs + QString::number(i) + QString(i % 89, u'y'));
            QVERIFY(QDir().mkdir(m_root + folders.last()));
        }
        QCOMPARE(sorted(ListMatchingFiles(m_native, m_root, u"*.*"_qs)), sorted(files));
        QCOMPARE(sorted(m_native.subFolders(m_root)), sorted(folders));
    }

    // The listing after a walk takes each folder's files from the walk's own read. That must
    // give what reading each folder again gives; a folder that goes after it was read must
    // give nothing; a starting folder the walk leaves unread is read by the listing.
    void listingFromTheWalksReadMatchesAFreshRead()
    {
        makeMixedFolder();
        for (const char* name : {"folder/inner.txt", "gone/g.txt", "gone/deeper/d.txt"})
            QVERIFY(writeFile(m_root + QString::fromLatin1(name)));
        const QString picked = m_root.chopped(1);
        const PathStyle native = PathStyle::native();
        // The walk fills this with the files of each folder it reads; the same tree listed without
        // it is the yardstick.
        FilesSeen seen;
        QCOMPARE(entriesOfTree(m_native, picked, native, &seen),
                 entriesOfTree(m_native, picked, native));

        FilesSeen seenBeforeGoing;
        const QString gone = inRoot(u"gone/"_qs);
        const QStringList entries = entriesOfTree(m_native, picked, native, &seenBeforeGoing, [&] {
            // Folders are keyed with their last separator. Waiting for the key means the walk
            // already holds the files of this folder when it is deleted, so stale names would show
            // up in the result if the listing trusted the record alone.
            if (seenBeforeGoing.contains(gone))
                QDir(gone).removeRecursively();
        });
        QVERIFY(!QFileInfo::exists(gone));
        // A folder that is still there keeps its files, so the empty result below does not come
        // from a walk that stopped early.
        QVERIFY(entries.contains(inRoot(u"folder/inner.txt"_qs)));
        // filter() keeps entries that contain the path, so this covers the deeper folder as well.
        QVERIFY(entries.filter(gone).isEmpty());

        FakeFileSystem fs;
        // 22 is hidden plus system on a folder, which the walk keeps as a starting folder but does
        // not read. No files are recorded for it, yet a.txt must still be found.
        fs.addFolder(u"C:\\S"_qs, 22);
        fs.addFile(u"C:\\S\\a.txt"_qs);
        FilesSeen none;
        QCOMPARE(entriesOfTree(fs, u"C:\\S"_qs, PathStyle::windows(), &none),
                 QStringList{u"C:\\S\\a.txt"_qs});
    }

    // A root folder ends with its separator already, so its files get no second one.
    void rootJoinsWithOneSeparator_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("sub");
        QTest::newRow("drive root") << true << u"C:\\"_qs << u"C:\\Docs"_qs;
        QTest::newRow("posix root") << false << u"/"_qs << u"/docs"_qs;
    }
    void rootJoinsWithOneSeparator()
    {
        QFETCH(bool, windows);
        QFETCH(QString, root);
        QFETCH(QString, sub);
        const PathStyle style = windows ? PathStyle::windows() : PathStyle::posix();
        FakeFileSystem fs(style);
        fs.addFolder(root);
        fs.addFile(root + u"readme.txt"_qs);
        fs.addFolder(sub);
        fs.addFile(sub + style.separator + u"a.txt"_qs);
        QCOMPARE(entriesOfTree(fs, root, style),
                 QStringList({root + u"readme.txt"_qs, sub + style.separator + u"a.txt"_qs}));
    }

private:
    // What a command adds for a picked folder: the walk, then each folder's files, from the
    // walk's read of it when `filesSeen` is given.
    static QStringList entriesOfTree(FileSystem& fs, const QString& picked, PathStyle style,
                                     FilesSeen* filesSeen = nullptr,
                                     const std::function<void()>& letEventsRun = [] {})
    {
        ScriptedDialogs dialogs;
        // The walk takes folders with a separator at the end and extends this list in place, so
        // afterwards it holds the starting folder and all that was found.
        QStringList folders{picked + style.separator};
        GetSubDirectories2016(folders, true, fs, dialogs, letEventsRun, style, filesSeen);
        QStringList entries;
        for (const QString& folder : folders) {
            // Stays null when no record was asked for; AddableFilesInFolder then reads the folder
            // itself.
            const FolderFiles* seen = filesSeen ? seenFilesOf(*filesSeen, folder) : nullptr;
            entries += AddableFilesInFolder(fs, folder.chopped(1), u"*.*"_qs, style, seen);
        }
        return entries;
    }

    // A path in the test's folder, written with the platform's separators.
    QString inRoot(const QString& relative) const
    {
        return QDir::toNativeSeparators(m_root + relative);
    }

    // A failing QVERIFY here leaves only this helper: the calling test goes on, though it is
    // already marked failed.
    void makeMixedFolder()
    {
        QVERIFY(writeFile(m_root + u"file.txt"_qs));
        QVERIFY(writeFile(m_root + u"readonly.txt"_qs));
        QFile::setPermissions(m_root + u"readonly.txt"_qs, QFile::ReadOwner);
        QVERIFY(writeFile(m_root + u".hidden"_qs));
        QVERIFY(hideFile(m_root + u".hidden"_qs));
        QVERIFY(writeFile(m_root + u".hiddenReadOnly"_qs));
        QFile::setPermissions(m_root + u".hiddenReadOnly"_qs, QFile::ReadOwner);
        QVERIFY(hideFile(m_root + u".hiddenReadOnly"_qs));
        QVERIFY(QDir().mkdir(m_root + u"folder"_qs));
#ifdef Q_OS_UNIX // QFile::link makes shortcut files on Windows, not links
        // Link targets are relative to the folder that holds the link, so file.txt means the one
        // made above.
        QVERIFY(QFile::link(u"file.txt"_qs, m_root + u".hiddenLink"_qs));
        QVERIFY(QFile::link(u"file.txt"_qs, m_root + u"fileLink"_qs));
        QVERIFY(QFile::link(u"folder"_qs, m_root + u"folderLink"_qs));
        // Nothing named gone exists in this folder, which is what leaves the link dangling.
        QVERIFY(QFile::link(u"gone"_qs, m_root + u"dangling"_qs));
#endif
    }

    QTemporaryDir m_dir;
    QString m_root;
    NativeFileSystem m_native;
};

TRESSALINE_REGISTER_TEST(FileListingTest)
#include "file_listing_test.moc"
