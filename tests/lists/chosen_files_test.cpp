/*
 * Checks how files chosen in a dialog become a list of paths, and which paths a query of their
 * attributes turns down. ParseSelection is tested on result texts written by hand, in Windows and
 * in POSIX style, and then on texts that openFileResult makes from Qt's list of files, so the two
 * have to agree on one format. AttributeQueryFails is tested on real files through
 * NativeFileSystem and on a FakeFileSystem for Windows paths, so these do not depend on the system
 * the tests run on.
 */
#include "fake_file_system.h"
#include "test_registry.h"
#ifdef Q_OS_UNIX
#include "raw_named_file.h"
#endif

#include "platform/native_file_system.h"
#include "app/qt_dialogs.h"
#include "core/name_bytes.h"
#include "lists/chosen_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PathStyle)

namespace {

// Separates the parts of a dialog result. Added as a QChar, it becomes a real part of the text and
// does not end it.
const QChar kNul(u'\0');

// A path as Qt's dialog gives it: "/" between its parts, after a drive on Windows.
QString qtForm(QStringView posixPath)
{
    return QDir::fromNativeSeparators(nativeStyle(posixPath));
}

} // namespace

class ChosenFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A result with several files is the folder, then each name, with a NUL between them; an empty
    // folder part means that whole paths follow. A result without NUL is one path, and an empty
    // result means nothing was chosen. severalParts tells whether there was more than one part.
    void parseSelection_data()
    {
        QTest::addColumn<PathStyle>("style");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("severalParts");
        const auto win = PathStyle::windows();
        const auto posix = PathStyle::posix();
        QTest::newRow("cancel") << win << QString() << QStringList() << false;
        QTest::newRow("one file in a drive root, as returned")
            << win << u"C:\\report.txt"_qs << QStringList{u"C:\\report.txt"_qs} << false;
        QTest::newRow("one path is never collapsed")
            << win << u"C:\\\\odd\\\\x.txt"_qs << QStringList{u"C:\\\\odd\\\\x.txt"_qs} << false;
        // The root already ends in a backslash, so joining adds none: "C:\" and "a.txt" give
        // "C:\a.txt", where "C:\Docs" below needs one.
        QTest::newRow("two files in a drive root")
            << win << u"C:\\"_qs + kNul + u"a.txt"_qs + kNul + u"b.txt"_qs
            << QStringList{u"C:\\a.txt"_qs, u"C:\\b.txt"_qs} << true;
        QTest::newRow("two files in a folder keep the dialog's order")
            << win << u"C:\\Docs"_qs + kNul + u"z.txt"_qs + kNul + u"a.txt"_qs
            << QStringList{u"C:\\Docs\\z.txt"_qs, u"C:\\Docs\\a.txt"_qs} << true;
        QTest::newRow("network share")
            << win << u"\\\\server\\share"_qs + kNul + u"a"_qs + kNul + u"b"_qs
            << QStringList{u"\\\\server\\share\\a"_qs, u"\\\\server\\share\\b"_qs} << true;
        QTest::newRow("no one folder holds them: whole paths")
            << win << kNul + u"C:\\a.txt"_qs + kNul + u"D:\\b.txt"_qs
            << QStringList{u"C:\\a.txt"_qs, u"D:\\b.txt"_qs} << true;
        QTest::newRow("posix root") << posix << u"/"_qs + kNul + u"a"_qs + kNul + u"b"_qs
                                    << QStringList{u"/a"_qs, u"/b"_qs} << true;
        // In POSIX style a backslash is an ordinary character of a name, so the folder still gets
        // its "/" although it ends in backslashes.
        QTest::newRow("posix backslash stays")
            << posix << u"/t\\\\"_qs + kNul + u"a"_qs + kNul + u"b"_qs
            << QStringList{u"/t\\\\/a"_qs, u"/t\\\\/b"_qs} << true;
    }
    void parseSelection()
    {
        QFETCH(PathStyle, style);
        QFETCH(QString, result);
        QFETCH(QStringList, paths);
        QFETCH(bool, severalParts);
        const DialogSelection selection = ParseSelection(result, style);
        QCOMPARE(selection.paths, paths);
        QCOMPARE(selection.severalParts, severalParts);
    }

    // The Qt dialog's chosen files come back as the one result text the parsing expects.
    void qtDialogResultParsesBack_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("severalParts");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("one") << QStringList{qtForm(u"/home/u/a b.txt")} << false;
        QTest::newRow("several")
            << QStringList{qtForm(u"/home/u/b.txt"), qtForm(u"/home/u/a.txt")} << true;
        QTest::newRow("several in the root") << QStringList{qtForm(u"/a"), qtForm(u"/b")} << true;
        QTest::newRow("from two folders")
            << QStringList{qtForm(u"/home/u/a.txt"), qtForm(u"/tmp/other/b.txt")} << true;
        // The bare names are the same here, so the folders must survive the round trip to tell the
        // files apart.
        QTest::newRow("one name in two folders")
            << QStringList{qtForm(u"/home/u/x/r.txt"), qtForm(u"/home/u/y/r.txt")} << true;
        // The first file's folder does not hold the second, so taking the folder of the first for
        // both would give a wrong path.
        QTest::newRow("a folder and one below it")
            << QStringList{qtForm(u"/home/u/sub/b.txt"), qtForm(u"/home/u/a.txt")} << true;
        // As text "/data/ab" starts both paths, but it is not a folder of the second; a common
        // folder has to end at a separator.
        QTest::newRow("folders sharing the start of a name")
            << QStringList{qtForm(u"/data/ab/x"), qtForm(u"/data/abc/y")} << true;
