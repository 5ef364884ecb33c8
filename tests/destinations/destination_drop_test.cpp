/*
 * Checks what happens when a file manager drags paths onto the destination list. The helpers build
 * the drag's data and send enter and drop events straight to the list's viewport, then report
 * whether the window accepted them. Dropped folders become destinations with a closing separator
 * and the preview follows, while files and missing folders are passed over. A drag that holds no
 * folder is refused at both steps. The tests share one temporary folder, which is emptied and
 * filled again before each run.
 */
#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// A file manager's drag of these paths ("@" stands for the test's folder).
std::unique_ptr<QMimeData> dragOf(const QStringList& paths, const QString& folder)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    // Each path is taken as a copy because replace changes the string in place.
    for (QString path : paths)
        urls.append(QUrl::fromLocalFile(path.replace(u'@', folder)));
    data->setUrls(urls);
    return data;
}

bool entered(Form1& w, const QMimeData& data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // The viewport is the part of a scroll area that receives drag events. sendEvent returns after
    // the handlers have run, so the accepted state can be read at once.
    QApplication::sendEvent(w.destinationList->viewport(), &enter);
    return enter.isAccepted();
}

bool dropped(Form1& w, const QMimeData& data)
{
    QDropEvent drop(QPointF(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    // Sending the drop directly needs no real mouse drag and does not depend on how the enter
    // event was answered.
    QApplication::sendEvent(w.destinationList->viewport(), &drop);
    return drop.isAccepted();
}

} // namespace

class DestinationDropTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Runs before each table row too, so every row meets the same two folders and one file.
        QVERIFY(clearFolder(m_dir));
        QVERIFY(QDir(m_dir.path()).mkpath(u"a"_qs));
        QVERIFY(QDir(m_dir.path()).mkpath(u"b c"_qs));
        QVERIFY(writeFile(m_dir.filePath(u"f.txt"_qs), "f"));
    }
    void cleanupTestCase() { QVERIFY(clearFolder(m_dir)); }

    void droppedFoldersBecomeDestinationsAndTheirFilesDoNot_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("two folders and a file")
            << QStringList{u"@/a"_qs, u"@/f.txt"_qs, u"@/b c"_qs}
            << QStringList{u"@/a/"_qs, u"@/b c/"_qs};
        QTest::newRow("a folder given with its separator")
            << QStringList{u"@/a/"_qs} << QStringList{u"@/a/"_qs};
        // This row has no @, because the root lies outside the test's folder.
        QTest::newRow("the root keeps its one separator")
            << QStringList{nativeStyle(u"/")} << QStringList{nativeStyle(u"/")};
        // Nothing creates gone, so its URL leads nowhere; the folder after it must still be added.
        QTest::newRow("a folder gone before the drop")
            << QStringList{u"@/gone"_qs, u"@/a"_qs} << QStringList{u"@/a/"_qs};
    }
    void droppedFoldersBecomeDestinationsAndTheirFilesDoNot()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, entries);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.sourceList->append(nativeStyle(u"/src/x.txt"));
        const auto data = dragOf(paths, m_dir.path());
        // One folder among the paths is enough for the whole drag to be accepted, even with a file
        // beside it.
        QVERIFY(entered(w, *data));
        QVERIFY(dropped(w, *data));
        // The expected entries get the same folder as the drag, then the platform's separators, to
        // match what the list shows.
        entries.replaceInStrings(u"@"_qs, m_dir.path());
        for (QString& entry : entries)
            entry = QDir::toNativeSeparators(entry);
        QCOMPARE(w.destinationList->texts(), entries);
        // With a single source the number of rows equals the number of destinations, and the test
        // itself asks for no rebuild.
        QCOMPARE(w.previewPlan()->rowCount(), entries.size()); // rebuilt at once
        QCOMPARE(w.previewPlan()->row(0).destination, entries.first());
    }

    void aDragWithoutFoldersCannotBeDropped()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        const auto refused = [&](const QMimeData& data) {
            // The drop is tried although the enter event was refused, so the drop handler has to
            // do its own check.
            return !entered(w, data) && !dropped(w, data);
        };
        QVERIFY(refused(*dragOf({u"@/f.txt"_qs}, m_dir.path())));
        QMimeData text;
        // The text looks like a path but the data holds no URLs, so there is nothing to add.
        text.setText(u"/not/a/file/list"_qs);
        QVERIFY(refused(text));
        QCOMPARE(w.destinationList->count(), 0);
    }

private:
    QTemporaryDir m_dir;
};

TRESSALINE_REGISTER_TEST(DestinationDropTest)
#include "destination_drop_test.moc"
