/*
 * Tests how the program records its sample files at the first start and later loads them from that
 * record. Form_Load lists the Samples folder, joins the paths with "|", scrambles them and stores
 * them as the Snapshot setting. loadSamplesClicked reads the setting back, fills the source list,
 * makes the Desktop the destination and asks whether to show the folder. The setting outlives the
 * window, so it links the two steps and has to be cleared between tests. Dialog answers are queued
 * before the click, and the dialogs shown are checked after it.
 */
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/settings.h"
#include "core/preview_plan.h"
#include "samples/missing_folders.h"
#include "samples/sample_record.h"
#include "samples/scramble.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <system_error>

namespace {

const QString kQuestion = u"Would you like this software to open the folder where these sample files are stored "
                          u"(so that you can view them before working with them)?"_qs;

// Reads the record with the built-in key, so the result makes sense only while no ScrambleKey
// setting is stored.
QString unscrambledRecord()
{
    return UnscrambleText(Settings::read(u"Snapshot"_qs, QString()), QString::fromUtf16(kDefaultScrambleKey), [] {});
}

// A program folder with three sample files, started once.
struct SampleWindow
{
    // The files must exist before Form_Load, which is when the record is taken. QVERIFY leaves the
    // constructor on failure, so if a file cannot be written no window is created.
    SampleWindow()
    {
        for (const char* name : {"Welcome.txt", "Packing list.csv", "Notes ü.md"})
            QVERIFY(writeFile(samples() + u'/' + QString::fromUtf8(name), "sample"));
        fixture.create().Form_Load();
    }
    QString samples() const { return fixture.programFolder() + u"/Samples"_qs; }
    Form1& window() { return fixture.window(); }
    void pressLoadSamples(Dialogs::Answer answer = Dialogs::Answer::No)
    {
        fixture.dialogs.answerMessage(answer);
        window().loadSamplesClicked();
    }
    WindowFixture fixture;
};

} // namespace

class SamplesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A Snapshot left by an earlier test would keep Form_Load from taking a new one.
    void init() { clearSettings(); }

    void theFirstStartRecordsTheSamplesInListingOrder()
    {
        SampleWindow sample;
        // The order the file system lists the folder in, read here by Qt's own iterator.
        QStringList expected;
        QDirIterator listing(sample.samples(), QDir::Files | QDir::Hidden);
        while (listing.hasNext())
            expected.append(listing.next());
        QCOMPARE(expected.size(), 3);
        QCOMPARE(unscrambledRecord(), expected.join(u'|'));
        QVERIFY(sample.fixture.dialogs.shown().isEmpty());
    }

    void anEmptySamplesFolderIsTriedAgainAtTheNextStart()
    {
        WindowFixture fixture;
        QDir().mkpath(fixture.programFolder() + u"/Samples"_qs);
        fixture.create().Form_Load();
        // "absent" would come back if nothing were stored, so the empty text shows that the first
        // start wrote an empty record. The second start must treat that as no record yet.
        QCOMPARE(Settings::read(u"Snapshot"_qs, u"absent"_qs), QString());
        QVERIFY(writeFile(fixture.programFolder() + u"/Samples/late.txt"_qs, "sample"));
        fixture.create().Form_Load();
        QCOMPARE(unscrambledRecord(), fixture.programFolder() + u"/Samples/late.txt"_qs);
    }

    void aRecordIsNeverTakenAgain()
    {
        SampleWindow sample;
        const QString record = Settings::read(u"Snapshot"_qs, QString());
        QVERIFY(writeFile(sample.samples() + u"/added later.txt"_qs, "sample"));
        sample.fixture.create().Form_Load();
        // Compared in its scrambled form: a record taken again would hold a fourth path and
        // differ.
        QCOMPARE(Settings::read(u"Snapshot"_qs, QString()), record);
    }

    void loadingFillsBothListsOnceAndAsks()
    {
        SampleWindow sample;
        Form1& w = sample.window();
        // The unrelated source row must stay, while the old destination row must give way to the
        // Desktop.
        w.sourceList->append(u"/already/listed.txt"_qs);
        w.destinationList->append(u"/old/destination/"_qs);
        sample.pressLoadSamples();
        sample.pressLoadSamples();
        const QStringList recorded = unscrambledRecord().split(u'|');
        QCOMPARE(w.sourceList->texts(), QStringList{u"/already/listed.txt"_qs} + recorded);
        QCOMPARE(w.destinationList->texts(), QStringList{Form1::DesktopFolderPath()});
        QVERIFY(Form1::DesktopFolderPath().endsWith(u'/'));
        // One listed file plus three samples, times one destination, gives 4 rows even after two
        // presses.
        QCOMPARE(w.previewPlan()->rowCount(), 4);
        const auto& question = sample.fixture.dialogs.shown().at(0);
        QCOMPARE(question.text, kQuestion);
        QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(question.icon, Dialogs::Icon::None);
        QCOMPARE(question.title, u"Tressaline"_qs);
        QVERIFY(sample.fixture.launcher.folders.isEmpty());
    }

    // The platform names a Desktop that nobody made yet: it is made, so the samples can go there.
    void aMissingDesktopIsCreated()
    {
        SampleWindow sample;
        const QString desktop = QDir::homePath() + u"/Desktop"_qs;
        QVERIFY(QDir(desktop).removeRecursively());
        sample.pressLoadSamples();
        QCOMPARE(sample.window().destinationList->texts(), QStringList{desktop + u'/'});
        QVERIFY(QFileInfo(desktop).isDir());
        QCOMPARE(sample.window().previewPlan()->rowCount(), 3);
        QCOMPARE(sample.fixture.dialogs.shown().size(), 1); // the question only
    }

    void foldersMissingAboveTheDesktopAreMadeToo()
    {
        QTemporaryDir home;
        NativeFileSystem fs;
        const QString desktop = home.path() + u"/Documents/Desk top/"_qs;
        CreateMissingFolders(fs, desktop);
        QVERIFY(QFileInfo(desktop).isDir());
        CreateMissingFolders(fs, desktop); // there already: nothing to do
        QVERIFY(writeFile(home.path() + u"/file"_qs));
        // A plain file stands where a parent folder is needed, so the folder cannot be made and
        // the error must reach the caller.
        QVERIFY_THROWS_EXCEPTION(std::system_error, CreateMissingFolders(fs, home.path() + u"/file/sub"_qs));
    }

    void aDesktopThatCannotBeMadeIsReported()
    {
        SampleWindow sample;
        const QString desktop = QDir::homePath() + u"/Desktop"_qs;
        QVERIFY(QDir(desktop).removeRecursively());
        QVERIFY(writeFile(desktop, "a file where the folder should be"));
        sample.fixture.dialogs.answerMessage(Dialogs::Answer::No);
        sample.fixture.dialogs.answerMessage();
        sample.window().loadSamplesClicked();
        // Removed before the checks, since a failing QCOMPARE returns at once and would leave the
        // file in the Desktop's place for later tests.
        QFile::remove(desktop);
        QCOMPARE(sample.window().destinationList->count(), 0);
        QCOMPARE(sample.window().previewPlan()->rowCount(), 0);
        const QStringList messages = sample.fixture.dialogs.messageTexts();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[1].contains(u"Form1.PushButton9_Click at line 112\r\r"_qs));
    }

    void yesShowsTheSamplesFolder()
    {
        SampleWindow sample;
        sample.pressLoadSamples(Dialogs::Answer::Yes);
        QCOMPARE(sample.fixture.launcher.folders, QStringList{sample.samples() + u'/'});
        QCOMPARE(sample.window().sourceList->count(), 3);
    }

    void goneOrDifferentlyCasedPathsAreHandledAsText()
    {
        SampleWindow sample;
        const QStringList recorded = unscrambledRecord().split(u'|');
        QFile::remove(recorded[0]);
        sample.window().sourceList->append(recorded[1].toUpper());
        sample.pressLoadSamples();
        // recorded[0] is gone from disk, so it is left out. recorded[1] is already listed in
        // capitals, but paths are compared as exact text, so it is added as well.
        QCOMPARE(sample.window().sourceList->texts(),
                 (QStringList{recorded[1].toUpper(), recorded[1], recorded[2]}));
    }

    void aRecordNotMadeByThisProgramAddsNothing_data()
    {
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<QString>("key");
        // A null column leaves that setting alone. The first row's text was never scrambled and
        // holds ✓, beyond the 1 to 255 that scrambling produces. The second row keeps the real
        // record and changes the key it is read with.
        QTest::newRow("edited by hand") << u"C:\\Users\\me\\a.txt|ünïcode ✓"_qs << QString();
        QTest::newRow("another key") << QString() << u"another key"_qs;
    }
    void aRecordNotMadeByThisProgramAddsNothing()
    {
        QFETCH(QString, snapshot);
        QFETCH(QString, key);
        SampleWindow sample;
        // The start in SampleWindow has already stored a valid record, so these writes must come
        // after it.
        if (!snapshot.isNull())
            Settings::write(u"Snapshot"_qs, snapshot);
        if (!key.isNull())
            Settings::write(u"ScrambleKey"_qs, key);
        sample.pressLoadSamples();
        QCOMPARE(sample.window().sourceList->count(), 0);
        // The Desktop still becomes the destination although no sample is added.
        QCOMPARE(sample.window().destinationList->count(), 1);
    }
};

TRESSALINE_REGISTER_TEST(SamplesTest)
#include "samples_test.moc"
