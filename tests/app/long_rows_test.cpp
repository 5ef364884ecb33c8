#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/path_elision.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <QFontMetrics>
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

    // Under one long folder, the rows of one source differ only in their target folders:
    // those stay in sight, as do both file names, and the row fits.
    void elidedRowsKeepWhatTellsThemApart()
    {
        const QFontMetrics metrics(QFont(u"Arial"_qs, 9));
        const int width = 480;
        const QString folder = u"/home/user/projects/a/very/long/shared/folder/name"_qs;
        const QString source = folder + u"/sources/report.txt"_qs;
        QStringList shown;
        for (const QString& destination : {u"/backup/b1"_qs, u"/backup/b2"_qs}) {
            const QString row = elideRow(source, u" will be copied to "_qs,
                                         folder + destination + u"/report.txt"_qs, metrics, width);
            QVERIFY(metrics.horizontalAdvance(row) <= width);
            QVERIFY2(row.endsWith(destination.mid(7) + u"/report.txt"_qs), qPrintable(row));
            QVERIFY2(row.contains(u"/report.txt will be copied to /"_qs), qPrintable(row));
            shown.append(row);
        }
        QVERIFY(shown[0] != shown[1]);

        const QString path = elidePath(source, metrics, 200);
        QVERIFY(metrics.horizontalAdvance(path) <= 200);
        QVERIFY2(path.startsWith(u"/…/"_qs) && path.endsWith(u"/sources/report.txt"_qs), qPrintable(path));
        QCOMPARE(elidePath(source, metrics, 2000), source);
    }
};

TRESSALINE_REGISTER_TEST(LongRowsTest)
#include "long_rows_test.moc"
