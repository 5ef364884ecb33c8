/*
 * Runs the real program on a small temporary tree and checks that its options and source lists
 * behave as a shell user expects. Each test takes its rows from the _data method of the same name,
 * makes a fresh Folders, puts the folder's path in place of "@" and hands the arguments to
 * CopyProgram. The option rows check the exit status, both output streams and two files that show
 * what was copied. The list rows use a dry run, whose output names the sources in the order they
 * were read.
 */
#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include "build_options.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Arguments = QList<QByteArray>;

// "@" stands for the test's folder in arguments, list files and expected output.
QByteArray placed(QByteArray text, const QByteArray& at)
{
    // The text is taken by value, so the caller's copy keeps its "@". With /tmp/x as the folder,
    // "@/src/a.txt" becomes "/tmp/x/src/a.txt".
    return text.replace('@', at);
}

// A source folder with a.txt, b.txt and names a list file may hold; d has an old b.txt.
struct Folders
{
    QTemporaryDir dir;
    // Members are initialised in the order they are declared, so dir has to stay above this one.
    QByteArray at = pathBytes(dir.path());

    // The body runs before dir is destroyed, so clearFolder gets a folder that still exists.
    ~Folders() { (void)clearFolder(dir); }

    bool make()
    {
        // The chain stops at the first step that fails, and the tests check the result before they
        // start the program. e starts empty, so an a.txt found there comes from the run.
        return writeFile(dir.filePath(u"src/a.txt"_qs), "a") &&
               writeFile(dir.filePath(u"src/b.txt"_qs), "new b") &&
               writeRawFile(at + "/src/caf\xe9.txt", "odd") &&
               writeRawFile(at + "/src/new\nline.txt", "two lines") &&
               writeFile(dir.filePath(u"d/b.txt"_qs), "old b") && QDir().mkpath(dir.filePath(u"e"_qs));
    }
};

} // namespace

