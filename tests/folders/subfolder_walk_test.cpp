/*
 * Checks GetSubDirectories2016, which extends a list of starting folders with the folders below
 * them, level by level. Trees in a FakeFileSystem pin the exact order, the attributes, the path
 * limit and the listing errors; real folders cover links, odd bytes, great depth and a folder
 * deleted midway. The tests go through walk(), which returns the finished list, and the callback
 * passed to it runs during the walk, which is how a test changes the disk or throws partway.
 * Folder paths end with a separator on the way in and out.
 */
#include "test_files.h"
#include "test_registry.h"

#include "core/failure.h"
#include "platform/native_file_system.h"
#include "fake_file_system.h"
#include "core/name_bytes.h"
#include "folders/subfolder_walk.h"
#include "scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const PathStyle kWindows = PathStyle::windows();

// `folders` is taken by value because the walk edits its list in place, so the caller's list stays
// as it was.
QStringList walk(
    FileSystem& fs, QStringList folders, PathStyle style = PathStyle::native(),
    ScriptedDialogs* dialogs = nullptr, const std::function<void()>& events = [] {})
{
    // Used when the test passes no dialogs of its own; it has no answers prepared.
    ScriptedDialogs none;
    GetSubDirectories2016(folders, true, fs, dialogs ? *dialogs : none, events, style);
    return folders;
}

// C:\A with X and Y, X with P, Y with Q.
void addExampleTree(FakeFileSystem& fs)
{
    for (const char* folder : {"C:\\A", "C:\\A\\X", "C:\\A\\Y", "C:\\A\\X\\P", "C:\\A\\Y\\Q"})
        fs.addFolder(QString::fromLatin1(folder));
}

} // namespace

class SubfolderWalkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { QVERIFY(clearFolder(m_dir)); }
    // Runs before each test and each data row, so every tree is built in an empty folder. m_root
    // keeps its last separator.
    void init()
    {
        QVERIFY(clearFolder(m_dir));
        m_root = QDir::toNativeSeparators(m_dir.path() + u'/');
    }

    void walksLevelByLevelInListingOrder()
    {
        FakeFileSystem fs;
        addExampleTree(fs);
        // X and Y both come before P, so a level is finished before the next one starts; going
        // down first would put P ahead of Y.
        QCOMPARE(walk(fs, {u"C:\\A\\"_qs}, kWindows),
                 QStringList({u"C:\\A\\"_qs, u"C:\\A\\X\\"_qs, u"C:\\A\\Y\\"_qs,
                              u"C:\\A\\X\\P\\"_qs, u"C:\\A\\Y\\Q\\"_qs}));
    }

    void walksRealFoldersBreadthFirst()
    {
        for (const char* folder : {"A/X/P/deep", "A/Y/Q", "A/Z"})
            QVERIFY(QDir().mkpath(m_root + QString::fromLatin1(folder)));
        const QStringList result = walk(m_native, {inRoot(u"A/"_qs)});
        // A, its children X, Y and Z, then P and Q, then deep.
        QCOMPARE(result.size(), 7);
        QCOMPARE(result.first(), inRoot(u"A/"_qs));
        // Counts the separators after m_root: A/ gives 1 and A/X/ gives 2.
        const auto depth = [&](const QString& path) {
            return path.mid(m_root.size()).count(QDir::separator());
        };
        // A real folder lists its entries in no promised order, so only the depth is checked: it
        // may stay equal or grow from one entry to the next, never shrink.
        for (qsizetype i = 1; i < result.size(); ++i)
            QVERIFY2(depth(result[i - 1]) <= depth(result[i]), qPrintable(result.join(u' ')));
        QVERIFY(result.contains(inRoot(u"A/X/P/deep/"_qs)));
    }

    void folderWithoutSubFoldersStaysAsItWas()
    {
        QVERIFY(QDir().mkpath(m_root + u"lonely"_qs));
        QCOMPARE(walk(m_native, {inRoot(u"lonely/"_qs)}), QStringList{inRoot(u"lonely/"_qs)});
    }

    // Starting folders are not merged when equal. Each copy brings its own X, and both copies of a
    // level come before the next level.
    void sameStartingFolderTwiceIsWalkedTwice()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\A"_qs);
        fs.addFolder(u"C:\\A\\X"_qs);
        QCOMPARE(walk(fs, {u"C:\\A\\"_qs, u"C:\\A\\"_qs}, kWindows),
                 QStringList({u"C:\\A\\"_qs, u"C:\\A\\"_qs, u"C:\\A\\X\\"_qs, u"C:\\A\\X\\"_qs}));
    }

    void hiddenSystemFoldersAreLeftOutUnlessARoot_data()
    {
        QTest::addColumn<quint32>("attributes");
        QTest::addColumn<bool>("walked");
        // 22 is hidden (2), system (4) and folder (16), and 1046 adds 1024 for the reparse point.
        // The whole value decides, not the single bits: 22 + 8192 also has hidden and system set,
        // yet that folder is walked.
        QTest::newRow("hidden + system 22") << quint32(22) << false;
        QTest::newRow("hidden + system + reparse 1046") << quint32(1046) << false;
        QTest::newRow("hidden 18") << quint32(18) << true;
        QTest::newRow("hidden + system + not indexed") << quint32(22 + 8192) << true;
    }

    void hiddenSystemFoldersAreLeftOutUnlessARoot()
    {
        QFETCH(quint32, attributes);
        QFETCH(bool, walked);
        FakeFileSystem fs;
        fs.addFolder(u"C:\\"_qs, attributes); // a drive root is listed whatever its value
        fs.addFolder(u"C:\\S"_qs, attributes);
        fs.addFolder(u"C:\\S\\below"_qs);
        fs.addFolder(u"C:\\plain"_qs);
        // When S is left out, the folder below it is never reached, although its own attributes
        // are plain.
        const QStringList expected =
            walked ? QStringList{u"C:\\"_qs, u"C:\\S\\"_qs, u"C:\\plain\\"_qs, u"C:\\S\\below\\"_qs}
                   : QStringList{u"C:\\"_qs, u"C:\\plain\\"_qs};
        QCOMPARE(walk(fs, {u"C:\\"_qs}, kWindows), expected);
    }

    // A starting folder was chosen, so its attributes do not remove it from the list, but they
    // still keep the walk from looking inside.
    void hiddenSystemStartingFolderStaysButIsNotListed()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\S"_qs, 22);
        fs.addFolder(u"C:\\S\\below"_qs);
        QCOMPARE(walk(fs, {u"C:\\S\\"_qs}, kWindows), QStringList{u"C:\\S\\"_qs});
    }

    void driveRootChosenInThePickerIsWalked()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\"_qs);
        fs.addFolder(u"C:\\Docs"_qs);
        fs.addFolder(u"C:\\Docs\\Old"_qs);
        // The picker gives a drive root with its separator and the caller adds another, so the
        // walk starts from a doubled one. It must still find the folders, and the doubled
        // separator stays in every path built on it.
        QCOMPARE(walk(fs, {u"C:\\\\"_qs}, kWindows),
                 QStringList({u"C:\\\\"_qs, u"C:\\\\Docs\\"_qs, u"C:\\\\Docs\\Old\\"_qs}));
    }

    // Each row is an error that means the folder cannot be entered or is not there; the number in
    // the row's name is the error number it goes with.
    void refusedOrMissingFoldersAreDroppedSilently_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("access denied (70)") << EACCES;
        QTest::newRow("not permitted (70)") << EPERM;
        QTest::newRow("path not found (76)") << ENOENT;
        QTest::newRow("not a folder (76)") << ENOTDIR;
    }

    // X and Z fail once they are already in the list, so they must be taken out again. Y stands
    // between them and must be neither skipped nor lost, and P is never found because X was not
    // read.
    void refusedOrMissingFoldersAreDroppedSilently()
    {
        QFETCH(int, error);
        FakeFileSystem fs;
        addExampleTree(fs);
        fs.addFolder(u"C:\\A\\Z"_qs);
        fs.failListing(u"C:\\A\\X"_qs, error);
        fs.failListing(u"C:\\A\\Z"_qs, error);
        ScriptedDialogs dialogs;
        QCOMPARE(walk(fs, {u"C:\\A\\"_qs}, kWindows, &dialogs),
                 QStringList({u"C:\\A\\"_qs, u"C:\\A\\Y\\"_qs, u"C:\\A\\Y\\Q\\"_qs}));
        // No message may appear: a refused folder is ordinary in a large tree.
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Being chosen does not protect a starting folder from an access error: it goes like any
    // other, and the list ends up empty.
    void refusedStartingFolderIsRemoved()
    {
        FakeFileSystem fs;
        addExampleTree(fs);
        fs.failListing(u"C:\\A"_qs, EACCES);
        QCOMPARE(walk(fs, {u"C:\\A\\"_qs}, kWindows), QStringList());
    }

    // An I/O error is not among the errors that drop a folder: X stays in the list, but P below it
    // is not found.
    void otherListingFailureKeepsTheFolderUnlisted()
    {
        FakeFileSystem fs;
        addExampleTree(fs);
        fs.failListing(u"C:\\A\\X"_qs, EIO);
        QCOMPARE(
            walk(fs, {u"C:\\A\\"_qs}, kWindows),
            QStringList({u"C:\\A\\"_qs, u"C:\\A\\X\\"_qs, u"C:\\A\\Y\\"_qs, u"C:\\A\\Y\\Q\\"_qs}));
    }

    void pathsAtTheLimitAreNotListed()
    {
        FakeFileSystem fs;
        const QString parent = u"C:\\"_qs + QString(250, u'p'); // 253 characters
        fs.addFolder(parent);
        fs.addFolder(parent + u"\\short"_qs); // 260 with its separator: not listed
        fs.addFolder(parent + u"\\short\\below"_qs);
        fs.addFolder(parent + u"\\s"_qs); // 256: listed
        fs.addFolder(parent + u"\\s\\b"_qs);
        fs.addFolder(u"C:\\"_qs + QString(260, u'n')); // name itself too long
        fs.addFolder(u"C:\\"_qs);
        QCOMPARE(walk(fs, {parent + u"\\"_qs}, kWindows),
                 QStringList({parent + u"\\"_qs, parent + u"\\s\\"_qs, parent + u"\\s\\b\\"_qs}));
        // The root, the parent, s and b. The folder of 260 n is left out, since its path is longer
        // than the limit on its own.
        QCOMPARE(walk(fs, {u"C:\\"_qs}, kWindows).size(), 4);
    }

    void badNamesAreSkippedWithAllBelow()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\A"_qs);
        // One name with a question mark, one with code 150 from the run 128 to 159, one with a
        // tab, and a good one. Each has a folder below it, to show that skipping a name also skips
        // what it holds.
        for (const QString& name : {u"what?"_qs, u"a\u0096b"_qs, u"tab\tname"_qs, u"good"_qs}) {
            fs.addFolder(u"C:\\A\\"_qs + name);
            fs.addFolder(u"C:\\A\\"_qs + name + u"\\below"_qs);
        }
        QCOMPARE(walk(fs, {u"C:\\A\\"_qs}, kWindows),
                 QStringList({u"C:\\A\\"_qs, u"C:\\A\\good\\"_qs, u"C:\\A\\good\\below\\"_qs}));
    }

