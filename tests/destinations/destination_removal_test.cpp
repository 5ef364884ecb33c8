/*
 * Takes destinations out of a Form1 window by the clear command, a double-click and the Delete
 * key, and checks the list and the preview plan together. Each test starts from fill(), which
 * leaves a preview of 2 x 3 = 6 rows and row 1 selected, so a single removal takes /d2/ and the
 * rebuild gives 2 x 2 = 4 rows. While the window is busy, the same gestures must leave the list
 * alone.
 */
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Two sources, three destinations, the preview built, the second destination selected.
void fill(Form1& w)
{
    w.Form_Load();
    w.sourceList->append({u"/src/a"_qs, u"/src/b"_qs});
    w.destinationList->append({u"/d1/"_qs, u"/d2/"_qs, u"/d3/"_qs});
    w.CorrelateListviewsWrapper();
    w.destinationList->selectRow(1);
}

// Aims at the middle of row 1's cell, which needs a laid-out view, so the tests that use it call
// show() first.
void doubleClick(Form1& w)
{
    QTest::mouseDClick(
        w.destinationList->viewport(), Qt::LeftButton, {},
        w.destinationList->visualRect(w.destinationList->model()->index(1, 0)).center());
}

void pressDelete(Form1& w, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(w.destinationList, Qt::Key_Delete, modifiers);
}

} // namespace

class DestinationRemovalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clearListEmptiesListAndPreview()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fill(w);
        w.clearDestinationsClicked();
        QCOMPARE(w.destinationList->count(), 0);
        QCOMPARE(w.previewPlan()->rowCount(), 0);
        w.clearDestinationsClicked(); // on an empty list too
        QCOMPARE(w.previewPlan()->rowCount(), 0);
    }

    void doubleClickRemovesAndRebuilds()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fill(w);
        w.show();
        doubleClick(w);
        QCOMPARE(w.destinationList->texts(), (QStringList{u"/d1/"_qs, u"/d3/"_qs}));
        QCOMPARE(w.previewPlan()->rowCount(), 4);
    }

    void deleteKeyRemovesAndRebuilds()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fill(w);
        // Held modifiers must not stop the key: Shift and Ctrl with Delete still remove the
        // selected row.
        pressDelete(w, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(w.destinationList->texts(), (QStringList{u"/d1/"_qs, u"/d3/"_qs}));
        QCOMPARE(w.previewPlan()->rowCount(), 4);
        // Backspace is no removal key, so the two destinations left stay.
        QTest::keyClick(w.destinationList, Qt::Key_Backspace);
        QCOMPARE(w.destinationList->count(), 2);
    }

    void gesturesRemoveNothingWhileBusy()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fill(w);
        w.show();
        w.destinationList->append(u"/d4/"_qs); // shows in the preview only after a rebuild
        w.setMousePointer(Form1::BusyPointer);
        pressDelete(w);
        QCOMPARE(w.destinationList->count(), 4);
        // Still 2 x 3 rows although the list now has four entries, so the ignored key did not
        // rebuild the preview either.
        QCOMPARE(w.previewPlan()->rowCount(), 6);
        doubleClick(w);
        QCOMPARE(w.destinationList->count(), 4);
        QCOMPARE(w.previewPlan()->rowCount(), 8); // the double-click still rebuilds
    }

    void gesturesQueuedDuringAWalkRemoveNothing()
    {
        QTemporaryDir tree;
        // The picked folder, A and A/B make three folders to add, so 3 + 3 = 6 destinations are
        // expected if no gesture removes one.
        QDir().mkpath(tree.path() + u"/A/B"_qs);
        WindowFixture fixture;
        Form1& w = fixture.create();
        fill(w);
        w.show();
        // A zero timer fires only when events are processed, which here is during the walk.
        QTimer::singleShot(0, w.destinationList, [&] {
            pressDelete(w);
            doubleClick(w);
        });
        fixture.dialogs.answerPickFolder(tree.path());
        w.addAllSubfoldersClicked(); // the walk lets the queued gestures run while the pointer is
                                     // busy
        QCOMPARE(w.destinationList->count(), 6);
        QCOMPARE(w.destinationList->texts().first(), u"/d1/"_qs);
        QCOMPARE(w.destinationList->texts().at(1), u"/d2/"_qs);
    }
};

TRESSALINE_REGISTER_TEST(DestinationRemovalTest)
#include "destination_removal_test.moc"
