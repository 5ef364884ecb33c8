/*
 * Checks how the window's mouse pointer follows the area under the mouse. Each hover test sets or
 * reaches a known pointer value, sends a mouse move to one widget after another with moveOver, and
 * reads MousePointer() back. The window is never shown here, because the moves are sent as events
 * and do not depend on a real cursor. A last test ties the pointer values to the Qt cursor shapes.
 */
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// A mouse move with no button held, delivered the way the window system delivers it.
void moveOver(QWidget* widget)
{
    const QPointF at(2, 2);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so callers can compare the pointer at
    // once without waiting.
    QApplication::sendEvent(widget, &move);
}

} // namespace

using ControlOf = std::function<QWidget*(Form1&)>;
// Qt Test keeps column values in its meta-type system, so a std::function type has to be declared
// before it can be a column.
Q_DECLARE_METATYPE(ControlOf)

class PointerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hoverSetsThePointerOfTheArea_data()
    {
        QTest::addColumn<ControlOf>("control");
        QTest::addColumn<int>("expected");
        const int unchanged = Form1::ArrowPointer; // the value each row starts from
        // The widgets do not exist while the rows are built, so a row holds a function that finds
        // its widget once the test has created the window.
        QTest::newRow("button") << ControlOf([](Form1& w) { return w.addAllSubfoldersButton; })
                                << 99;
        QTest::newRow("last button")
            << ControlOf([](Form1& w) { return w.removeSourcesContainingButton; }) << 99;
        QTest::newRow("window") << ControlOf([](Form1& w) { return &w; }) << 0;
        QTest::newRow("overwrite frame")
            << ControlOf([](Form1& w) { return w.overwriteFrame; }) << 0;
        QTest::newRow("preview frame") << ControlOf([](Form1& w) { return w.previewFrame; }) << 0;
        // Mouse moves over a list's rows arrive at its viewport, not at the list widget itself.
        QTest::newRow("source list")
            << ControlOf([](Form1& w) { return w.sourceList->viewport(); }) << 0;
        QTest::newRow("destination list")
            << ControlOf([](Form1& w) { return w.destinationList->viewport(); }) << 0;
        // This row and the two below expect the starting value: moving over these controls must
        // neither set nor reset the pointer.
        QTest::newRow("option") << ControlOf([](Form1& w) { return w.overwriteOption; })
                                << unchanged;
        QTest::newRow("progress bar")
            << ControlOf([](Form1& w) { return w.progressBar; }) << unchanged;
        QTest::newRow("preview text")
            << ControlOf([](Form1& w) { return w.previewText->viewport(); }) << unchanged;
    }
    void hoverSetsThePointerOfTheArea()
    {
        QFETCH(ControlOf, control);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.setMousePointer(Form1::ArrowPointer);
        moveOver(control(w));
        QTEST(w.MousePointer(), "expected");
    }

    void theBusyPointerIsNeverOverridden()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.setMousePointer(Form1::BusyPointer);
        // The casts give the braced list one element type, QWidget*; viewport() already returns
        // that. The areas include a button, which would otherwise set the hand, and ones that
        // would reset it.
        for (QWidget* area :
             {static_cast<QWidget*>(w.startCopyingButton), static_cast<QWidget*>(&w),
              static_cast<QWidget*>(w.overwriteFrame), w.destinationList->viewport()})
            moveOver(area);
        QCOMPARE(w.MousePointer(), int(Form1::BusyPointer));
        QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
    }

    void theHandStaysUntilAnAreaResetsIt()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        moveOver(w.startCopyingButton);
        // The progress bar leaves the pointer alone, so the hand set by the button is still there
        // after this move. Moving on to the window is what resets it.
        moveOver(w.progressBar);
        QCOMPARE(w.MousePointer(), int(Form1::HandPointer));
        moveOver(&w);
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
    }

    void pointerValuesShowTheirShapes()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.setMousePointer(Form1::ArrowPointer);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        w.setMousePointer(Form1::BusyPointer);
        QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
        // Controls show the window's pointer.
        QCOMPARE(w.addFilesButton->cursor().shape(), Qt::WaitCursor);
        w.setMousePointer(Form1::DefaultPointer);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        // Without this attribute a widget has no cursor of its own and takes its parent's. A
        // button that kept one would stop following the window's pointer.
        QVERIFY(!w.addFilesButton->testAttribute(Qt::WA_SetCursor));
    }
};

TRESSALINE_REGISTER_TEST(PointerTest)
#include "pointer_test.moc"
