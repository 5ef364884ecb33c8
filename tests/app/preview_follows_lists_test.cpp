#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QDropEvent>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

using Command = std::function<void(Form1&, WindowFixture&, const QString& folder)>;

QStringList previewRows(const Form1& w)
{
    QStringList rows;
    const auto plan = w.previewPlan();
    for (qint64 i = 0; i < plan->rowCount(); ++i)
        rows.append(plan->rowText(i));
    return rows;
}

// What the preview must show for these lists: every source with every destination.
QStringList pairs(const QStringList& sources, const QStringList& destinations)
{
    QStringList rows;
    for (const QString& source : sources) {
        for (const QString& destination : destinations)
            rows.append(source + u" will be copied to "_qs + destination +
                        source.mid(source.lastIndexOf(u'/') + 1));
    }
    return rows;
}

QPoint rowCentre(ListView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

} // namespace

class PreviewFollowsListsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { clearSettings(); }

    // Whatever takes entries out of a list or moves them, the preview (which is what a run
    // copies) shows the lists as they are afterwards.
    void everyListChangeShowsInThePreview_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("destinations");
        const QStringList all{u"/src/a"_qs, u"/src/b"_qs, u"/src/c"_qs};
        const QStringList both{u"/d1/"_qs, u"/d2/"_qs};
        QTest::newRow("Clear List of the sources")
            << Command([](Form1& w, WindowFixture&, const QString&) { w.PushButton6_Click(); })
            << QStringList() << both;
        QTest::newRow("double-click on a source")
            << Command([](Form1& w, WindowFixture&, const QString&) {
                   // A double-click arrives as a click followed by the double-click itself.
                   QTest::mouseClick(w.ListView1->viewport(), Qt::LeftButton, {},
                                     rowCentre(w.ListView1, 1));
                   QTest::mouseDClick(w.ListView1->viewport(), Qt::LeftButton, {},
                                      rowCentre(w.ListView1, 1));
               })
            << QStringList{u"/src/a"_qs, u"/src/c"_qs} << both;
        QTest::newRow("Remove Filenames Containing X")
            << Command([](Form1& w, WindowFixture& fixture, const QString&) {
                   fixture.dialogs.answerInput(u"/B"_qs);
                   w.PushButton17_Click();
               })
            << QStringList{u"/src/a"_qs, u"/src/c"_qs} << both;
        QTest::newRow("Remove Filenames Not Contain.X")
            << Command([](Form1& w, WindowFixture& fixture, const QString&) {
                   fixture.dialogs.answerInput(u"/b"_qs);
                   w.PushButton11_Click();
               })
            << QStringList{u"/src/b"_qs} << both;
        QTest::newRow("a drop onto the sources")
            << Command([](Form1& w, WindowFixture&, const QString& folder) {
                   QMimeData data;
                   data.setUrls({QUrl::fromLocalFile(folder + u"/dropped"_qs)});
                   QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                         Qt::NoModifier);
                   QApplication::sendEvent(w.ListView1->viewport(), &enter);
                   QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
                   QApplication::sendEvent(w.ListView1->viewport(), &drop);
               })
            << all + QStringList{u"@/dropped"_qs} << both;
        QTest::newRow("a row dragged down")
            << Command([](Form1& w, WindowFixture&, const QString&) {
                   QWidget* rows = w.ListView1->viewport();
                   QTest::mousePress(rows, Qt::LeftButton, {}, rowCentre(w.ListView1, 0));
                   QMouseEvent move(QEvent::MouseMove, rowCentre(w.ListView1, 1),
                                    rows->mapToGlobal(rowCentre(w.ListView1, 1)), Qt::NoButton,
                                    Qt::LeftButton, Qt::NoModifier);
                   QApplication::sendEvent(rows, &move);
                   const QStringList before = previewRows(w); // shown once the button is up
                   QTest::mouseRelease(rows, Qt::LeftButton, {}, rowCentre(w.ListView1, 1));
                   QCOMPARE(before, pairs({u"/src/a"_qs, u"/src/b"_qs, u"/src/c"_qs},
                                          {u"/d1/"_qs, u"/d2/"_qs}));
               })
            << QStringList{u"/src/b"_qs, u"/src/a"_qs, u"/src/c"_qs} << both;
        QTest::newRow("Delete on a destination")
            << Command([](Form1& w, WindowFixture&, const QString&) {
                   w.ListView2->selectRow(0);
                   QTest::keyClick(w.ListView2, Qt::Key_Delete);
               })
            << all << QStringList{u"/d2/"_qs};
    }
    void everyListChangeShowsInThePreview()
    {
        QFETCH(Command, command);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, destinations);
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(u"dropped"_qs)));
        sources.replaceInStrings(u"@"_qs, folder.path());
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.ListView1->append({u"/src/a"_qs, u"/src/b"_qs, u"/src/c"_qs});
        w.ListView2->append({u"/d1/"_qs, u"/d2/"_qs});
        w.CorrelateListviewsWrapper();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        command(w, fixture, folder.path());
        QCOMPARE(w.ListView1->texts(), sources);
        QCOMPARE(w.ListView2->texts(), destinations);
        QCOMPARE(previewRows(w), pairs(sources, destinations));
        QVERIFY(fixture.dialogs.scriptUsed());
    }

    // The folder taken out with Delete keeps its files, even with overwriting on.
    void aRunAfterDeleteWritesNothingIntoTheRemovedFolder()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(u"report.txt"_qs);
        QVERIFY(writeFile(source, "new"));
        QVERIFY(writeFile(dir.filePath(u"kept/report.txt"_qs), "old"));
        QVERIFY(writeFile(dir.filePath(u"removed/report.txt"_qs), "old"));
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.Option1->setChecked(true);
        w.ListView1->append(source);
        w.ListView2->append({dir.filePath(u"kept"_qs), dir.filePath(u"removed"_qs)});
        w.CorrelateListviewsWrapper();
        w.ListView2->selectRow(1);
        QTest::keyClick(w.ListView2, Qt::Key_Delete);
        fixture.dialogs.answerMessage();
        w.PushButton2_Click();
        QCOMPARE(readFile(dir.filePath(u"kept/report.txt"_qs)), QByteArray("new"));
        QCOMPARE(readFile(dir.filePath(u"removed/report.txt"_qs)), QByteArray("old"));
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{u"Done."_qs});
    }
};

TRESSALINE_REGISTER_TEST(PreviewFollowsListsTest)
#include "preview_follows_lists_test.moc"