#ifdef Q_OS_WIN
        QTest::newRow("from two drives") << QStringList{u"C:/a.txt"_qs, u"D:/b.txt"_qs} << true;
#endif
    }
    void qtDialogResultParsesBack()
    {
        QFETCH(QStringList, chosen);
        QFETCH(bool, severalParts);
        const DialogSelection selection = ParseSelection(openFileResult(chosen));
        QStringList paths;
        // Parsing gives paths with the system's own separators, while Qt's dialog uses "/"
        // throughout.
        for (const QString& path : std::as_const(chosen))
            paths.append(QDir::toNativeSeparators(path));
        QCOMPARE(selection.paths, paths);
        QCOMPARE(selection.severalParts, severalParts);
    }

#ifdef Q_OS_UNIX // Windows names are UTF-16 text without control characters or "?"
    // Every byte but "/" and NUL may stand in a name here, so only the query itself decides.
    void attributeQueryOnRealNames_data()
    {
        QTest::addColumn<QByteArray>("rawName");
        QTest::addColumn<bool>("lossy"); // decoded as Qt's own dialog decodes names
        QTest::addColumn<bool>("fails");
        QTest::newRow("plain") << QByteArray("report.txt") << false << false;
        QTest::newRow("blank and accents") << QByteArray("r\xc3\xa9sum\xc3\xa9 1.txt") << false << false;
        QTest::newRow("control character") << QByteArray("tab\there.txt") << false << false;
        QTest::newRow("C1 control") << QByteArray("c1\xc2\x85.txt") << false << false;
        QTest::newRow("question mark") << QByteArray("what?.txt") << false << false;
        // The same bytes are tried twice. Kept by nameFromBytes they still lead to the file;
        // decoded by Qt the invalid ones are replaced, and the name no longer matches the file in
        // the folder.
        QTest::newRow("invalid UTF-8") << QByteArray("bad\xff\xfe.txt") << false << false;
        QTest::newRow("invalid UTF-8 decoded lossily")
            << QByteArray("bad\xff\xfe.txt") << true << true;
    }
    void attributeQueryOnRealNames()
    {
        QFETCH(QByteArray, rawName);
        QFETCH(bool, lossy);
        QFETCH(bool, fails);
        QTemporaryDir folder;
        const RawNamedFile file(folder.path(), rawName);
        // Without this check a file that could not be created would let the row that expects a
        // failure pass for the wrong reason.
        QVERIFY(file.created());
        const QString name = lossy ? QFile::decodeName(rawName) : nameFromBytes(rawName);
        NativeFileSystem fs;
        QCOMPARE(AttributeQueryFails(fs, folder.path() + u'/' + name), fails);
    }
#endif

    void windowsNamesWithCharactersItsCodePageLacksFail_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("control character") << u"tab\there.txt"_qs;
        QTest::newRow("C1 control") << u"c1\u0085.txt"_qs;
        QTest::newRow("question mark") << u"what?.txt"_qs;
    }
    void windowsNamesWithCharactersItsCodePageLacksFail()
    {
        QFETCH(QString, name);
        FakeFileSystem windows;
        // The file exists, so the failure can only come from the character in its name.
        windows.addFile(u"C:\\"_qs + name);
        QVERIFY(AttributeQueryFails(windows, u"C:\\"_qs + name, PathStyle::windows()));
    }

    void attributeQueryFailsForWhatIsNotThere()
    {
        QTemporaryDir folder;
        const QString path = QDir::toNativeSeparators(folder.path());
        NativeFileSystem fs;
        // An existing folder passes as well as a file does; an empty path fails.
        QVERIFY(!AttributeQueryFails(fs, path));
        QVERIFY(AttributeQueryFails(fs, path + QDir::separator() + u"vanished.txt"_qs));
        QVERIFY(AttributeQueryFails(fs, QString()));
        FakeFileSystem windows;
        windows.addFile(u"C:\\report.txt"_qs);
        QVERIFY(!AttributeQueryFails(windows, u"C:\\report.txt"_qs, PathStyle::windows()));
        QVERIFY(AttributeQueryFails(windows, u"C:\\other.txt"_qs, PathStyle::windows()));
    }
};

TRESSALINE_REGISTER_TEST(ChosenFilesTest)
#include "chosen_files_test.moc"
