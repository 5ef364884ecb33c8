/*
 * Drives the window's folder commands with scripted answers in place of real dialogs. Each test
 * queues its answers first, runs the command, and then looks at the lists, the preview plan, the
 * mouse pointer and the remembered folder. A picked folder goes into a list with a closing
 * separator and the preview is rebuilt, while a cancelled picker adds nothing but still rebuilds.
 * The commands and the lists they fill are passed as functions in the tables, so one test body
 * serves several commands.
 */
#include "fake_file_system.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/settings.h"
#include "core/preview_plan.h"

#include <QDir>
#include <QTest>

using ListOf = std::function<ListView*(Form1&)>;
using Command = std::function<void(Form1&)>;
// QTest columns hold QVariants, so both function types have to be declared as metatypes.
Q_DECLARE_METATYPE(ListOf)
Q_DECLARE_METATYPE(Command)

class DestinationCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clears the remembered folder among the rest, which the cancel test needs to be absent.
    void init() { clearSettings(); }

    void addFolderAppendsThePickedFolder_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<ListOf>("target");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("entry");
        const Command addFolders = [](Form1& w) { w.addFoldersClicked(); };
        const Command addFolder = [](Form1& w) { w.addFolderClicked(); };
        const ListOf destinations = [](Form1& w) { return w.destinationList; };
        const ListOf sources = [](Form1& w) { return w.sourceList; };
        QTest::newRow("destination folder")
            << addFolders << destinations << nativeStyle(u"/data/out")
            << nativeStyle(u"/data/out/");
        // The root already ends in its separator and must not gain a second one.
        QTest::newRow("destination root")
            << addFolders << destinations << nativeStyle(u"/") << nativeStyle(u"/");
        // Doubled separators shrink to one, at the start of the path as well as inside it.
        QTest::newRow("doubled separators")
            << addFolders << destinations << nativeStyle(u"//srv//share")
            << nativeStyle(u"/srv/share/");
        QTest::newRow("source folder")
            << addFolder << sources << nativeStyle(u"/data/in") << nativeStyle(u"/data/in/");
    }
    void addFolderAppendsThePickedFolder()
    {
        QFETCH(Command, command);
        QFETCH(ListOf, target);
        QFETCH(QString, picked);
        QFETCH(QString, entry);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        // Both lists start with one entry, so whichever list the command extends, the plan has two
        // rows: 2 by 1 or 1 by 2.
        w.sourceList->append(nativeStyle(u"/src/a.txt"));
        w.destinationList->append(nativeStyle(u"/existing/"));
        Settings::write(u"LastFolderDot"_qs, nativeStyle(u"/last"));
        // The answer has to be queued before the command runs, because the command asks for the
        // folder while it is running.
        fixture.dialogs.answerPickFolder(picked);
        command(w);
        QCOMPARE(target(w)->texts().last(), entry);
        QCOMPARE(target(w)->count(), 2);
        QCOMPARE(w.previewPlan()->rowCount(), 2); // one list holds two entries now
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
        const auto& picker = fixture.dialogs.shown().at(0);
        QCOMPARE(picker.text, u"Please select folder:"_qs);
        // The picker opens at the folder stored above, which shows that the setting is read before
        // the dialog.
        QCOMPARE(picker.defaultAnswer, nativeStyle(u"/last"));
        // The next folder command opens the picker where this one ended.
        QCOMPARE(Settings::read(u"LastFolderDot"_qs, QString()), picked);
    }

    void cancelAddsNothingButRebuilds_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("Add Folders") << Command([](Form1& w) { w.addFoldersClicked(); });
        QTest::newRow("Add Folder") << Command([](Form1& w) { w.addFolderClicked(); });
        QTest::newRow("Add All Subfolders")
            << Command([](Form1& w) { w.addAllSubfoldersClicked(); });
    }
    void cancelAddsNothingButRebuilds()
    {
        QFETCH(Command, command);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append(nativeStyle(u"/src/a.txt"));
        // The preview is stale until the next rebuild.
        w.destinationList->append(nativeStyle(u"/out/"));
        // A pointer other than the default shows the difference: a finished command ends on the
        // default pointer, a cancelled one on the arrow.
        w.setMousePointer(Form1::ArrowPointer);
        // An empty answer stands for Cancel.
        fixture.dialogs.answerPickFolder(QString());
        command(w);
        QCOMPARE(w.sourceList->count() + w.destinationList->count(), 2);
        // One source and one destination give one row, which the plan holds only if the command
        // rebuilt it.
        QCOMPARE(w.previewPlan()->rowCount(), 1);
        QCOMPARE(w.MousePointer(), int(Form1::ArrowPointer));
        // The made-up default comes back, so cancelling stored no folder, not even an empty one.
        QCOMPARE(Settings::read(u"LastFolderDot"_qs, u"none"_qs), u"none"_qs);
    }

    void addAllSubfoldersAddsTheTreeBreadthFirst()
    {
        QTemporaryDir tree;
        // Creates S and T in one call, which gives a chain of three folders counting the temporary
        // one.
        QDir().mkpath(tree.path() + u"/S/T"_qs);
        const auto in = [&](const QString& relative) {
            return QDir::toNativeSeparators(tree.path() + relative);
        };
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.destinationList->append(nativeStyle(u"/existing/"));
        fixture.dialogs.answerPickFolder(in(QString()));
        w.addAllSubfoldersClicked();
        // The picked folder comes first, then each folder before those inside it, after the entry
        // already there and each with a closing separator.
        QCOMPARE(w.destinationList->texts(), (QStringList{nativeStyle(u"/existing/"), in(u"/"_qs),
                                                    in(u"/S/"_qs), in(u"/S/T/"_qs)}));
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));

        fixture.dialogs.answerPickFolder(in(u"/S/T"_qs)); // no sub-folders, and added again
        w.addAllSubfoldersClicked();
        // The first four entries are the existing one and the three just added, so the fifth is
        // what this second run appended.
        QCOMPARE(w.destinationList->texts().mid(4), QStringList{in(u"/S/T/"_qs)});
    }

    void theSameFolderTwicePairsTwice()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append(nativeStyle(u"/src/a.txt"));
        // Two answers are queued, one for each of the two commands below.
        fixture.dialogs.answerPickFolder(nativeStyle(u"/out"));
        fixture.dialogs.answerPickFolder(nativeStyle(u"/out"));
        w.addFoldersClicked();
        w.addFoldersClicked();
        QCOMPARE(w.destinationList->texts(),
                 (QStringList{nativeStyle(u"/out/"), nativeStyle(u"/out/")}));
        // One source against two equal destinations gives two rows, so repeats are not merged.
        QCOMPARE(w.previewPlan()->rowCount(), 2);
    }
};

TRESSALINE_REGISTER_TEST(DestinationCommandsTest)
#include "destination_commands_test.moc"
