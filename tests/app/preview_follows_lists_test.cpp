/*
 * Checks that the preview plan, and the copy run that works from it, keep up with the source and
 * destination lists. A table of commands changes a list by button, mouse, drop or key, and one
 * shared test body runs each command on the same three sources and two destinations. It then
 * compares both lists and the preview with what the row expects. Commands do not rebuild the
 * preview themselves, so the window has to do that in response to the change. The last test
 * carries the same rule through to files on disk.
 */
#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QDir>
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
    // The plan is fetched once, so the row count and all the texts come from the same snapshot
    // even if the window builds a new plan later.
    const auto plan = w.previewPlan();
    for (qint64 i = 0; i < plan->rowCount(); ++i)
        rows.append(plan->rowText(i));
    return rows;
}

// What the preview must show for these lists: every source with every destination.
QStringList pairs(const QStringList& sources, const QStringList& destinations)
{
    QStringList rows;
    // Sources are the outer loop, which fixes the row order: a to d1, a to d2, b to d1 and so on.
    // The source "/src/a" with the destination "/d1/" gives the target "/d1/a"; the destination
    // must end in a separator, because the name is simply put after it.
    for (const QString& source : sources) {
        for (const QString& destination : destinations)
            rows.append(source + u" will be copied to "_qs + destination +
                        source.mid(source.lastIndexOf(QDir::separator()) + 1));
    }
    return rows;
}

