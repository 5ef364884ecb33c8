#include "command_fixture.h"
#include "fake_file_system.h"
#include "test_registry.h"

#include "core/statement_runner.h"
#include "lists/window/entry_filters.h"
#include "lists/window/list_commands.h"

#include <QTest>
#include <QTimer>

// The commands both lists share, on whichever list they were made for and without a window.
class ListCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A list that keeps its entries unique takes a text once, however it is spelled with
    // doubled separators, counts what it left out, and takes a text again once it is gone.
    void aUniqueListTakesEachTextOnce()
    {
        ListView list;
        list.append(nativeStyle(u"/a/x.txt"));
        list.keepEntriesUnique();
        list.append({nativeStyle(u"/a/x.txt"), nativeStyle(u"/a//x.txt"), nativeStyle(u"/b"), nativeStyle(u"/b")});
        QCOMPARE(list.texts(), (QStringList{nativeStyle(u"/a/x.txt"), nativeStyle(u"/b")}));
        QCOMPARE(list.repeatsLeftOut(), 3);
        list.setText(0, nativeStyle(u"/c"));
        list.append(nativeStyle(u"/a/x.txt"));
        list.removeAt(1);
        list.append(nativeStyle(u"/b"));
        QCOMPARE(list.texts(), (QStringList{nativeStyle(u"/c"), nativeStyle(u"/a/x.txt"), nativeStyle(u"/b")}));
        QCOMPARE(list.repeatsLeftOut(), 3);
        list.clear();
        QCOMPARE(list.repeatsLeftOut(), 0);
        list.append({nativeStyle(u"/b"), nativeStyle(u"/b")});
        QCOMPARE(list.texts(), QStringList{nativeStyle(u"/b")});
    }

    // Runs before each test and each data row, so none starts with settings another left behind.
    void init() { clearSettings(); }

    void theCommandsActOnTheirOwnListOnly_data()
    {
        QTest::addColumn<bool>("onSources");
        QTest::newRow("source list") << true;
        QTest::newRow("destination list") << false;
    }
    void theCommandsActOnTheirOwnListOnly()
    {
        QFETCH(bool, onSources);
        FakeFileSystem fs{PathStyle::native()};
        fs.addFolder(nativeStyle(u"/lists"));
        fs.addFile(nativeStyle(u"/lists/l.txt"), "/x\n/y\n");
        CommandFixture f(&fs);
        ListView& mine = onSources ? f.sources : f.destinations;
        ListView& other = onSources ? f.destinations : f.sources;
        other.append(u"/untouched"_qs);
        ListCommands commands(f.context, mine);
        StatementRunner run(f.dialogs, u"in test "_qs);

        f.dialogs.answerOpenFiles(nativeStyle(u"/lists/l.txt"));
        commands.loadListTextFiles(run, 0, u"Lists"_qs);
        QCOMPARE(f.context.openFileDialog.title, u"Lists"_qs);
        QCOMPARE(f.context.openFileDialog.filter, u"Text files|*.txt|All files|*|"_qs);
        f.dialogs.answerPickFolder(nativeStyle(u"/picked"));
        commands.addPickedFolder(u"Form1.Test"_qs);
        QCOMPARE(mine.texts(), (QStringList{u"/x"_qs, u"/y"_qs, nativeStyle(u"/picked/")}));

        f.dialogs.answerInput(u"Y"_qs);
        QVERIFY(commands.filterEntries(run, u"Remove entries containing: "_qs, RemoveEntriesContaining));
        mine.selectRow(0);
        QVERIFY(commands.removeSelected());
        QCOMPARE(mine.texts(), QStringList{nativeStyle(u"/picked/")});
        QCOMPARE(other.texts(), QStringList{u"/untouched"_qs});
        QCOMPARE(f.rebuilds, 2); // after loading and after adding; filters leave it to the caller
        QCOMPARE(f.pointer.value(), int(WindowPointer::Arrow));
        QVERIFY(f.dialogs.messageTexts().isEmpty());
        QVERIFY(f.dialogs.scriptUsed());
    }

    // A command that lets events run shows the busy pointer meanwhile, and a removal that
    // comes in then waits.
    void nothingIsRemovedWhileAFilterWorks()
    {
        CommandFixture f;
        f.destinations.append({u"/a"_qs, u"/b"_qs});
        f.destinations.selectRow(1);
        ListCommands commands(f.context, f.destinations);
        StatementRunner run(f.dialogs, u"in test "_qs);
        // Starts as true so that the test also fails if the timer never fires while the filter
        // works.
        bool removedMeanwhile = true;
        // A timer of 0 ms fires as soon as events are handled, which has to happen inside
        // filterEntries. Row 1, "/b", is selected, so a removal that did not wait would take it
        // away, while the filter itself removes only "/a".
        QTimer::singleShot(0, &f.window, [&] { removedMeanwhile = commands.removeSelected(); });
        f.dialogs.answerInput(u"a"_qs);
        QVERIFY(commands.filterEntries(run, u"Remove entries containing: "_qs, RemoveEntriesContaining));
        QVERIFY(!removedMeanwhile);
        QCOMPARE(f.destinations.texts(), QStringList{u"/b"_qs});
    }

    void aPickedFolderIsRememberedAndARootKeepsItsSeparator()
    {
        CommandFixture f;
        ListCommands commands(f.context, f.destinations);
        f.dialogs.answerPickFolder(nativeStyle(u"/"));
        commands.addPickedFolder(u"Form1.Test"_qs);
        // An empty answer stands for a cancelled pick: it adds no entry, so the root stays the
        // only one.
        f.dialogs.answerPickFolder(QString());
        commands.addPickedFolder(u"Form1.Test"_qs);
        QCOMPARE(f.destinations.texts(), QStringList{nativeStyle(u"/")});
        // The picker opened where the last pick was.
        QCOMPARE(f.dialogs.shown().last().defaultAnswer, nativeStyle(u"/"));
        QCOMPARE(f.rebuilds, 2); // a cancelled pick rebuilds too
    }
};

TRESSALINE_REGISTER_TEST(ListCommandsTest)
#include "list_commands_test.moc"
