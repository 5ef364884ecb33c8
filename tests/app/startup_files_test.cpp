/*
 * Follows files named at launch from the arguments to the preview. startupFiles turns the
 * arguments into full native paths or a usage error, without a window. addStartupFiles then puts
 * readable paths into the source list, a folder as the files in it, and returns the paths it could
 * not read.
 */
#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "app/startup_files.h"
#include "core/preview_plan.h"
#include "widgets/list_view.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Files named on the command line, as "Open with" in a file manager names them.
class StartupFilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theCommandLineNamesFilesOrIsRefused_data()
    {
        // Relative arguments resolve against the current folder, so the expected paths are built
        // from it at run time.
        const QString here = QDir::toNativeSeparators(QDir::currentPath() + u'/');
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("refused");
        QTest::newRow("nothing") << QStringList() << QStringList() << QString();
        QTest::newRow("full and relative paths")
            << QStringList{nativeStyle(u"/tmp/a b.txt"), u"notes.md"_qs, u"sub/dir"_qs, u"./here.txt"_qs}
            << QStringList{nativeStyle(u"/tmp/a b.txt"), here + u"notes.md"_qs,
                           here + QDir::toNativeSeparators(u"sub/dir"_qs), here + u"here.txt"_qs}
            << QString();
        // The first "--" ends the options; "-dash" and the second "--" after it are plain file
        // names.
        QTest::newRow("options end at --")
            << QStringList{u"--"_qs, u"-dash"_qs, u"--"_qs}
            << QStringList{here + u"-dash"_qs, here + u"--"_qs} << QString();
        QTest::newRow("an unknown option")
            << QStringList{u"a.txt"_qs, u"--bogus"_qs} << QStringList() << u"--bogus"_qs;
    }
    void theCommandLineNamesFilesOrIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        // The program's own name goes first, as in a real argument list, and must not turn up
        // among the paths.
        const StartupFiles files = startupFiles(QStringList{u"tressaline"_qs} + arguments);
        if (refused.isEmpty()) {
            QCOMPARE(files.usageError, QString());
            QTEST(files.paths, "paths");
        } else {
            // Paths are not compared for a refused command line; the message has to name the
            // option.
            QVERIFY2(files.usageError.contains(u"unknown option "_qs + refused),
                     qPrintable(files.usageError));
        }
    }

    // A file goes in as given and a folder as its files, as with a drop, and the preview
    // shows them at once; a path that cannot be read is handed back.
    void startupFilesJoinTheSourceListAndThePreview()
    {
        QTemporaryDir dir;
        const QString root = QDir::toNativeSeparators(dir.path() + u'/');
        // tree/~lock exists but is expected neither in the list nor among the missing paths:
        // taking in a folder passes over it silently.
        for (const char* name : {"one.txt", "tree/a.txt", "tree/~lock", "tree/sub/b.txt"})
            QVERIFY(writeFile(root + QString::fromLatin1(name)));
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.destinationList->append(nativeStyle(u"/dest"));
        const QStringList missing = w.addStartupFiles(
            {root + u"one.txt"_qs, root + u"gone.txt"_qs, root + u"tree"_qs});
        QCOMPARE(missing, QStringList{root + u"gone.txt"_qs});
        const QStringList added{root + u"one.txt"_qs, root + QDir::toNativeSeparators(u"tree/a.txt"_qs),
                                root + QDir::toNativeSeparators(u"tree/sub/b.txt"_qs)};
        QCOMPARE(w.sourceList->texts(), added);
        // Three sources into one destination make three rows. Row 2 is the file from tree/sub,
        // which lands directly in /dest without its subfolder.
        QCOMPARE(w.previewPlan()->rowCount(), 3);
        QCOMPARE(w.previewPlan()->rowText(2),
                 added[2] + u" will be copied to "_qs + nativeStyle(u"/dest/b.txt"));
        QVERIFY(fixture.dialogs.shown().isEmpty());
    }
};

TRESSALINE_REGISTER_TEST(StartupFilesTest)
#include "startup_files_test.moc"