#ifdef Q_OS_UNIX // Windows names are UTF-16 text without control characters
    // Every byte but "/" may stand in a name here, so such folders are walked like any other.
    void realNamesWithControlOrInvalidBytesAreWalked()
    {
        // Paths are built as bytes and made with mkdir() so that the odd bytes reach the system as
        // they are.
        const QByteArray root = QFile::encodeName(m_root);
        QVERIFY(::mkdir((root + "A").constData(), 0777) == 0);
        for (const QByteArray& name :
             {QByteArray("bad\xff"), QByteArray("ctl\x01"), QByteArray("fine")}) {
            QVERIFY(::mkdir((root + "A/" + name).constData(), 0777) == 0);
            QVERIFY(::mkdir((root + "A/" + name + "/below").constData(), 0777) == 0);
        }
        QStringList expected{m_root + u"A/"_qs};
        for (const char* name : {"bad\xff/", "ctl\x01/", "fine/"})
            expected.append(m_root + u"A/"_qs + nameFromBytes(name));
        for (const char* name : {"bad\xff/below/", "ctl\x01/below/", "fine/below/"})
            expected.append(m_root + u"A/"_qs + nameFromBytes(name));
        QStringList walked = walk(m_native, {m_root + u"A/"_qs});
        // Order within a level is up to the file system, so each level is sorted by itself: entry
        // 0 is the start, 1 to 3 are the named folders and the rest are the ones below. Sorting
        // the whole list would hide a walk that mixed levels.
        std::sort(walked.begin() + 1, walked.begin() + 4);
        std::sort(walked.begin() + 4, walked.end());
        QCOMPARE(walked, expected);
    }
