#include "fake_file_system.h"
#ifdef Q_OS_UNIX
#include "raw_named_file.h"
#endif
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSysInfo>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Keeps the order of the paths, which the tests of order rely on. A path beginning with "http"
// becomes a web address as it stands, and anything else a file address. The caller must keep the
// result alive while events use it, since they hold only a pointer to it.
std::unique_ptr<QMimeData> fileList(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(path.startsWith(u"http"_qs) ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// The text looks like a path on purpose: a list that read plain text as a file name would take it.
std::unique_ptr<QMimeData> plainText()
{
    auto data = std::make_unique<QMimeData>();
    data->setText(u"/not/a/file/list"_qs);
    return data;
}

// Drags the data over the list's rows and reports the action the list settles on.
Qt::DropAction dragOver(Form1& w, const QMimeData& data)
{
    // In a scrolling list the rows belong to the viewport, so that is where the events must
    // arrive.
    QWidget* target = w.sourceList->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused entry ends the drag here, so no move is sent and the result is the same as for a
    // refused move.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
}

// A drop reaches the widget that accepted the drag's entry, as with a real drag.
bool drop(Form1& w, const QMimeData& data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(w.sourceList->viewport(), &enter);
    QDropEvent event(QPointF(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.sourceList->viewport(), &event);
    return event.isAccepted();
}

} // namespace

class DragAndDropTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { QVERIFY(clearFolder(m_dir)); }
    void init()
    {
        // Runs before each data row as well, so no row sees the files of the one before it.
        QVERIFY(clearFolder(m_dir));
        m_root = m_dir.path() + u'/';
    }

    void dataWithoutFilesCannotBeDropped()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        // An address without a full path names no file either.
        auto relative = std::make_unique<QMimeData>();
        relative->setData(u"text/uri-list"_qs, "file:notes.txt\r\n");
        // The braced list owns the three data objects until the loop ends, so each stays valid for
        // both the drag and the drop.
        for (const auto& data : {plainText(), fileList({u"https://example.org/a.txt"_qs}), std::move(relative)}) {
            QCOMPARE(dragOver(w, *data), Qt::IgnoreAction);
            QVERIFY(!drop(w, *data));
        }
        QCOMPARE(w.sourceList->count(), 0);
    }

    void filesAreAcceptedAsTheSourceProposes()
    {
        QVERIFY(writeFile(m_root + u"a.txt"_qs));
        WindowFixture fixture;
        Form1& w = fixture.create();
        QCOMPARE(dragOver(w, *fileList({m_root + u"a.txt"_qs})), Qt::CopyAction);
        // Dragging over the list is only a question; nothing may be added before the drop.
        QCOMPARE(w.sourceList->count(), 0);
    }

    void droppedFilesGoInUnchangedAndInOrder()
    {
        // "b.txt" before "a.txt" would show up any sorting. The names beginning with "~" or a dot
        // must go in too, because here the files themselves are dropped and not a folder holding
        // them.
        for (const char* name : {"b.txt", "a.txt", "~$notes.docx", ".hidden"})
            QVERIFY(writeFile(m_root + QString::fromLatin1(name)));
        WindowFixture fixture;
        Form1& w = fixture.create();
        const QStringList paths{m_root + u"b.txt"_qs, m_root + u"a.txt"_qs,
                                m_root + u"~$notes.docx"_qs, m_root + u".hidden"_qs};
        QVERIFY(drop(w, *fileList(paths)));
        QStringList nativePaths;
        for (const QString& path : paths)
            nativePaths.append(QDir::toNativeSeparators(path));
        QCOMPARE(w.sourceList->texts(), nativePaths);
    }

    // A file address may name the machine it is on instead of naming no host.
    void fileAddressesNamingThisMachineAreLocal_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("added");
        QTest::newRow("no host") << QString() << true << true;
        QTest::newRow("localhost") << u"localhost"_qs << true << true;
        QTest::newRow("LocalHost") << u"LocalHost"_qs << true << true;
#ifdef Q_OS_WIN
        // Any other host is the server of a network share ("\\server\share"): such a path is
        // taken, and skipped once it cannot be queried.
        QTest::newRow("this machine's name") << QSysInfo::machineHostName() << true << false;
        QTest::newRow("another machine") << u"elsewhere.invalid"_qs << true << false;
#else
        // A file on another machine is refused at the pointer, as a drop of no files is.
        QTest::newRow("this machine's name") << QSysInfo::machineHostName() << true << true;
        QTest::newRow("another machine") << u"elsewhere.example"_qs << false << false;
#endif
    }
    void fileAddressesNamingThisMachineAreLocal()
    {
        QFETCH(QString, host);
        QFETCH(bool, accepted);
        QFETCH(bool, added);
        QVERIFY(writeFile(m_root + u"a b.txt"_qs));
        // Only the host differs between the rows. An empty one leaves the address as fromLocalFile
        // made it.
        QUrl address = QUrl::fromLocalFile(m_root + u"a b.txt"_qs);
        address.setHost(host);
        QMimeData data;
        data.setUrls({address});
        WindowFixture fixture;
        Form1& w = fixture.create();
        // Being accepted and being added are checked apart, because they can differ: on Windows a
        // drop naming another machine is taken, yet leaves the list empty.
        QCOMPARE(drop(w, data), accepted);
        QCOMPARE(w.sourceList->texts(),
                 added ? QStringList{nativePath(u"a b.txt"_qs)} : QStringList());
    }

