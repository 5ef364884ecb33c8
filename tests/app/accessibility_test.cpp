#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

namespace {

QStringList paths(const QString& pattern, int count)
{
    // The number starts at 0, so the pattern /s/%1.txt with a count of 3 gives /s/0.txt to
    // /s/2.txt.
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(pattern.arg(i));
    return list;
}

// Interfaces get consecutive ids, so the ids of two markers made around a step tell how many
// interfaces the step made.
QAccessible::Id idOf(QWidget& marker)
{
    return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&marker));
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewRowsCarryTheirText_data()
    {
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("destinations");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inSight");
        QTest::newRow("three rows")
            << 3 << 1 << 2 << u"/s/2.txt will be copied to /d0/2.txt"_qs << true;
        // 1000 sources times 100 destinations make rows 0 to 99,999, so the last row pairs source
        // 999 with destination 99. It lies far below a view 120 pixels high, so it must report
        // itself offscreen.
        QTest::newRow("100,000 rows, the last")
            << 1000 << 100 << 99999 << u"/s/999.txt will be copied to /d99/999.txt"_qs << false;
    }
    void previewRowsCarryTheirText()
    {
        QFETCH(int, sources);
        QFETCH(int, destinations);
        QFETCH(int, row);
        PlanView view;
        view.setColumn(u"3. Summary/Preview Before Copying"_qs, 300);
        view.resize(320, 120);
        view.show();
        view.setPlan(std::make_shared<const PreviewPlan>(
            paths(u"/s/%1.txt"_qs, sources), paths(u"/d%1"_qs, destinations), PathStyle::posix()));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), u"3. Summary/Preview Before Copying"_qs);

        QWidget markerBefore;
        QWidget markerAfter;
        // The list's own interface was made above, before this marker, so it does not count in the
        // difference.
        const QAccessible::Id before = idOf(markerBefore);
        QCOMPARE(list->childCount(), sources * destinations);
        QCOMPARE(list->tableInterface()->rowCount(), sources * destinations);
        QAccessibleInterface* cell = list->child(row);
        const QAccessible::Id after = idOf(markerAfter);
        // If the first marker got id n, the cell gets n + 1 and the second marker n + 2. Counting
        // the rows must make no interface, or the difference would grow with it.
        QCOMPARE(after - before, 2u); // the row read, and no other

        QCOMPARE(cell->role(), QAccessible::ListItem);
        // QTEST takes the expected value from the named column of the current data row.
        QTEST(cell->text(QAccessible::Name), "text");
        QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
        QCOMPARE(list->indexOfChild(cell), row);
        QCOMPARE(list->child(row), cell); // asked again, the same row
        QTEST(!cell->state().offscreen, "inSight");
        QVERIFY(!list->child(0)->state().offscreen);
        // Takes a row's rectangle back through the hit test, so both must use the same
        // coordinates.
        const QPoint firstRow = list->child(0)->rect().center();
        QCOMPARE(list->childAt(firstRow.x(), firstRow.y()), list->child(0));
    }

    void previewRowsFollowTheSelectionAndANewPlan()
    {
        PlanView view;
        view.resize(320, 120);
        view.show();
        view.setPlan(std::make_shared<const PreviewPlan>(
            paths(u"/s/%1"_qs, 3), QStringList{u"/d"_qs}, PathStyle::posix()));
        // The focus checks below need an active window: without one the view does not get the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_Down);
        // The first Down selects row 0 and this one extends the selection to row 1, which becomes
        // the current row and so the focused child.
        QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        QAccessibleInterface* second = list->child(1);
        QCOMPARE(list->tableInterface()->selectedRows(), (QList<int>{0, 1}));
        QVERIFY(second->state().selected);
        QVERIFY(!list->child(2)->state().selected);
        QVERIFY(second->state().focused);
        QCOMPARE(list->focusChild(), second);

        // A row asked for before a rebuild reads the new plan, never the old one.
        QAccessibleInterface* third = list->child(2);
        view.setPlan(std::make_shared<const PreviewPlan>(
            QStringList{u"/n/a"_qs, u"/n/b"_qs}, QStringList{u"/e"_qs}, PathStyle::posix()));
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(1)->text(QAccessible::Name), u"/n/b will be copied to /e/b"_qs);
        QCOMPARE(list->tableInterface()->selectedRowCount(), 0);
        // The new plan has only rows 0 and 1, so the old row 2 may be invalid or may read
        // something else. Its text is asked for only when it is still valid.
        QVERIFY(!third->isValid() ||
                third->text(QAccessible::Name) != u"/s/2 will be copied to /d/2"_qs);
    }

    void listsPreviewAndProgressBarAreNamedAndTheClearButtonsSayWhichList()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        const auto name = [](QObject* control) {
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        };
        const auto description = [](QObject* control) {
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
        };
        QCOMPARE(name(w.sourceList), u"1. Source File(s)"_qs);
        QCOMPARE(name(w.destinationList), u"2. Destination Folder(s)"_qs);
        QCOMPARE(name(w.previewText), u"3. Summary/Preview Before Copying"_qs);
        QCOMPARE(name(w.progressBar), u"Copy progress"_qs);
        QVERIFY(description(w.sourceList).contains(u"arrow keys"_qs));
        QVERIFY(description(w.destinationList).contains(u"Delete"_qs));
        QCOMPARE(name(w.clearSourcesButton), u"Clear List"_qs);
        QCOMPARE(name(w.clearDestinationsButton), u"Clear List"_qs);
        QVERIFY(description(w.clearSourcesButton).contains(u"source"_qs));
        QVERIFY(description(w.clearDestinationsButton).contains(u"destination"_qs));
        QVERIFY(description(w.overwriteIfChangedOption).contains(u"size or modification time"_qs));
        QVERIFY(description(w.verifyBox).contains(u"read back from its disk"_qs));
        // The hidden preview list is not among the window's controls beside the visible one.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
        for (int i = 0; i < window->childCount(); ++i)
            QVERIFY(window->child(i)->object() != w.previewRows);
        QVERIFY(!QAccessible::queryAccessibleInterface(w.previewText)->state().offscreen);
    }

    // Every button has a tooltip of its own saying what it adds or takes away, which a screen
    // reader hears as the button's description too.
    void everyButtonSaysWhatItDoes()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QSet<QString> tips;
        const QList<QPushButton*> buttons = w.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 15);
        for (const QPushButton* button : buttons) {
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->text()));
            QVERIFY2(!button->accessibleDescription().isEmpty(), qPrintable(button->text()));
            tips.insert(button->toolTip());
        }
        QCOMPARE(tips.size(), buttons.size());
        QVERIFY(w.addFolderButton->toolTip() != w.addAllFilesInFolderButton->toolTip());
    }
};

TRESSALINE_REGISTER_TEST(AccessibilityTest)
#include "accessibility_test.moc"
