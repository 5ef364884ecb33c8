/*
 * Checks the removal of list entries by a piece of text on three levels: the test of a single
 * entry, the scan over a whole list, and the window commands that ask for the text first. The scan
 * runs a callback along the way, in which events may be handled, so the list can change or another
 * command can start before it ends. Tests use that callback and a zero timer to step in midway.
 * Matching ignores case and knows no wildcards.
 */
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"
#include "lists/window/entry_filters.h"
#include "lists/name_match.h"

#include <QTest>
#include <QTimer>

class NameFiltersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void match_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("matches");
        // The text is looked for in the whole path and not just in the file name: DOC is found in
        // the folder Docs, although the file is a.txt.
        QTest::newRow("upper filter, lower folder") << u"DOC"_qs << u"C:\\Docs\\a.txt"_qs << true;
        QTest::newRow("upper filter, lower extension") << u"DOC"_qs << u"C:\\b.doc"_qs << true;
        QTest::newRow("no match") << u"DOC"_qs << u"C:\\c.txt"_qs << false;
        QTest::newRow("lower filter, upper entry") << u".txt"_qs << u"C:\\a.TXT"_qs << true;
        QTest::newRow("accented letters") << u"ÉTÉ"_qs << u"/photos/été/1.jpg"_qs << true;
        QTest::newRow("a blank") << u" "_qs << u"/my files/a"_qs << true;
        QTest::newRow("no blank") << u" "_qs << u"/files/a"_qs << false;
        // As a wildcard the asterisk would match any entry, so the expected false shows that it is
        // taken literally. The question mark below works the same way, since a?c would otherwise
        // match abc.
        QTest::newRow("asterisk is a character") << u"*"_qs << u"/files/a.txt"_qs << false;
        QTest::newRow("question mark is a character") << u"a?c"_qs << u"/abc"_qs << false;
        QTest::newRow("empty entry never matches") << u"a"_qs << QString() << false;
    }
    void match()
    {
        QFETCH(QString, filter);
        QFETCH(QString, entry);
        QFETCH(bool, matches);
        QCOMPARE(NameMatch(filter).matches(entry), matches);
    }

    void filtersRemoveMatchesOrTheRest()
    {
        ListView list;
        const QStringList entries{u"/a.doc"_qs, u"/b.txt"_qs, u"/a.doc"_qs,
                                  QString(),    u"/C.DOC"_qs, u"/d"_qs};
        list.append(entries);
        int eventRuns = 0;
        const auto count = [&] { ++eventRuns; };
        RemoveEntriesContaining(&list, u".doc"_qs, count);
        // Both copies of /a.doc go, and so does /C.DOC. The empty entry contains nothing, so it
        // stays here but is removed by the opposite filter below.
        QCOMPARE(list.texts(), (QStringList{u"/b.txt"_qs, QString(), u"/d"_qs}));
        // The callback runs for entries that are removed as well as for those that stay: six
        // entries, six runs.
        QCOMPARE(eventRuns, entries.size());

        list.clear();
        list.append(entries);
        RemoveEntriesNotContaining(&list, u".doc"_qs, count);
        QCOMPARE(list.texts(), (QStringList{u"/a.doc"_qs, u"/a.doc"_qs, u"/C.DOC"_qs}));
    }

    // The count is read once: what arrives while events run is neither examined nor removed.
    void entriesAddedDuringTheScanStay()
    {
        ListView list;
        list.append({u"/x1"_qs, u"/keep"_qs, u"/x2"_qs});
        bool added = false;
        RemoveEntriesContaining(&list, u"x"_qs, [&] {
            // exchange returns the old value, so the entry is appended on the first call only. It
            // would match the filter too, and its survival shows that the scan stops after the
            // original three.
            if (!std::exchange(added, true))
                list.append(u"/x3"_qs);
        });
        QCOMPARE(list.texts(), (QStringList{u"/keep"_qs, u"/x3"_qs}));
    }

    void commands_data()
    {
        QTest::addColumn<bool>("containing");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");
        // The first entry goes because of its folder and the second because of its extension;
        // c.txt and the empty entry are left.
        QTest::newRow("containing DOC")
            << true << u"DOC"_qs << QStringList{u"C:\\c.txt"_qs, QString()};
        QTest::newRow("not containing .txt")
            << false << u".txt"_qs << QStringList{u"C:\\Docs\\a.txt"_qs, u"C:\\c.txt"_qs};
        QTest::newRow("containing *")
            << true << u"*"_qs
            << QStringList{u"C:\\Docs\\a.txt"_qs, u"C:\\b.doc"_qs, u"C:\\c.txt"_qs, QString()};
    }
    void commands()
    {
        QFETCH(bool, containing);
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append({u"C:\\Docs\\a.txt"_qs, u"C:\\b.doc"_qs, u"C:\\c.txt"_qs, QString()});
        w.destinationList->append(u"/d"_qs);
        w.CorrelateListviewsWrapper();
        // The plan from before the command is kept, to check below that it still has its four rows
        // while the window's plan afterwards follows the entries that are left.
        const auto before = w.previewPlan();
        fixture.dialogs.answerInput(answer);
        containing ? w.removeSourcesContainingClicked() : w.removeSourcesNotContainingClicked();
        QCOMPARE(w.sourceList->texts(), left);
        QCOMPARE(w.MousePointer(), int(Form1::ArrowPointer));
        QCOMPARE(before->rowCount(), 4);
        QCOMPARE(w.previewPlan()->rowCount(), left.size()); // removed entries leave it too
        const auto& box = fixture.dialogs.shown().first();
        QCOMPARE(box.text, containing ? u"Remove entries containing: "_qs
                                      : u"Remove entries not containing: "_qs);
        QCOMPARE(box.title, w.applicationTitle());
        QCOMPARE(box.defaultAnswer, QString());
    }

    void anEmptyAnswerChangesNothing()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append({u"/a"_qs, QString()});
        // A pointer other than the arrow is set beforehand: a command that turned it busy and then
        // back to the arrow, despite the empty answer, would be noticed.
        w.setMousePointer(Form1::HandPointer);
        fixture.dialogs.answerInput(QString());
        w.removeSourcesContainingClicked();
        fixture.dialogs.answerInput(QString());
        w.removeSourcesNotContainingClicked();
        QCOMPARE(w.sourceList->count(), 2);
        QCOMPARE(w.MousePointer(), int(Form1::HandPointer));
    }

    // While the filter lets events run the pointer is busy, so Clear List waits.
    void theListIsBusyWhileFiltering()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append({u"/a"_qs, u"/b"_qs});
        int busySeen = 0;
        // The timer can fire only once events are handled, which happens inside the filter
        // command. If the clearing went through at that moment, /b would be missing at the end.
        QTimer::singleShot(0, &w, [&] {
            busySeen = w.MousePointer();
            w.clearSourcesClicked();
        });
        fixture.dialogs.answerInput(u"a"_qs);
        w.removeSourcesContainingClicked();
        QCOMPARE(busySeen, int(Form1::BusyPointer));
        QCOMPARE(w.sourceList->texts(), QStringList{u"/b"_qs});
    }
};

TRESSALINE_REGISTER_TEST(NameFiltersTest)
#include "name_filters_test.moc"