#endif

#ifdef Q_OS_UNIX // QFile::link makes shortcut files on Windows, not links
    void linksBackUpAreNotWalkedAgain_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        // Targets are relative to A/X, the folder that holds the link: "." is X itself, ".." is A,
        // and "../.." is the folder above A.
        QTest::newRow("to its own folder") << u"A/X/self"_qs << u"."_qs;
        QTest::newRow("to the parent") << u"A/X/up"_qs << u".."_qs;
        QTest::newRow("to the starting folder's parent") << u"A/X/top"_qs << u"../.."_qs;
        QTest::newRow("to the file-system root")
            << u"A/X/root"_qs << u"/"_qs; // walked, it would list the machine
    }

    void linksBackUpAreNotWalkedAgain()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QVERIFY(QDir().mkpath(m_root + u"A/X/P"_qs));
        QVERIFY(QFile::link(target, m_root + link));
        // The link is left out of the result altogether, not listed and then left unread.
        QCOMPARE(walk(m_native, {m_root + u"A/"_qs}),
                 QStringList({m_root + u"A/"_qs, m_root + u"A/X/"_qs, m_root + u"A/X/P/"_qs}));
    }

    // Each folder is seen once by its own path and once through the link in the other. A/p/toQ is
    // q, and its toP would lead back to p, which is already above it on that path, so the walk
    // stops there instead of circling.
    void linksRoundEachOtherAreWalkedOnce()
    {
        QVERIFY(QDir().mkpath(m_root + u"A/p"_qs));
        QVERIFY(QDir().mkpath(m_root + u"A/q"_qs));
        QVERIFY(QFile::link(u"../q"_qs, m_root + u"A/p/toQ"_qs));
        QVERIFY(QFile::link(u"../p"_qs, m_root + u"A/q/toP"_qs));
        QStringList result = walk(m_native, {m_root + u"A/"_qs});
        result.sort();
        QCOMPARE(result,
                 QStringList({m_root + u"A/"_qs, m_root + u"A/p/"_qs, m_root + u"A/p/toQ/"_qs,
                              m_root + u"A/q/"_qs, m_root + u"A/q/toP/"_qs}));
    }

    // A link to a folder that is not above it cannot lead round in a circle, so it is walked like
    // a folder, and its paths keep the link's name.
    void linksElsewhereAreWalked()
    {
        QVERIFY(QDir().mkpath(m_root + u"A"_qs));
        QVERIFY(QDir().mkpath(m_root + u"Other/inner"_qs));
        QVERIFY(QFile::link(u"../Other"_qs, m_root + u"A/other"_qs));
        QCOMPARE(walk(m_native, {m_root + u"A/"_qs}),
                 QStringList(
                     {m_root + u"A/"_qs, m_root + u"A/other/"_qs, m_root + u"A/other/inner/"_qs}));
    }
