#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "core/path_helpers.h"
#include "widgets/list_view.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/path_elision.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QSet>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include <algorithm>

namespace {

const QString kLongSource = nativeStyle(u"/home/user/a/very/long/path/that/goes/on/and/on/past/the/right/"
                                        u"edge/of/every/list/on/the/window/report.txt");
const QString kDestination = nativeStyle(u"/backup/site/with/a/long/name/inbox/");

// What the tooltip says when the pointer rests at a point of a list's viewport.
QString tooltipAt(QAbstractScrollArea* list, const QPoint& point)
{
    QToolTip::hideText();
    // Qt hides a tooltip after a short delay. Without this wait, the text of the previous call
    // could be taken for the answer to this one; the marker returned on a timeout matches no
    // expected text.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return u"<the last tooltip stays>"_qs;
    // The event goes to the viewport, since that is the widget under the pointer in a scroll area.
    // It needs the point twice, in viewport and in screen coordinates.
    QHelpEvent event(QEvent::ToolTip, point, list->viewport()->mapToGlobal(point));
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class LongRowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A bar text longer than the bar is cut in its middle to fit, at any size of type; its
    // start and end stay, and assistive technology hears it whole.
    void theBarsTextFitsTheBar_data()
    {
        QTest::addColumn<qreal>("pointSize");
        QTest::newRow("usual type") << qreal(9);
        QTest::newRow("twice as large") << qreal(18);
    }
    void theBarsTextFitsTheBar()
    {
        QFETCH(qreal, pointSize);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QFont font = w.progressBar->font();
        font.setPointSizeF(pointSize);
        w.progressBar->setFont(font);
        const QString text = u"Processing: "_qs + FileNameFromPath(kLongSource)
                             + u" - 1.2 of 6.0 GiB written and read back, 43 MiB/s, about 2 min left - 12 of 300 copies done"_qs;
        w.progressBar->showText(text);
        const QString shown = w.progressBar->shownText();
        QVERIFY2(QFontMetrics(font).horizontalAdvance(shown) < w.progressBar->width(), qPrintable(shown));
        QVERIFY(shown.startsWith(u"Processing: "_qs) && shown.endsWith(u"copies done"_qs));
        QCOMPARE(w.progressBar->text(), text);
        QCOMPARE(w.progressBar->accessibleName(), text);
    }

    void aRowsTooltipIsItsWholeTextAndTheListsHintShowsElsewhere_data()
    {
        QTest::addColumn<int>(
            "list"); // 1, 2: the source and destination lists; 4: the preview text
        QTest::addColumn<QString>("text");
        QTest::newRow("sources") << 1 << kLongSource;
        QTest::newRow("destinations") << 2 << kDestination;
        // The destination ends in a separator, so the target is the destination with the source's
        // file name put straight after it.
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
        w.sourceList->append(kLongSource);
        w.destinationList->append(kDestination);
        w.CorrelateListviewsWrapper();
        QAbstractScrollArea* view = list == 1 ? static_cast<QAbstractScrollArea*>(w.sourceList)
                                    : list == 2
                                        ? static_cast<QAbstractScrollArea*>(w.destinationList)
                                        : static_cast<QAbstractScrollArea*>(w.previewText);
        QTEST(tooltipAt(view, QPoint(20, 5)), "text");
        // Three pixels above the bottom edge there is no row, as the view holds a single one at
        // its top. The list's own hint must come back there.
        QCOMPARE(tooltipAt(view, QPoint(20, view->viewport()->height() - 3)), view->toolTip());
        QToolTip::hideText();
    }

    // Rows too long for the preview give up what they share with the rows around them first:
    // four copies of one file into four folders under one long folder read apart by the
    // folder each goes to. Under the rows a line counts them, and once the rows have been
    // looked at says what they will meet; a marked row tells a screen reader too.
    void previewRowsShowWhatTellsThemApartAndAreCounted()
    {
        QTemporaryDir dir;
        const QString shared = dir.filePath(u"exports/clients/twenty-twenty-four/quarterly/uploads"_qs);
        const QString source = dir.filePath(u"reports/2024/q2/final/report-q2-2024-final.pdf"_qs);
        QVERIFY(writeFile(source, "r"));
        QStringList destinations;
        for (int i = 1; i <= 4; ++i) {
            destinations.append(QDir::toNativeSeparators(shared + u"/site%1"_qs.arg(i)));
            QVERIFY(QDir().mkpath(shared + u"/site%1"_qs.arg(i)));
        }
        QVERIFY(writeFile(shared + u"/site2/report-q2-2024-final.pdf"_qs, "old"));
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        w.sourceList->append(QDir::toNativeSeparators(source));
        w.destinationList->append(destinations);
        w.CorrelateListviewsWrapper();
        QStringList shown;
        for (qint64 row = 0; row < 4; ++row) {
            shown.append(w.previewText->shownRow(row));
            QVERIFY2(shown.last().contains(u"site%1"_qs.arg(row + 1)), qPrintable(shown.last()));
            QVERIFY2(shown.last().endsWith(u"report-q2-2024-final.pdf"_qs), qPrintable(shown.last()));
        }
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), 4);
        QTRY_COMPARE(w.previewSummary->toolTip(), u"4 copies from 1 file into 4 folders: 1 replaces a file"_qs);
        QVERIFY(w.previewText->rowDescription(1).endsWith(u" (replaces a file)"_qs));
        w.keepOption->setChecked(true);
        QCOMPARE(w.previewSummary->toolTip(), u"4 copies from 1 file into 4 folders: 1 finds a file there"_qs);
    }

    // Under one long folder, the rows of one source differ only in their target folders:
    // those stay in sight, as do both file names, and the row fits.
    void elidedRowsKeepWhatTellsThemApart()
    {
        const QFontMetrics metrics(QFont(u"Arial"_qs, 9));
        // Where the screen has no fonts at all (offscreen under Wine) each glyph is a wide box:
        // the widths grow to hold as many of them.
        const int width = std::max(480, 64 * metrics.averageCharWidth());
        const int pathWidth = std::max(200, 26 * metrics.averageCharWidth());
        const QString folder = nativeStyle(u"/home/user/projects/a/very/long/shared/folder/name");
        const QString source = folder + QDir::toNativeSeparators(u"/sources/report.txt"_qs);
        const QString name = QDir::toNativeSeparators(u"/report.txt"_qs);
        QStringList shown;
        for (const QString& destination : {u"/backup/b1"_qs, u"/backup/b2"_qs}) {
            const QString target = folder + QDir::toNativeSeparators(destination) + name;
            const QString row = elideRow(source, u" will be copied to "_qs, target, metrics, width);
            QVERIFY(metrics.horizontalAdvance(row) <= width);
            // "/backup" has 7 characters, so mid(7) of "/backup/b1" is "/b1" and the row must end
            // in "/b1/report.txt".
            QVERIFY2(row.endsWith(QDir::toNativeSeparators(destination.mid(7)) + name), qPrintable(row));
            // The source's file name must stand whole before the joining words, and the target
            // after them must still begin at its root.
            QVERIFY2(row.contains(name + u" will be copied to "_qs + nativeStyle(u"/")), qPrintable(row));
            shown.append(row);
        }
        QVERIFY(shown[0] != shown[1]);

        const QString path = elidePath(source, metrics, pathWidth);
        QVERIFY(metrics.horizontalAdvance(path) <= pathWidth);
        QVERIFY2(path.startsWith(nativeStyle(u"/…/")) &&
                     path.endsWith(QDir::toNativeSeparators(u"/sources/report.txt"_qs)),
                 qPrintable(path));
        // A path that fits comes back unchanged, without an ellipsis.
        QCOMPARE(elidePath(source, metrics, 2000), source);
    }
};

TRESSALINE_REGISTER_TEST(LongRowsTest)
#include "long_rows_test.moc"
