/*
 * Checks how fitOnScreen places the fixed-size window in a large and in a small area, given as
 * rectangles so that the real screen does not matter. A window too tall for its area gets its
 * controls moved into a scroll area.
 */
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/screen_fit.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class ScreenFitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aWindowThatFitsIsCentredAsItIs()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        fitOnScreen(w, QRect(0, 0, 1920, 1200));
        QCOMPARE(w.size(), QSize(536, 722));
        QVERIFY(!w.findChild<QScrollArea*>());
        // Half of 1920 is 960; the tolerance leaves room for the window frame.
        QVERIFY(std::abs(w.frameGeometry().center().x() - 960) < 20);
    }

    // 200 % on a 1,280 x 1,024 screen with a panel: the title bar stays on the screen and
    // Tab brings every control into sight.
    void aWindowTallerThanTheScreenScrollsWithItsTitleBarOnIt()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        const QRect available(0, 16, 640, 496);
        fitOnScreen(w, available);
        QVERIFY(w.pos().y() >= available.top());
        // Strictly less than 496, since the title bar needs some of that height too.
        QVERIFY(w.height() < available.height());
        QVERIFY(w.width() <= available.width());
        auto* scroll = w.findChild<QScrollArea*>();
        QVERIFY(scroll);
        QCOMPARE(scroll->widget()->size(), QSize(536, 722));
        QCOMPARE(w.startCopyingButton->geometry(), QRect(8, 625, 520, 27));
        QCOMPARE(w.startCopyingButton->window(), &w);

        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The button starts at 625, below a view less than 496 high, so it shows only after Tab
        // has scrolled to it.
        QVERIFY(w.startCopyingButton->visibleRegion().isEmpty());
        w.keepOption->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.startCopyingButton);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        QVERIFY(!w.startCopyingButton->visibleRegion().isEmpty());
    }
};

TRESSALINE_REGISTER_TEST(ScreenFitTest)
#include "screen_fit_test.moc"
