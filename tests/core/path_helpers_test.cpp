/*
 * Pins the rules for cutting, collapsing, testing and completing paths under both the Windows and
 * the POSIX style. The style is passed in as a value, so both sets of rules run on any platform.
 * Most of the tests are tables in which a _data slot fills the columns and the slot of the same
 * name fetches them by the same names and types. The existence tests run once against a fake file
 * system holding Windows paths and once against real files in a temporary folder.
 */
#include "fake_file_system.h"
#include "test_registry.h"

#include "platform/native_file_system.h"
#include "core/path_helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets a PathStyle travel in a QVariant, which is how QTest stores the values of a column.
Q_DECLARE_METATYPE(PathStyle)

namespace {

QString bs(int count)
{
    return QString(count, QChar(u'\\'));
}

} // namespace

class PathHelpersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNameFromPath_data()
    {
        QTest::addColumn<PathStyle>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        const auto win = PathStyle::windows();
        const auto posix = PathStyle::posix();
        QTest::newRow("windows file") << win << u"C:\\Docs\\report.txt"_qs << u"report.txt"_qs;
        // A path that ends in its separator names a folder and has no file name, so the result is
        // empty and not Docs.
        QTest::newRow("windows folder entry") << win << u"C:\\Docs\\"_qs << QString();
        QTest::newRow("windows bare name") << win << u"report.txt"_qs << u"report.txt"_qs;
        QTest::newRow("windows empty") << win << QString() << QString();
        QTest::newRow("windows slash is not a separator") << win << u"C:\\a/b.txt"_qs << u"a/b.txt"_qs;
        QTest::newRow("posix file") << posix << u"/home/u/report.txt"_qs << u"report.txt"_qs;
        QTest::newRow("posix folder entry") << posix << u"/home/u/"_qs << QString();
        QTest::newRow("posix backslash is a plain character") << posix << u"/tmp/a\\b.txt"_qs << u"a\\b.txt"_qs;
    }
    void fileNameFromPath()
    {
        QFETCH(PathStyle, style);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(FileNameFromPath(path, style), name);
    }

    void collapseBackslashes_data()
    {
        // Away from the start, each pair of separators becomes one and an odd one left over stays,
        // so two give one, three give two and four give two. A run at the start follows its own
        // rule: on Windows it becomes exactly two, whatever its length, and on POSIX exactly one.
        QTest::addColumn<PathStyle>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("collapsed");
        const auto win = PathStyle::windows();
        const auto posix = PathStyle::posix();
        QTest::newRow("empty") << win << QString() << QString();
        // The rule for the start has no exception for a lone separator, so one grows to two here
        // and in the row for \Docs below.
        QTest::newRow("single backslash gains a second") << win << bs(1) << bs(2);
        // Halving six would leave three; the start of a Windows path gives two.
        QTest::newRow("six backslashes become two") << win << bs(6) << bs(2);
        QTest::newRow("drive path loses doubles") << win << u"C:\\\\Docs\\\\a.txt"_qs << u"C:\\Docs\\a.txt"_qs;
        QTest::newRow("three in a row become two") << win << u"C:\\Docs\\\\\\a.txt"_qs << u"C:\\Docs\\\\a.txt"_qs;
        QTest::newRow("four in a row become two") << win << (u"C:"_qs + bs(4) + u"a"_qs) << (u"C:"_qs + bs(2) + u"a"_qs);
        QTest::newRow("network prefix of four keeps two") << win << (bs(4) + u"server\\share"_qs) << u"\\\\server\\share"_qs;
        QTest::newRow("network path unchanged") << win << u"\\\\server\\share\\f.txt"_qs << u"\\\\server\\share\\f.txt"_qs;
        QTest::newRow("leading single gains one") << win << u"\\Docs\\a.txt"_qs << u"\\\\Docs\\a.txt"_qs;
        QTest::newRow("trailing single stays") << win << u"C:\\Data\\"_qs << u"C:\\Data\\"_qs;
        // Joining a root that already ends in a separator with another separator and a name makes
        // this double, and collapsing it is what makes such joins come out right.
        QTest::newRow("drive root join") << win << u"C:\\\\a.txt"_qs << u"C:\\a.txt"_qs;
        QTest::newRow("nothing else changes") << win << u" c:\\A b\\ "_qs << u" c:\\A b\\ "_qs;
        QTest::newRow("posix doubles collapse") << posix << u"/home//u//a.txt"_qs << u"/home/u/a.txt"_qs;
        QTest::newRow("posix three become two") << posix << u"/a///b"_qs << u"/a//b"_qs;
        QTest::newRow("posix leading run becomes one") << posix << u"////home/u"_qs << u"/home/u"_qs;
        QTest::newRow("posix root join") << posix << u"//a.txt"_qs << u"/a.txt"_qs;
        QTest::newRow("posix root alone") << posix << u"/"_qs << u"/"_qs;
        // On POSIX a backslash belongs to the name, so collapsing it would point at another file.
        QTest::newRow("posix backslashes untouched") << posix << (u"/tmp/a"_qs + bs(4) + u"b"_qs) << (u"/tmp/a"_qs + bs(4) + u"b"_qs);
        QTest::newRow("posix relative") << posix << u"a//b/"_qs << u"a/b/"_qs;
    }
    void collapseBackslashes()
    {
        QFETCH(PathStyle, style);
        QFETCH(QString, path);
        QFETCH(QString, collapsed);
        QCOMPARE(CollapseBackslashes(path, style), collapsed);
    }

    void pathTestsOnWindowsPaths()
    {
        FakeFileSystem fs;
        fs.addFolder(u"C:\\"_qs);
        fs.addFolder(u"C:\\Data"_qs);
        fs.addFile(u"C:\\Data\\a.txt"_qs);
        QVERIFY(PathExists(fs, u"C:\\Data"_qs));
        QVERIFY(PathExists(fs, u"C:\\Data\\a.txt"_qs));
        QVERIFY(!PathExists(fs, u"C:\\Data\\missing.txt"_qs));
        // An empty path must not pass for the current folder or a root.
        QVERIFY(!PathExists(fs, QString()));
        QVERIFY(IsFolder(fs, u"C:\\"_qs));
        // A folder is found with or without its closing separator, since folder entries carry one.
        QVERIFY(IsFolder(fs, u"C:\\Data\\"_qs));
        QVERIFY(!IsFolder(fs, u"C:\\Data\\a.txt"_qs));
        QVERIFY(!IsFolder(fs, u"C:\\Nowhere"_qs));
    }

    void pathTestsOnRealFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a.txt"_qs);
        // Opening for writing creates the file, and the temporary QFile closes it again at the end
        // of the statement, leaving it empty.
        QFile(file).open(QIODevice::WriteOnly);
        NativeFileSystem fs;
        QVERIFY(PathExists(fs, dir.path()));
        QVERIFY(PathExists(fs, file));
        QVERIFY(!PathExists(fs, dir.filePath(u"missing"_qs)));
        QVERIFY(!PathExists(fs, QString()));
        QVERIFY(IsFolder(fs, u"/"_qs));
        QVERIFY(IsFolder(fs, dir.path() + u'/'));
        QVERIFY(!IsFolder(fs, file));
        QVERIFY(!IsFolder(fs, dir.filePath(u"missing"_qs)));
    }

    // A path given on the command line, in the folder it was typed in.
    void fullPathFrom_data()
    {
        QTest::addColumn<PathStyle>("style");
        QTest::addColumn<QString>("working");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("full");
        const auto win = PathStyle::windows();
        const auto posix = PathStyle::posix();
        QTest::newRow("posix full") << posix << u"/w"_qs << u"/x/a"_qs << u"/x/a"_qs;
        QTest::newRow("posix relative") << posix << u"/w"_qs << u"d/a"_qs << u"/w/d/a"_qs;
        QTest::newRow("posix dot slashes dropped") << posix << u"/w"_qs << u"././a"_qs << u"/w/a"_qs;
        QTest::newRow("posix dot") << posix << u"/w"_qs << u"."_qs << u"/w"_qs;
        // The closing separator survives although the dot goes, so ./ gives /w/ while a bare dot
        // gives /w.
        QTest::newRow("posix dot slash is a folder row") << posix << u"/w"_qs << u"./"_qs << u"/w/"_qs;
        // The root already ends in a separator, so a plain join would give //a.
        QTest::newRow("posix in the root") << posix << u"/"_qs << u"a"_qs << u"/a"_qs;
        QTest::newRow("posix backslash is a name") << posix << u"/w"_qs << u".\\a"_qs << u"/w/.\\a"_qs;
        // Empty stays empty and does not turn into the working folder.
        QTest::newRow("posix empty") << posix << u"/w"_qs << QString() << QString();
        QTest::newRow("windows drive path") << win << u"C:\\w"_qs << u"D:\\x\\a"_qs << u"D:\\x\\a"_qs;
        QTest::newRow("windows network path") << win << u"C:\\w"_qs << u"\\\\srv\\sh\\a"_qs << u"\\\\srv\\sh\\a"_qs;
        QTest::newRow("windows relative") << win << u"C:\\w"_qs << u"d\\a"_qs << u"C:\\w\\d\\a"_qs;
        QTest::newRow("windows dot backslash dropped") << win << u"C:\\w"_qs << u".\\a"_qs << u"C:\\w\\a"_qs;
        QTest::newRow("windows drive's root") << win << u"C:\\"_qs << u"a"_qs << u"C:\\a"_qs;
        // A path with one leading backslash has a root but no drive, so it borrows the drive of
        // the working folder and drops the rest of it. For a network folder the root is the server
        // and share together, as in the next row.
        QTest::newRow("windows from the drive's root") << win << u"C:\\w"_qs << u"\\x"_qs << u"C:\\x"_qs;
        QTest::newRow("windows from the share's root") << win << u"\\\\srv\\sh\\w"_qs << u"\\x"_qs << u"\\\\srv\\sh\\x"_qs;
        // A drive without a backslash is relative to that drive's folder. Here c: matches the
        // drive of C:\w, so y lands inside it, and the drive letter keeps the case of the working
        // folder.
        QTest::newRow("windows same drive, any case") << win << u"C:\\w"_qs << u"c:y"_qs << u"C:\\w\\y"_qs;
        // The working folder says nothing about a place on D:, so the path starts at that drive's
        // root.
        QTest::newRow("windows other drive") << win << u"C:\\w"_qs << u"D:y"_qs << u"D:\\y"_qs;
        QTest::newRow("windows slashes") << win << u"C:\\w"_qs << u"C:/x/a"_qs << u"C:\\x\\a"_qs;
        QTest::newRow("windows relative slashes") << win << u"C:\\w"_qs << u"./d/a/"_qs << u"C:\\w\\d\\a\\"_qs;
        QTest::newRow("windows network slashes") << win << u"C:\\w"_qs << u"//srv/sh/a"_qs << u"\\\\srv\\sh\\a"_qs;
    }
    void fullPathFrom()
    {
        QFETCH(PathStyle, style);
        QFETCH(QString, working);
        QFETCH(QString, path);
        QFETCH(QString, full);
        // The slot has the same name and hides the function inside the class, so the leading :: is
        // needed to reach it.
        QCOMPARE(::fullPathFrom(working, path, style), full);
        // Checks the table as well: each expected path must itself count as full, apart from the
        // empty one.
        QVERIFY(full.isEmpty() || isFullPath(full, style));
    }
};

TRESSALINE_REGISTER_TEST(PathHelpersTest)
#include "path_helpers_test.moc"
