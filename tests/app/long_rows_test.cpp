#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

const QString kLongSource =
    u"/home/user/a/very/long/path/that/goes/on/and/on/past/the/right/edge/of/every/list/on/the/window/report.txt"_qs;
const QString kDestination = u"/backup/site/with/a/long/name/inbox/"_qs;

// What the tooltip says when the pointer rests at a point of a list's viewport.
QString tooltipAt(QAbstractScrollArea* list, const QPoint& point)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return u"<the last tooltip stays>"_qs;
    QHelpEvent event(QEvent::ToolTip, point, list->viewport()->mapToGlobal(point));
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class LongRowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aRowsTooltipIsItsWholeTextAndTheListsHintShowsElsewhere_data()
    {
        QTest::addColumn<int>(
            "list"); // 1, 2: the source and destination lists; 4: the preview text
        QTest::addColumn<QString>("text");
        QTest::newRow("sources") << 1 << kLongSource;
        QTest::newRow("destinations") << 2 << kDestination;
        QTest::newRow("preview") << 4
                                 << kLongSource + u" will be copied to "_qs + kDestination +
                                        u"report.txt"_qs;
    }
    void aRowsTooltipIsItsWholeTextAndTheListsHintShowsElsewhere()
    {
        QFETCH(int, list);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        w.ListView1->append(kLongSource);
        w.ListView2->append(kDestination);
        w.CorrelateListviewsWrapper();
        QAbstractScrollArea* view = list == 1   ? static_cast<QAbstractScrollArea*>(w.ListView1)
                                    : list == 2 ? static_cast<QAbstractScrollArea*>(w.ListView2)
                                                : static_cast<QAbstractScrollArea*>(w.Text4);
        QTEST(tooltipAt(view, QPoint(20, 5)), "text");
        QCOMPARE(tooltipAt(view, QPoint(20, view->viewport()->height() - 3)), view->toolTip());
        QToolTip::hideText();
    }
};

TRESSALINE_REGISTER_TEST(LongRowsTest)
#include "long_rows_test.moc"