#ifdef Q_OS_UNIX // Windows names are UTF-16 text, not bytes
    // A file manager writes each byte of a name that is not UTF-8 as an escape.
    void aDroppedNameThatIsNotUtf8KeepsItsBytes()
    {
        const RawNamedFile file(m_dir.path(), "a\xff.txt");
        QVERIFY(file.created());
        QMimeData data;
        // Set as raw bytes so that %FF arrives just as written. The folder's own name is escaped
        // as well, except for its slashes, which must go on separating its parts.
        data.setData(u"text/uri-list"_qs,
                     "file://" + QFile::encodeName(m_dir.path()).toPercentEncoding("/") + "/a%FF.txt\r\n");
        WindowFixture fixture;
        Form1& w = fixture.create();
        QVERIFY(drop(w, data));
        // The byte 0xFF comes back as the single code unit 0xDC00 + 0xFF = 0xDCFF, which no valid
        // UTF-8 name can produce, so the odd byte is not lost.
        QCOMPARE(w.sourceList->texts(), QStringList{m_root + u"a"_qs + QChar(0xDCFF) + u".txt"_qs});
    }
#endif

    void droppedFolderAddsItsTreeAtItsPlace()
    {
        for (const char* name :
             {"tree/one.txt", "tree/~lock", "tree/.hidden", "tree/sub/two", "loose.txt"})
            QVERIFY(writeFile(m_root + QString::fromLatin1(name)));
        QVERIFY(hideFile(m_root + u"tree/.hidden"_qs));
#ifdef Q_OS_UNIX // Windows' QFile::link makes a shortcut file, not a link
        QVERIFY(QFile::link(u".."_qs, m_root + u"tree/sub/up"_qs)); // would loop
#endif
        WindowFixture fixture;
        Form1& w = fixture.create();
        QVERIFY(drop(
            w, *fileList({m_root + u"tree"_qs, m_root + u"loose.txt"_qs, m_root + u"tree"_qs})));
        const QStringList tree{nativePath(u"tree/one.txt"_qs), nativePath(u"tree/sub/two"_qs)};
        QCOMPARE(w.sourceList->texts(), tree + QStringList{nativePath(u"loose.txt"_qs)});
        QCOMPARE(w.sourceList->repeatsLeftOut(), 2);
        QVERIFY(fixture.dialogs.shown().isEmpty());
    }

    void vanishedPathsAreSkipped()
    {
        QVERIFY(writeFile(m_root + u"here.txt"_qs));
        WindowFixture fixture;
        Form1& w = fixture.create();
        // One missing path is written as a file and one as a folder. Neither spoils the drop,
        // which is still accepted for the file that exists.
        QVERIFY(drop(w, *fileList({m_root + u"gone.txt"_qs, m_root + u"gone/"_qs,
                                   m_root + u"here.txt"_qs})));
        QCOMPARE(w.sourceList->texts(), QStringList{nativePath(u"here.txt"_qs)});
    }

    void aDropShowsInThePreview()
    {
        QVERIFY(writeFile(m_root + u"a.txt"_qs));
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.destinationList->append(nativeStyle(u"/dest/"));
        w.CorrelateListviewsWrapper();
        // Taken once the destination is in and the lists are correlated, so only the drop can
        // account for a different plan. Nothing here asks for a rebuild after the drop.
        const auto before = w.previewPlan();
        QVERIFY(drop(w, *fileList({m_root + u"a.txt"_qs})));
        QCOMPARE(w.sourceList->count(), 1);
        QVERIFY(w.previewPlan() != before);
        QCOMPARE(w.previewPlan()->rowText(0), nativePath(u"a.txt"_qs) + u" will be copied to "_qs +
                                                  nativeStyle(u"/dest/a.txt"));
    }

private:
    // The path of a file under the temporary folder as the program spells it.
    QString nativePath(const QString& relative) const
    {
        // Usable only once init has set the root, as the name is joined straight onto its closing
        // slash.
        return QDir::toNativeSeparators(m_root + relative);
    }

    QTemporaryDir m_dir;
    QString m_root;
};

TRESSALINE_REGISTER_TEST(DragAndDropTest)
#include "drag_and_drop_test.moc"