#endif

    void folderThatVanishesDuringTheWalkContributesNothing()
    {
        QVERIFY(QDir().mkpath(m_root + u"A/X/P"_qs));
        QVERIFY(QDir().mkpath(m_root + u"A/Y"_qs));
        bool removed = false;
        int calls = 0;
        ScriptedDialogs dialogs;
        // Once A is listed (one call on opening it, one per sub-folder), X goes away.
        const QStringList result =
            walk(m_native, {inRoot(u"A/"_qs)}, PathStyle::native(), &dialogs, [&] {
                // The first call is for opening A, the second and third for X and Y. By the third,
                // X is in the list but has not been read, so the walk meets a folder that is gone
                // and must take it out.
                if (++calls == 3)
                    removed = QDir(m_root + u"A/X"_qs).removeRecursively();
            });
        // Guards the test itself: without the removal, the result would say nothing about a
        // vanished folder.
        QVERIFY(removed);
        QCOMPARE(result, QStringList({inRoot(u"A/"_qs), inRoot(u"A/Y/"_qs)}));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Each folder of the chain holds the next one, "c", and a side folder "s" with a "t" in
    // it, so the order within a level and across levels shows; the path limit ends the chain.
    void aDeepChainIsWalkedLevelByLevel()
    {
        FakeFileSystem fs;
        const QString root = u"C:\\r"_qs;
        const auto chain = [&](int depth) { return root + u"\\c"_qs.repeated(depth) + u'\\'; };
        fs.addFolder(root);
        // Builds past the limit of 260 on purpose, so that the walk ends because of the limit and
        // not because the folders run out.
        for (int depth = 0; chain(depth).size() < 270; ++depth) {
            fs.addFolder(chain(depth + 1));
            fs.addFolder(chain(depth) + u"s"_qs);
            fs.addFolder(chain(depth) + u"s\\t"_qs);
        }
        QStringList expected{chain(0)};
        for (int depth = 1; chain(depth - 1).size() < 260; ++depth) {
            // The next c comes before s because it was added first, and both come before t, whose
            // parent s stood after c in the level above. The three paths of a level have equal
            // length.
            QStringList level{chain(depth), chain(depth - 1) + u"s\\"_qs};
            // The first t lies two levels below the root, so level 1 has only c and s.
            if (depth >= 2)
                level.append(chain(depth - 2) + u"s\\t\\"_qs);
            for (const QString& folder : std::as_const(level)) {
                // Depth 127 gives 5 + 254 = 259 characters and is kept; depth 128 gives 261 and is
                // dropped.
                if (folder.size() < 260)
                    expected.append(folder);
            }
        }
        QCOMPARE(walk(fs, {chain(0)}, kWindows), expected);
    }

#ifdef Q_OS_UNIX // Windows paths end at 260 characters, far short of a thousand levels
    void aRealChainOfAThousandFoldersIsWalkedWhole()
    {
        // Each level holds a single folder, so the order is fixed and the result can be compared
        // unsorted: the start and 1000 folders below it.
        QString folder = m_root;
        QStringList expected{folder};
        for (int depth = 0; depth < 1000; ++depth) {
            folder += u"d/"_qs;
            QVERIFY(::mkdir(QFile::encodeName(folder).constData(), 0777) == 0);
            expected.append(folder);
        }
        QCOMPARE(walk(m_native, {m_root}), expected);
    }
#endif

    void failureBeforeAnyListingIsReportedWithTheWalksContext()
    {
        FakeFileSystem fs;
        addExampleTree(fs);
        ScriptedDialogs dialogs;
        // The answer must be prepared before the walk, because the message is shown while it runs.
        dialogs.answerMessage();
        bool failed = false;
        const QStringList result = walk(fs, {u"C:\\A\\"_qs}, kWindows, &dialogs, [&] {
            // Throws on the first call only, which comes before anything is listed; exchange()
            // sets the flag so that later calls pass.
            if (!std::exchange(failed, true))
                throw Failure(u"Interrupted"_qs);
        });
        // The failure does not leave the walk as an exception. It is shown in one message, and the
        // list keeps just the starting folder.
        QCOMPARE(result, QStringList{u"C:\\A\\"_qs});
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].title, u"Application Error"_qs);
        // Only the beginning is compared, so text after the place of the failure may vary.
        QVERIFY(dialogs.shown()[0].text.startsWith(
            u"Interrupted\r\nin DorvantTitle2021/08/31.AddFolder.GetSubDirectories2016 at line 114"_qs));
    }

private:
    // A path in the test's folder, written with the platform's separators.
    QString inRoot(const QString& relative) const
    {
        return QDir::toNativeSeparators(m_root + relative);
    }

    QTemporaryDir m_dir;
    QString m_root;
    NativeFileSystem m_native;
};

TRESSALINE_REGISTER_TEST(SubfolderWalkTest)
#include "subfolder_walk_test.moc"
