/*
 * Feeds droppedPaths one address at a time, wrapped in mime data as a drop would carry it, and
 * compares the list it returns with the expected Windows paths. An address that names no file by a
 * full path gives an empty list.
 */
#include "test_registry.h"

#include "lists/dropped_paths.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

// What a drop from the Windows shell carries becomes the paths Windows spells.
class DroppedPathsWindowsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachAddressBecomesTheWindowsPathOfItsFile_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("a drive's file") << u"file:///C:/Users/ann/a.txt"_qs
                                        << QStringList{u"C:\\Users\\ann\\a.txt"_qs};
        QTest::newRow("a folder on another drive") << u"file:///D:/Price%20lists"_qs
                                                   << QStringList{u"D:\\Price lists"_qs};
        QTest::newRow("a name beyond ASCII") << u"file:///C:/caf%C3%A9.txt"_qs
                                             << QStringList{u"C:\\caf\u00e9.txt"_qs};
        // The host part decides: localhost, in whatever case, is dropped, while another host, as
        // in the next row, becomes the start of a "\\server\share" path.
        QTest::newRow("this machine, named") << u"file://LocalHost/C:/dir/a%20b.txt"_qs
                                             << QStringList{u"C:\\dir\\a b.txt"_qs};
        QTest::newRow("a network share") << u"file://server/share/a.txt"_qs
                                         << QStringList{u"\\\\server\\share\\a.txt"_qs};
        QTest::newRow("no full path") << u"file:a.txt"_qs << QStringList();
        QTest::newRow("another scheme") << u"https://example.org/a.txt"_qs << QStringList();
    }
    void eachAddressBecomesTheWindowsPathOfItsFile()
    {
        QFETCH(QString, address);
        QMimeData drop;
        drop.setUrls({QUrl(address)});
        QTEST(droppedPaths(&drop), "paths");
    }
};

TRESSALINE_REGISTER_TEST(DroppedPathsWindowsTest)
#include "dropped_paths_windows_test.moc"