// What a cp or rsync user types, run for real.
class ConventionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theOptionsWorkAsCpAndRsyncUsersExpect_data()
    {
        QTest::addColumn<Arguments>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QByteArray>("dB"); // d/b.txt afterwards
        QTest::addColumn<bool>("eA");       // e/a.txt made
        QTest::newRow("-v copies and names each copy")
            << Arguments{"-v", "@/src/a.txt", "--to", "@/e"} << 0
            << QByteArray("@/src/a.txt -> @/e/a.txt\n")
            << QByteArray("tressaline-copy: 1 copy made.\n") << QByteArray("old b") << true;
        // Short options can be bundled: -kv means -k and -v. A kept file is counted apart from the
        // copies and leaves the status at 0.
        QTest::newRow("-kv keeps what is there")
            << Arguments{"-kv", "@/src/b.txt", "-t", "@/d"} << 0 << QByteArray()
            << QByteArray("tressaline-copy: 0 copies made, 1 kept.\n") << QByteArray("old b") << false;
        QTest::newRow("--no-clobber") << Arguments{"--no-clobber", "@/src/b.txt", "--to", "@/d"} << 0
                                      << QByteArray() << QByteArray() << QByteArray("old b") << false;
        QTest::newRow("--ignore-existing")
            << Arguments{"--ignore-existing", "@/src/b.txt", "--to", "@/d"} << 0 << QByteArray()
            << QByteArray() << QByteArray("old b") << false;
        QTest::newRow("without them, replaced") << Arguments{"@/src/b.txt", "--to", "@/d"} << 0
                                                << QByteArray() << QByteArray() << QByteArray("new b")
                                                << false;
        // Two sources into two destinations; the row checks d/b.txt and e/a.txt, so one file in
        // each destination has to be right.
        QTest::newRow("-t twice, before the sources")
            << Arguments{"-t", "@/d", "--target-directory=@/e", "@/src/a.txt", "@/src/b.txt"} << 0
            << QByteArray() << QByteArray() << QByteArray("new b") << true;
        // "--verb" is long enough to tell --verbose from --verify, which part at that letter.
        QTest::newRow("prefixes and --to=")
            << Arguments{"--dry", "--verb", "@/src/a.txt", "--to=@/e"} << 0
            << QByteArray("@/src/a.txt will be copied to @/e/a.txt\n") << QByteArray()
            << QByteArray("old b") << false;
        QTest::newRow("--verify copies as a run without it")
            << Arguments{"--verify", "@/src/a.txt", "@/src/b.txt", "--to", "@/d", "@/e"} << 0
            << QByteArray() << QByteArray() << QByteArray("new b") << true;
        QTest::newRow("--verify in a dry run copies nothing")
            << Arguments{"--verify", "-n", "@/src/a.txt", "--to", "@/e"} << 0
            << QByteArray("@/src/a.txt will be copied to @/e/a.txt\n") << QByteArray()
            << QByteArray("old b") << false;
        // The version is printed and the copy asked for beside it is not made. TRESSALINE_VERSION
        // has to be a string literal, as it is joined to its neighbours at compile time.
        QTest::newRow("-V") << Arguments{"-V", "@/src/a.txt", "--to", "@/e"} << 0
                            << QByteArray("tressaline-copy " TRESSALINE_VERSION "\n") << QByteArray()
                            << QByteArray("old b") << false;
    }
    void theOptionsWorkAsCpAndRsyncUsersExpect()
    {
        QFETCH(Arguments, arguments);
        Folders folders;
        QVERIFY(folders.make());
        for (QByteArray& argument : arguments)
            argument = placed(argument, folders.at);
        const Finished run = CopyProgram().run(arguments);
        QTEST(run.exitCode, "exitCode");
        // Fetched by hand rather than compared with QTEST because its "@" has to be replaced
        // first. The err column is compared as it stands, so its texts must not hold an "@".
        QFETCH(QByteArray, out);
        QCOMPARE(run.out, placed(out, folders.at));
        QTEST(run.err, "err");
        QTEST(readFile(folders.dir.filePath(u"d/b.txt"_qs)), "dB");
        QTEST(QFileInfo::exists(folders.dir.filePath(u"e/a.txt"_qs)), "eA");
    }

    // A list comes from a file, a pipe or standard input; blank lines are skipped and every
    // other name is taken byte for byte, with -0 line breaks too.
    void listsComeFromFilesPipesAndStandardInput_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<Arguments>("how");
        QTest::addColumn<QByteArray>("sources");
        // Two names among an empty line, one of spaces and one of a tab. The first name ends in
        // "\r\n", and its "\r" must not become part of the name.
        const QByteArray lines = "\n@/src/a.txt\r\n  \n\t\n@/src/caf\xe9.txt\n";
        QTest::newRow("file") << lines << Arguments{"--sources-from=@/list.txt"}
                              << QByteArray("a.txt caf\xe9.txt");
        QTest::newRow("standard input") << lines << Arguments{"--sources-from", "-"}
                                        << QByteArray("a.txt caf\xe9.txt");
        QTest::newRow("a pipe") << lines << Arguments{"--sources-from", "/dev/stdin"}
                                << QByteArray("a.txt caf\xe9.txt");
        // The length is given because a plain C string would end at the first NUL: 18 bytes and a
        // NUL, 11 bytes and a NUL, then one more NUL make 32. That last NUL ends an empty name,
        // which is skipped.
        const QByteArray nulEnded("@/src/new\nline.txt\0@/src/a.txt\0\0", 32);
        QTest::newRow("NUL-ended names") << nulEnded << Arguments{"-0", "--sources-from", "-"}
                                         << QByteArray("new\nline.txt a.txt");
        QTest::newRow("NUL-ended names in a file")
            << nulEnded << Arguments{"--null", "--sources-from", "@/list.txt"}
            << QByteArray("new\nline.txt a.txt");
    }
    void listsComeFromFilesPipesAndStandardInput()
    {
        QFETCH(QByteArray, list);
        QFETCH(Arguments, how);
        QFETCH(QByteArray, sources);
        Folders folders;
        QVERIFY(folders.make());
        const QByteArray at = folders.at;
        // The list is both in the file and on standard input for each row, so the options in "how"
        // alone decide where it is read from.
        QVERIFY(writeRawFile(at + "/list.txt", placed(list, at)));
        CopyProgram program;
        program.setInput(placed(list, at));
        Arguments arguments{"--dry-run", "-t", at + "/e"};
        for (const QByteArray& argument : how)
            arguments.append(placed(argument, at));
        const Finished run = program.run(arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QByteArray expected;
        // The names are split at spaces, so a name in the "sources" column cannot hold one; a line
        // break is fine.
        for (const QByteArray& name : sources.split(' '))
            expected += at + "/src/" + name + " will be copied to " + at + "/e/" + name + '\n';
        QCOMPARE(run.out, expected);
    }
};

TRESSALINE_REGISTER_TEST(ConventionsTest)
#include "conventions_test.moc"
