/*
 * Tests the command that asks for a file extension and a folder, then adds the matching files of
 * the whole tree to the source list. A test queues its answers in the order the prompts will
 * appear, calls addAllFilesInFolderClicked, and then checks results such as the list, the preview,
 * the stored Extension and LastFolder settings, the mouse pointer or the messages. Some tests use
 * real files in a temporary folder; a FakeFileSystem serves those that need a root folder or a
 * denied listing. The walk lets events run, so a zero timer set before the click fires in the
 * middle of it.
 */
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/name_bytes.h"
#include "core/settings.h"
#include "fake_file_system.h"
#include "core/preview_plan.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString kMaskPrompt =
    u"Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all "
    u"doc files, etc.)"_qs;

} // namespace

class AddAllFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { QVERIFY(clearFolder(m_dir)); }
    void init()
    {
        // The prompts take their defaults from stored settings, so one test's answers would show
        // up in the next.
        clearSettings();
        QVERIFY(clearFolder(m_dir));
        m_root = m_dir.path() + u'/';
    }

    void masksChooseTheFiles_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("names");
        // Names must be given in sorted order, because the test sorts just what the command added.
        QTest::newRow("txt") << u"txt"_qs
                             << QStringList(
                                    {u"a.txt"_qs, u"b.TXT"_qs, u"sub/c.txt"_qs, u"x..txt"_qs});
        QTest::newRow("every file") << u"*"_qs
                                    << QStringList({u"a.txt"_qs, u"b.TXT"_qs, u"c.doc"_qs,
                                                    u"noext"_qs, u"sub/c.txt"_qs, u"x..txt"_qs});
        // The name must end in a dot plus the mask. With ".txt" that is "..txt", which x..txt has
        // and a.txt has not.
        QTest::newRow("leading dot kept") << u".txt"_qs << QStringList({u"x..txt"_qs});
        QTest::newRow("none matching") << u"zzz"_qs << QStringList();
    }

    void masksChooseTheFiles()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, names);
        for (const char* name : {"a.txt", "b.TXT", "c.doc", "noext", "x..txt", "sub/c.txt"})
            QVERIFY(writeFile(m_root + u"tree/"_qs + QString::fromLatin1(name)));
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.destinationList->append(nativeStyle(u"/dest/")); // the rebuild shows in the preview
        fixture.dialogs.answerInput(mask);
        fixture.dialogs.answerPickFolder(nativePath(u"tree"_qs));
        w.addAllFilesInFolderClicked();
        QStringList expected;
        for (const QString& name : names)
            expected.append(nativePath(u"tree/"_qs + name));
        QStringList added = w.sourceList->texts();
        added.sort();
        QCOMPARE(added, expected);
        // With one destination the preview has one row per file, and none when nothing matches.
        QCOMPARE(w.previewPlan()->rowCount(), names.size());
        QCOMPARE(stored(u"Extension"_qs), mask);
        QCOMPARE(stored(u"LastFolder"_qs), nativePath(u"tree"_qs));
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
    }

    void entriesComeFolderByFolderInWalkOrder()
    {
        for (const char* name : {"top.txt", "X/x.txt", "X/P/p.txt", "Y/y.txt"})
            QVERIFY(writeFile(m_root + QString::fromLatin1(name)));
        const QStringList added = runCommand(QDir::toNativeSeparators(m_dir.path()));
        QCOMPARE(added.size(), 4);
        QCOMPARE(added.first(), nativePath(u"top.txt"_qs));
        // X and Y may be listed in either order, so the two middle entries are not checked. p.txt
        // is last in both cases because the walk finishes a level before it goes deeper; going
        // straight down from X would put y.txt last whenever X came first.
        QCOMPARE(added.last(), nativePath(u"X/P/p.txt"_qs));
    }

    void theRootGivesSingleSeparators()
    {
        FakeFileSystem fs{PathStyle::native()};
        fs.addFolder(nativeStyle(u"/"));
        fs.addFile(nativeStyle(u"/readme.txt"));
        fs.addFolder(nativeStyle(u"/Docs"));
        fs.addFile(nativeStyle(u"/Docs/a.txt"));
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fixture.dialogs.answerInput(u"txt"_qs);
        // The chosen root already ends in a separator, so adding another would give two before
        // readme.txt.
        fixture.dialogs.answerPickFolder(nativeStyle(u"/"));
        w.addAllFilesInFolderClicked();
        QCOMPARE(w.sourceList->texts(),
                 QStringList({nativeStyle(u"/readme.txt"), nativeStyle(u"/Docs/a.txt")}));
    }

    void deniedFoldersContributeNothingSilently()
    {
        FakeFileSystem fs{PathStyle::native()};
        fs.addFolder(nativeStyle(u"/data"));
        fs.addFile(nativeStyle(u"/data/a.txt"));
        fs.addFolder(nativeStyle(u"/data/locked"));
        fs.addFile(nativeStyle(u"/data/locked/secret.txt"));
        // The mask "*" takes any file, so secret.txt would be added if this folder could be
        // listed.
        fs.failListing(nativeStyle(u"/data/locked"), EACCES);
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fixture.dialogs.answerInput(u"*"_qs);
        fixture.dialogs.answerPickFolder(nativeStyle(u"/data"));
        w.addAllFilesInFolderClicked();
        QCOMPARE(w.sourceList->texts(), QStringList{nativeStyle(u"/data/a.txt")});
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
    }

    void oddBytesAreAddedAndVanishedFoldersAddNothing()
    {
        QVERIFY(writeFile(m_root + u"good.txt"_qs));
        // g.txt is there when the command starts but is missing from the expected list, since the
        // timer removes its folder before the walk gets to it.
        QVERIFY(writeFile(m_root + u"gone/g.txt"_qs));
        QStringList expected{nativePath(u"good.txt"_qs)};
#ifdef Q_OS_UNIX // Windows names are UTF-16 text, not bytes
        // Opened by its raw bytes, because 0xff cannot occur in UTF-8 text.
        const int fd = ::open((QFile::encodeName(m_root) + "bad\xff.txt").constData(),
                              O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // Goes first to keep the expected list sorted, "bad" before "good".
        expected.prepend(m_root + nameFromBytes("bad\xff.txt"));
#endif
        // The folder goes while the walk lets events run.
        QTimer::singleShot(0, this, [&] { QDir(m_root + u"gone"_qs).removeRecursively(); });
        QStringList added = runCommand(QDir::toNativeSeparators(m_dir.path()));
        added.sort();
        QCOMPARE(added, expected);
    }

    void busyPointerShowsWhileTheTreeIsWalked()
    {
        QVERIFY(writeFile(m_root + u"X/x.txt"_qs));
        WindowFixture fixture;
        Form1& w = fixture.create();
        // Stays -1, and fails the comparison below, if no event runs during the walk.
        int seen = -1;
        QTimer::singleShot(0, &w, [&] { seen = w.MousePointer(); });
        fixture.dialogs.answerInput(u"*"_qs);
        fixture.dialogs.answerPickFolder(QDir::toNativeSeparators(m_dir.path()));
        w.addAllFilesInFolderClicked();
        QCOMPARE(seen, int(Form1::BusyPointer));
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
    }

    void promptsOfferTheLastChoices()
    {
        QVERIFY(writeFile(m_root + u"a.doc"_qs));
        WindowFixture fixture;
        Form1& w = fixture.create();
        const QString folder = QDir::toNativeSeparators(m_dir.path());
        fixture.dialogs.answerInput(u"doc"_qs);
        fixture.dialogs.answerPickFolder(folder);
        // The second run gets as far as the folder prompt and is cancelled there, so it shows the
        // remembered defaults and adds nothing.
        fixture.dialogs.answerInput(u"doc"_qs);
        fixture.dialogs.answerPickFolder(QString());
        w.addAllFilesInFolderClicked();
        w.addAllFilesInFolderClicked();
        const auto& shown = fixture.dialogs.shown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Input);
        QCOMPARE(shown[0].text, kMaskPrompt);
        QCOMPARE(shown[0].title, QString());
        QCOMPARE(shown[0].defaultAnswer, u"*"_qs);
        QCOMPARE(shown[1].text, u"Please select folder:"_qs);
        QCOMPARE(shown[1].defaultAnswer, QString());
        QCOMPARE(shown[2].defaultAnswer, u"doc"_qs);
        QCOMPARE(shown[3].defaultAnswer, folder);
        QCOMPARE(w.sourceList->texts(), QStringList{nativePath(u"a.doc"_qs)});
    }

    void cancelOrEmptyAnswersKeepTheSettings_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("pickerShown");
        QTest::addColumn<QString>("extensionAfter");
        // A null mask ends the command at the first prompt.
        QTest::newRow("mask cancelled") << QString() << false << u"pdf"_qs;
        // The mask is stored as soon as it is given, before a folder is chosen, so "doc" replaces
        // "pdf" even though the picker is cancelled. LastFolder keeps its value.
        QTest::newRow("picker cancelled") << u"doc"_qs << true << u"doc"_qs;
    }

    void cancelOrEmptyAnswersKeepTheSettings()
    {
        QFETCH(QString, mask);
        QFETCH(bool, pickerShown);
        Settings::write(u"Extension"_qs, u"pdf"_qs);
        Settings::write(u"LastFolder"_qs, u"/earlier"_qs);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append(nativeStyle(u"/src/a.txt")); // listed, but not yet in the preview
        w.destinationList->append(nativeStyle(u"/dest/"));
        fixture.dialogs.answerInput(mask);
        if (pickerShown)
            fixture.dialogs.answerPickFolder(QString());
        // Starts at the default because the timer need not fire: with no walk, the command may
        // return without running events.
        int seen = Form1::DefaultPointer;
        QTimer::singleShot(0, &w, [&] { seen = w.MousePointer(); });
        w.addAllFilesInFolderClicked();
        QVERIFY(fixture.dialogs.scriptUsed());
        QCOMPARE(fixture.dialogs.shown().size(), pickerShown ? 2 : 1);
        QTEST(stored(u"Extension"_qs), "extensionAfter");
        QCOMPARE(stored(u"LastFolder"_qs), u"/earlier"_qs);
        QCOMPARE(w.sourceList->count(), 1);
        QCOMPARE(w.previewPlan()->rowCount(), 1); // rebuilt all the same
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
        QCOMPARE(seen, int(Form1::DefaultPointer));
    }

private:
    // The path of a file under the temporary folder as the program spells it.
    QString nativePath(const QString& relative) const
    {
        return QDir::toNativeSeparators(m_root + relative);
    }

    // Runs the command over `folder` in a new window with the mask "*" and returns the source rows
    // unsorted, in the order the walk added them.
    QStringList runCommand(const QString& folder)
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fixture.dialogs.answerInput(u"*"_qs);
        fixture.dialogs.answerPickFolder(folder);
        w.addAllFilesInFolderClicked();
        // QVERIFY expands to a bare return on failure, which a function returning a list cannot
        // contain, so it stands in a lambda. The failure is still recorded, and the rows are
        // returned all the same.
        [&] { QVERIFY(fixture.dialogs.messageTexts().isEmpty()); }();
        return w.sourceList->texts();
    }

    QTemporaryDir m_dir;
    // The temporary folder with a closing slash, set by init, so relative names can be appended
    // directly.
    QString m_root;
};

TRESSALINE_REGISTER_TEST(AddAllFilesTest)
#include "add_all_files_test.moc"
