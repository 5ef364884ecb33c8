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

#include <fcntl.h>
#include <unistd.h>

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
        clearSettings();
        QVERIFY(clearFolder(m_dir));
        m_root = m_dir.path() + u'/';
    }

    void masksChooseTheFiles_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("txt") << u"txt"_qs
                             << QStringList(
                                    {u"a.txt"_qs, u"b.TXT"_qs, u"sub/c.txt"_qs, u"x..txt"_qs});
        QTest::newRow("every file") << u"*"_qs
                                    << QStringList({u"a.txt"_qs, u"b.TXT"_qs, u"c.doc"_qs,
                                                    u"noext"_qs, u"sub/c.txt"_qs, u"x..txt"_qs});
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
        w.ListView2->append(u"/dest/"_qs); // the rebuild shows in the preview
        fixture.dialogs.answerInput(mask);
        fixture.dialogs.answerPickFolder(m_root + u"tree"_qs);
        w.PushButton4_Click();
        QStringList expected;
        for (const QString& name : names)
            expected.append(m_root + u"tree/"_qs + name);
        QStringList added = w.ListView1->texts();
        added.sort();
        QCOMPARE(added, expected);
        QCOMPARE(w.previewPlan()->rowCount(), names.size());
        QCOMPARE(stored(u"Extension"_qs), mask);
        QCOMPARE(stored(u"LastFolder"_qs), m_root + u"tree"_qs);
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
    }

    void entriesComeFolderByFolderInWalkOrder()
    {
        for (const char* name : {"top.txt", "X/x.txt", "X/P/p.txt", "Y/y.txt"})
            QVERIFY(writeFile(m_root + QString::fromLatin1(name)));
        const QStringList added = runCommand(m_dir.path());
        QCOMPARE(added.size(), 4);
        QCOMPARE(added.first(), m_root + u"top.txt"_qs);
        QCOMPARE(added.last(), m_root + u"X/P/p.txt"_qs);
    }

    void posixRootGivesSingleSeparators()
    {
        FakeFileSystem fs(PathStyle::posix());
        fs.addFolder(u"/"_qs);
        fs.addFile(u"/readme.txt"_qs);
        fs.addFolder(u"/Docs"_qs);
        fs.addFile(u"/Docs/a.txt"_qs);
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fixture.dialogs.answerInput(u"txt"_qs);
        fixture.dialogs.answerPickFolder(u"/"_qs);
        w.PushButton4_Click();
        QCOMPARE(w.ListView1->texts(), QStringList({u"/readme.txt"_qs, u"/Docs/a.txt"_qs}));
    }

    void deniedFoldersContributeNothingSilently()
    {
        FakeFileSystem fs(PathStyle::posix());
        fs.addFolder(u"/data"_qs);
        fs.addFile(u"/data/a.txt"_qs);
        fs.addFolder(u"/data/locked"_qs);
        fs.addFile(u"/data/locked/secret.txt"_qs);
        fs.failListing(u"/data/locked"_qs, EACCES);
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fixture.dialogs.answerInput(u"*"_qs);
        fixture.dialogs.answerPickFolder(u"/data"_qs);
        w.PushButton4_Click();
        QCOMPARE(w.ListView1->texts(), QStringList{u"/data/a.txt"_qs});
        QVERIFY(fixture.dialogs.messageTexts().isEmpty());
    }

    void oddBytesAreAddedAndVanishedFoldersAddNothing()
    {
        QVERIFY(writeFile(m_root + u"good.txt"_qs));
        QVERIFY(writeFile(m_root + u"gone/g.txt"_qs));
        const int fd = ::open((QFile::encodeName(m_root) + "bad\xff.txt").constData(),
                              O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // The folder goes while the walk lets events run.
        QTimer::singleShot(0, this, [&] { QDir(m_root + u"gone"_qs).removeRecursively(); });
        QStringList added = runCommand(m_dir.path());
        added.sort();
        QCOMPARE(added, (QStringList{m_root + nameFromBytes("bad\xff.txt"), m_root + u"good.txt"_qs}));
    }

    void busyPointerShowsWhileTheTreeIsWalked()
    {
        QVERIFY(writeFile(m_root + u"X/x.txt"_qs));
        WindowFixture fixture;
        Form1& w = fixture.create();
        int seen = -1;
        QTimer::singleShot(0, &w, [&] { seen = w.MousePointer(); });
        fixture.dialogs.answerInput(u"*"_qs);
        fixture.dialogs.answerPickFolder(m_dir.path());
        w.PushButton4_Click();
        QCOMPARE(seen, int(Form1::BusyPointer));
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
    }

    void promptsOfferTheLastChoices()
    {
        QVERIFY(writeFile(m_root + u"a.doc"_qs));
        WindowFixture fixture;
        Form1& w = fixture.create();
        fixture.dialogs.answerInput(u"doc"_qs);
        fixture.dialogs.answerPickFolder(m_dir.path());
        fixture.dialogs.answerInput(u"doc"_qs);
        fixture.dialogs.answerPickFolder(QString());
        w.PushButton4_Click();
        w.PushButton4_Click();
        const auto& shown = fixture.dialogs.shown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].kind, ScriptedDialogs::Kind::Input);
        QCOMPARE(shown[0].text, kMaskPrompt);
        QCOMPARE(shown[0].title, QString());
        QCOMPARE(shown[0].defaultAnswer, u"*"_qs);
        QCOMPARE(shown[1].text, u"Please select folder:"_qs);
        QCOMPARE(shown[1].defaultAnswer, QString());
        QCOMPARE(shown[2].defaultAnswer, u"doc"_qs);
        QCOMPARE(shown[3].defaultAnswer, m_dir.path());
        QCOMPARE(w.ListView1->texts(), QStringList{m_root + u"a.doc"_qs});
    }

    void cancelOrEmptyAnswersKeepTheSettings_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("pickerShown");
        QTest::addColumn<QString>("extensionAfter");
        QTest::newRow("mask cancelled") << QString() << false << u"pdf"_qs;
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
        w.ListView1->append(u"/src/a.txt"_qs); // listed, but not yet in the preview
        w.ListView2->append(u"/dest/"_qs);
        fixture.dialogs.answerInput(mask);
        if (pickerShown)
            fixture.dialogs.answerPickFolder(QString());
        int seen = Form1::DefaultPointer;
        QTimer::singleShot(0, &w, [&] { seen = w.MousePointer(); });
        w.PushButton4_Click();
        QVERIFY(fixture.dialogs.scriptUsed());
        QCOMPARE(fixture.dialogs.shown().size(), pickerShown ? 2 : 1);
        QTEST(stored(u"Extension"_qs), "extensionAfter");
        QCOMPARE(stored(u"LastFolder"_qs), u"/earlier"_qs);
        QCOMPARE(w.ListView1->count(), 1);
        QCOMPARE(w.previewPlan()->rowCount(), 1); // rebuilt all the same
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
        QCOMPARE(seen, int(Form1::DefaultPointer));
    }

private:
    QStringList runCommand(const QString& folder)
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fixture.dialogs.answerInput(u"*"_qs);
        fixture.dialogs.answerPickFolder(folder);
        w.PushButton4_Click();
        [&] { QVERIFY(fixture.dialogs.messageTexts().isEmpty()); }();
        return w.ListView1->texts();
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TRESSALINE_REGISTER_TEST(AddAllFilesTest)
#include "add_all_files_test.moc"
