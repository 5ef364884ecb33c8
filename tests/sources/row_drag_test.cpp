#include "fake_file_system.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace {

// A screen height between the two scrolling thresholds.
constexpr int kNeutralHeight = 330;

// Paths written the POSIX way, as the platform spells them.
QStringList native(const QStringList& posixPaths)
{
    QStringList paths;
    for (const QString& path : posixPaths)
        paths.append(nativeStyle(path));
    return paths;
}

// rows(20) gives "/r0" to "/r19", so a text tells where its row began.
QStringList rows(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(u"/r"_qs + QString::number(i));
    return texts;
}

class DragWindow
{
public:
    explicit DragWindow(const QStringList& entries) : w(fixture.create())
    {
        w.Form_Load();
        w.sourceList->append(entries);
        w.destinationList->append(nativeStyle(u"/d"));
        w.CorrelateListviewsWrapper();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    QWidget* viewport() const { return w.sourceList->viewport(); }
    QPoint rowCentre(int row) const
    {
        return w.sourceList->visualRect(w.sourceList->model()->index(row, 0)).center();
    }
    // Two pixels above the viewport's lower edge. It is clear of the rows only while the list is
    // too short to fill the viewport, so the tests use it with two entries.
    QPoint belowLastRow() const { return {10, viewport()->height() - 2}; }
    // A row cut off at an edge does not count as shown.
    bool rowFullyShown(int row) const
    {
        return viewport()->rect().contains(
            w.sourceList->visualRect(w.sourceList->model()->index(row, 0)));
    }

    void press(const QPoint& at) { QTest::mousePress(viewport(), Qt::LeftButton, {}, at); }
    void release(const QPoint& at) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at); }
    void click(int row)
    {
        press(rowCentre(row));
        release(rowCentre(row));
    }
    // A move with the button held, the pointer at `screenHeight` on the screen.
    void drag(const QPoint& at, int screenHeight = kNeutralHeight)
    {
        // The height on the screen is set apart from the place in the list, so a test can cross
        // the same rows with or without scrolling.
        QCursor::setPos(QPoint(5, screenHeight));
        // A move has no button of its own, so the first button argument is empty and the held left
        // button goes in the second.
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }

    // Must stay ahead of the window reference: members are initialised in the order they are
    // declared, and the reference is bound to what this fixture creates.
    WindowFixture fixture;
    Form1& w;
};

// Mouse gestures over the list that must leave the entries in place.
enum class Gesture { OntoTheSameText, WithoutAClickedEntry, BelowTheLastEntry, WithoutAButton };

} // namespace

class RowDragTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The scrolling rules read the pointer's height on the screen, which only a platform
    // that lets the pointer be placed can give.
    void initTestCase()
    {
        // The height is set and read back. Skipping at this point skips all the tests of the
        // class, not just this step.
        QCursor::setPos(QPoint(5, 304));
        if (QCursor::pos().y() != 304)
            QSKIP("this platform does not let the pointer be placed on the screen");
    }

    void draggingTwoRowsDownMovesThePathAlong()
    {
        DragWindow d(native({u"/A"_qs, u"/B"_qs, u"/C"_qs, u"/D"_qs}));
        const auto before = d.w.previewPlan();
        d.press(d.rowCentre(0));
        // The swaps go one row at a time: A B C D becomes B A C D here and B C A D with the next
        // move.
        d.drag(d.rowCentre(1));
        d.drag(d.rowCentre(2));
        d.release(d.rowCentre(2));
        QCOMPARE(d.w.sourceList->texts(), native({u"/B"_qs, u"/C"_qs, u"/A"_qs, u"/D"_qs}));
        QCOMPARE(d.w.sourceList->selectedRow(), 2);
        const QString copiedTo = u" will be copied to "_qs;
        // The plan fetched before the drag still describes the old order, while the window's
        // current one starts with B.
        QCOMPARE(before->rowText(0), nativeStyle(u"/A") + copiedTo + nativeStyle(u"/d/A"));
        QCOMPARE(d.w.previewPlan()->rowText(0), nativeStyle(u"/B") + copiedTo + nativeStyle(u"/d/B"));
    }

    void aFastMoveSwapsOnlyWithTheRowLandedOn()
    {
        DragWindow d({u"/A"_qs, u"/B"_qs, u"/C"_qs, u"/D"_qs});
        d.press(d.rowCentre(0));
        // The pointer jumps from row 0 to row 3 without touching the rows between, so A and D
        // change places. Shifting every row up would have given B C D A.
        d.drag(d.rowCentre(3));
        QCOMPARE(d.w.sourceList->texts(), (QStringList{u"/D"_qs, u"/B"_qs, u"/C"_qs, u"/A"_qs}));
    }

    void nothingMoves_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("gesture");
        const QStringList two{u"/A"_qs, u"/B"_qs};
        // The list holds a text once, so the entry of the same text is the dragged one itself.
        QTest::newRow("onto an entry with the same text") << two << int(Gesture::OntoTheSameText);
        QTest::newRow("without a clicked entry") << two << int(Gesture::WithoutAClickedEntry);
        QTest::newRow("below the last entry") << two << int(Gesture::BelowTheLastEntry);
        QTest::newRow("without a button") << two << int(Gesture::WithoutAButton);
    }
    void nothingMoves()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, gesture);
        DragWindow d(entries);
        const auto before = d.w.previewPlan();
        switch (Gesture(gesture)) {
        case Gesture::OntoTheSameText:
            d.press(d.rowCentre(0));
            d.drag(d.rowCentre(0) + QPoint(8, 1));
            break;
        case Gesture::WithoutAClickedEntry:
            d.press(d.belowLastRow());
            d.drag(d.rowCentre(0));
            d.drag(d.rowCentre(1));
            break;
        case Gesture::BelowTheLastEntry:
            d.click(0);
            d.press(d.belowLastRow());
            d.drag(d.belowLastRow() - QPoint(0, 1));
            break;
        case Gesture::WithoutAButton:
            d.click(0);
            d.w.sourceListMouseMove(d.rowCentre(1));
            break;
        }
        d.release(d.rowCentre(0));
        QCOMPARE(d.w.sourceList->texts(), entries);
        QCOMPARE(d.w.previewPlan(), before); // nothing moved, so nothing was rebuilt
    }

    void aRemovedDragEntryCountsAsNone()
    {
        DragWindow d({u"/A"_qs, u"/B"_qs, u"/C"_qs});
        d.click(1);
        // The clicked entry goes away. If its row number 1 were still remembered, the drag to row
        // 0 would swap C with A.
        d.w.sourceList->removeAt(1);
        d.press(d.belowLastRow());
        d.drag(d.rowCentre(0));
        QCOMPARE(d.w.sourceList->texts(), (QStringList{u"/A"_qs, u"/C"_qs}));

        d.click(0);
        // The same check for a cleared list: a remembered row 0 would now mean X, and the drag to
        // row 1 would give Y X.
        d.w.clearSourcesClicked();
        d.w.sourceList->append({u"/X"_qs, u"/Y"_qs});
        d.press(d.belowLastRow());
        d.drag(d.rowCentre(1));
        QCOMPARE(d.w.sourceList->texts(), (QStringList{u"/X"_qs, u"/Y"_qs}));
    }

    void theDragEntryFollowsItsPathWhenOthersGo()
    {
        DragWindow d({u"/A"_qs, u"/B"_qs, u"/C"_qs});
        d.click(2);
        // C moves from row 2 to row 1 when A goes. The press below the rows keeps it as the entry
        // to drag, so moving to row 0 swaps it with B.
        d.w.sourceList->removeAt(0);
        d.press(d.belowLastRow());
        d.drag(d.rowCentre(0));
        QCOMPARE(d.w.sourceList->texts(), (QStringList{u"/C"_qs, u"/B"_qs}));
    }

    void scrollingUpFollowsTheScreenHeight_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("topRow");
        QTest::newRow("304 shows the entry above") << 304 << 1;
        QTest::newRow("305 scrolls nothing") << 305 << 2;
        QTest::newRow("364 scrolls nothing") << 364 << 2;
        QTest::newRow("365 shows the entry below, already in sight") << 365 << 2;
    }
    void scrollingUpFollowsTheScreenHeight()
    {
        QFETCH(int, screenHeight);
        QFETCH(int, topRow);
        DragWindow d(rows(20));
        QScrollBar* bar = d.w.sourceList->verticalScrollBar();
        // Row 2 is now at the top. Dragging row 3 onto it at height 304 brings row 1 into sight
        // and the bar to 1. At 365 the entry below is row 3, which already shows, so the bar stays
        // at 2.
        bar->setValue(2);
        QVERIFY(d.rowFullyShown(3));
        d.press(d.rowCentre(3));
        d.drag(d.rowCentre(2), screenHeight);
        QCOMPARE(d.w.sourceList->text(2), u"/r3"_qs);
        QCOMPARE(bar->value(), topRow);
    }

    void scrollingDownShowsTheEntryBelow()
    {
        DragWindow d(rows(20));
        // Finds the last row that shows in full, as the number that fits depends on the platform's
        // fonts and style. It must be at least 1, since the drag starts one row above it.
        int lastShown = 0;
        while (d.rowFullyShown(lastShown + 1))
            ++lastShown;
        QVERIFY(lastShown >= 1);
        d.press(d.rowCentre(lastShown - 1));
        d.drag(d.rowCentre(lastShown), 365);
        QVERIFY(d.rowFullyShown(lastShown + 1));
    }

    void noScrollAtTheEnds()
    {
        DragWindow d(rows(20));
        QScrollBar* bar = d.w.sourceList->verticalScrollBar();
        d.press(d.rowCentre(1));
        // Height 100 asks for the entry above, but row 0 has none. The second half does the same
        // with row 19 and the entry below.
        d.drag(d.rowCentre(0), 100);
        QCOMPARE(bar->value(), 0);
        d.release(d.rowCentre(0));
        bar->setValue(bar->maximum());
        d.press(d.rowCentre(18));
        d.drag(d.rowCentre(19), 500);
        // Shows that the drag did take place, so the unmoved bar is not just the result of a
        // gesture that missed.
        QCOMPARE(d.w.sourceList->text(19), u"/r18"_qs);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void theDragPointerComesFromTheIconFile_data()
    {
        QTest::addColumn<QString>("iconFile");
        QTest::addColumn<int>("shape");
        QTest::newRow("shipped icon")
            << u"" TRESSALINE_RESOURCES_DIR "/drag.ico"_qs << int(Qt::BitmapCursor);
        QTest::newRow("missing") << QString() << int(Qt::IBeamCursor);
        QTest::newRow("unreadable") << u"garbage"_qs << int(Qt::IBeamCursor);
    }
    void theDragPointerComesFromTheIconFile()
    {
        QFETCH(QString, iconFile);
        QFETCH(int, shape);
        DragWindow d({u"/A"_qs, u"/B"_qs});
        const QString target = d.fixture.programFolder() + u"/drag.ico"_qs;
        // Opening for writing creates the file and nothing is written, so the icon exists but
        // holds no picture.
        if (iconFile == u"garbage")
            QVERIFY(QFile(target).open(QIODevice::WriteOnly) && QFile(target).exists());
        else if (!iconFile.isEmpty())
            QVERIFY(QFile::copy(iconFile, target));
        // A shape set beforehand as a marker: where no icon can be loaded, the press must leave it
        // alone. The release gives the arrow in every case.
        d.viewport()->setCursor(Qt::IBeamCursor);
        d.press(d.rowCentre(0));
        QCOMPARE(int(d.viewport()->cursor().shape()), shape);
        d.drag(d.rowCentre(1));
        QCOMPARE(d.w.sourceList->texts(), (QStringList{u"/B"_qs, u"/A"_qs}));
        d.release(d.rowCentre(1));
        QCOMPARE(d.viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void movingOverTheListKeepsTheBusyPointer()
    {
        DragWindow d({u"/A"_qs, u"/B"_qs});
        QVERIFY(QFile::copy(u"" TRESSALINE_RESOURCES_DIR "/drag.ico"_qs,
                            d.fixture.programFolder() + u"/drag.ico"_qs));
        // Made busy before the press, so neither the press nor the move may replace the busy
        // pointer, though the row still moves.
        d.w.setMousePointer(Form1::BusyPointer);
        d.press(d.rowCentre(0));
        d.drag(d.rowCentre(1));
        QCOMPARE(d.w.MousePointer(), int(Form1::BusyPointer));
        QCOMPARE(d.viewport()->cursor().shape(), Qt::WaitCursor); // the list shows the hourglass too
        QCOMPARE(d.w.sourceList->texts(), (QStringList{u"/B"_qs, u"/A"_qs}));
        d.w.setMousePointer(Form1::DefaultPointer);
        QCOMPARE(d.viewport()->cursor().shape(), Qt::BitmapCursor); // and its drag pointer after
        d.release(d.rowCentre(1));
        // Unlike the busy pointer, the hand gives way to the default one as soon as the mouse
        // moves over the list.
        d.w.setMousePointer(Form1::HandPointer);
        d.drag(d.rowCentre(0));
        QCOMPARE(d.w.MousePointer(), int(Form1::DefaultPointer));
    }
};

TRESSALINE_REGISTER_TEST(RowDragTest)
#include "row_drag_test.moc"