QPoint rowCentre(ListView* list, int row)
{
    // In viewport coordinates, as the mouse events need them. The list must have been laid out
    // first, which is why the test shows the window before it runs a command.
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
        const QString a = nativeStyle(u"/src/a");
        const QString b = nativeStyle(u"/src/b");
        const QString c = nativeStyle(u"/src/c");
        const QStringList all{a, b, c};
        const QStringList both{nativeStyle(u"/d1/"), nativeStyle(u"/d2/")};
        QTest::newRow("Clear List of the sources")
            << Command([](Form1& w, WindowFixture&, const QString&) { w.clearSourcesClicked(); })
            << QStringList() << both;
        QTest::newRow("double-click on a source")
            << Command([](Form1& w, WindowFixture&, const QString&) {
                   // A double-click arrives as a click followed by the double-click itself.
                   QTest::mouseClick(w.sourceList->viewport(), Qt::LeftButton, {},
                                     rowCentre(w.sourceList, 1));
                   QTest::mouseDClick(w.sourceList->viewport(), Qt::LeftButton, {},
                                      rowCentre(w.sourceList, 1));
               })
            << QStringList{a, c} << both;
        QTest::newRow("Remove Filenames Containing X")
            << Command([](Form1& w, WindowFixture& fixture, const QString&) {
                   // The answer is queued before the click because the handler asks for it during
                   // the call. The capital B still has to take out "/src/b", so matching ignores
                   // case.
                   fixture.dialogs.answerInput(QDir::toNativeSeparators(u"/B"_qs));
                   w.removeSourcesContainingClicked();
               })
            << QStringList{a, c} << both;
        QTest::newRow("Remove Filenames Not Contain.X")
            << Command([](Form1& w, WindowFixture& fixture, const QString&) {
                   fixture.dialogs.answerInput(QDir::toNativeSeparators(u"/b"_qs));
                   w.removeSourcesNotContainingClicked();
               })
            << QStringList{b} << both;
        QTest::newRow("a drop onto the sources")
            << Command([](Form1& w, WindowFixture&, const QString& folder) {
                   // The events keep just a pointer to this data, so it has to outlive both of
                   // them.
                   QMimeData data;
                   data.setUrls({QUrl::fromLocalFile(folder + u"/dropped"_qs)});
                   // A real drop is preceded by an enter event, in which the target says whether
                   // it accepts the data.
                   QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                         Qt::NoModifier);
                   QApplication::sendEvent(w.sourceList->viewport(), &enter);
                   QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
                   QApplication::sendEvent(w.sourceList->viewport(), &drop);
               })
            << all + QStringList{QDir::toNativeSeparators(u"@/dropped"_qs)} << both;
        QTest::newRow("a row dragged down")
            << Command([](Form1& w, WindowFixture&, const QString&) {
                   QWidget* rows = w.sourceList->viewport();
                   QTest::mousePress(rows, Qt::LeftButton, {}, rowCentre(w.sourceList, 0));
                   // Built by hand so that it reports the left button as held, which makes the
                   // move a drag. The button that changed is NoButton, since a move presses
                   // nothing.
                   QMouseEvent move(QEvent::MouseMove, rowCentre(w.sourceList, 1),
                                    rows->mapToGlobal(rowCentre(w.sourceList, 1)), Qt::NoButton,
                                    Qt::LeftButton, Qt::NoModifier);
                   QApplication::sendEvent(rows, &move);
                   // Read while the button is still down: the row may already have moved in the
                   // list, but the preview must still show a, b, c.
                   const QStringList before = previewRows(w); // shown once the button is up
                   QTest::mouseRelease(rows, Qt::LeftButton, {}, rowCentre(w.sourceList, 1));
                   // Compared after the release, because a failed QCOMPARE returns from the lambda
                   // and would leave the mouse button pressed.
                   QCOMPARE(before, pairs({nativeStyle(u"/src/a"), nativeStyle(u"/src/b"),
                                           nativeStyle(u"/src/c")},
                                          {nativeStyle(u"/d1/"), nativeStyle(u"/d2/")}));
               })
            << QStringList{b, a, c} << both;
        QTest::newRow("Delete on a destination")
            << Command([](Form1& w, WindowFixture&, const QString&) {
                   // Row 0 is "/d1/", so "/d2/" alone is left to pair with the three sources.
                   w.destinationList->selectRow(0);
                   QTest::keyClick(w.destinationList, Qt::Key_Delete);
               })
            << all << QStringList{nativeStyle(u"/d2/")};
    }
    void everyListChangeShowsInThePreview()
    {
        QFETCH(Command, command);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, destinations);
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(u"dropped"_qs)));
        // The rows are built before the temporary folder exists, so they write "@" for it and the
        // real path is filled in here.
        sources.replaceInStrings(u"@"_qs, QDir::toNativeSeparators(folder.path()));
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append(
            {nativeStyle(u"/src/a"), nativeStyle(u"/src/b"), nativeStyle(u"/src/c")});
        w.destinationList->append({nativeStyle(u"/d1/"), nativeStyle(u"/d2/")});
        w.CorrelateListviewsWrapper();
        w.show();
        // The rows need their final positions before a command can click on them or drag them.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        command(w, fixture, folder.path());
        QCOMPARE(w.sourceList->texts(), sources);
        QCOMPARE(w.destinationList->texts(), destinations);
        // The expected pairs come from the row's own lists, not from the widgets, so a list and a
        // preview that are wrong in the same way still fail.
        QCOMPARE(previewRows(w), pairs(sources, destinations));
        QVERIFY(fixture.dialogs.scriptUsed());
    }

    // The folder taken out with Delete keeps its files, even with overwriting on.
    void aRunAfterDeleteWritesNothingIntoTheRemovedFolder()
    {
        QTemporaryDir dir;
        const QString source = nativePath(dir, u"report.txt"_qs);
        QVERIFY(writeFile(source, "new"));
        // Both folders start with an "old" report. With overwriting on, a copy into either would
        // turn it into "new", so the content shows where the run wrote.
        QVERIFY(writeFile(dir.filePath(u"kept/report.txt"_qs), "old"));
        QVERIFY(writeFile(dir.filePath(u"removed/report.txt"_qs), "old"));
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.overwriteOption->setChecked(true);
        w.sourceList->append(source);
        w.destinationList->append({nativePath(dir, u"kept"_qs), nativePath(dir, u"removed"_qs)});
        // This builds a plan that still includes the folder about to be removed. It is not called
        // again after the Delete, so the run is right only if the key press updated the plan.
        w.CorrelateListviewsWrapper();
        w.destinationList->selectRow(1);
        QTest::keyClick(w.destinationList, Qt::Key_Delete);
        // Queued before the run, which ends by showing its closing message; the last check expects
        // that message to be the sole one.
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        QCOMPARE(readFile(dir.filePath(u"kept/report.txt"_qs)), QByteArray("new"));
        QCOMPARE(readFile(dir.filePath(u"removed/report.txt"_qs)), QByteArray("old"));
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{u"Done."_qs});
    }
};

TRESSALINE_REGISTER_TEST(PreviewFollowsListsTest)
#include "preview_follows_lists_test.moc"
