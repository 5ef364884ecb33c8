/*
 * Runs the copy program on command lines it must refuse and on requests for help or the version,
 * then checks the exit code and both output streams. Each data function fills a table, and its
 * test function runs once per row. Refusal rows write "@" for a temporary folder that exists only
 * while the row runs, so the test function puts the real path into arguments and message first. A
 * refused run must also leave the destination folder empty.
 */
#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include "build_options.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Arguments written with "@" for the test's folder.
using Arguments = QList<QByteArray>;

class BadInputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Nothing is copied when the command line or its lists cannot make a run: a message names
    // what is wrong, with the usage text when the command line itself is wrong.
    void wrongUsageAndBadInputStopBeforeAnyCopy_data()
    {
        QTest::addColumn<Arguments>("arguments");
        QTest::addColumn<QByteArray>("message");
        // Checked both ways: a row with false fails if the usage text does appear.
        QTest::addColumn<bool>("usage");
        QTest::newRow("no arguments") << Arguments{} << QByteArray("no sources given") << true;
        QTest::newRow("unknown option") << Arguments{"--fast", "@/src/a.txt", "--to", "@/d"}
                                        << QByteArray("unknown option --fast") << true;
        QTest::newRow("no destinations")
            << Arguments{"@/src/a.txt"} << QByteArray("no destinations given") << true;
        QTest::newRow("list option without its file")
            << Arguments{"@/src/a.txt", "--to", "@/d", "--sources-from"}
            << QByteArray("--sources-from needs a list file") << true;
        QTest::newRow("missing list file")
            << Arguments{"--sources-from", "@/none.txt", "--to", "@/d"}
            << QByteArray("@/none.txt: File not found") << false;
#ifdef Q_OS_UNIX // names of any bytes
        // In UTF-8 the byte E9 opens a three-byte character, so E9 before a dot is malformed; the
        // message must still give the name byte for byte.
        QTest::newRow("missing list file, name not UTF-8")
            << Arguments{"@/src/a.txt", "--destinations-from=@/n\xe9.txt"}
            << QByteArray("@/n\xe9.txt: File not found") << false;
#endif
        // The expected text stops after the colon, which leaves the wording of the reason open.
        QTest::newRow("list file that is a folder")
            << Arguments{"--sources-from", "@/d", "--to", "@/d"} << QByteArray("@/d: ") << false;
        QTest::newRow("empty source list")
            << Arguments{"--sources-from", "@/empty.txt", "--to", "@/d"}
            << QByteArray("nothing to copy: the source list @/empty.txt has no entries") << false;
        QTest::newRow("empty destination list")
            << Arguments{"@/src/a.txt", "--destinations-from", "@/empty.txt"}
            << QByteArray("nothing to copy: the destination list @/empty.txt has no entries")
            << false;
        // @/d is a usable folder, yet it must stay empty: a program that checked each destination
        // only on reaching it would already have copied a.txt there.
        QTest::newRow("destination that is a file")
            << Arguments{"@/src/a.txt", "--to", "@/d", "@/src/b.txt"}
            << QByteArray("@/src/b.txt: the destination is a file, not a folder") << false;
        QTest::newRow("destination that is a file, named as a folder")
            << Arguments{"@/src/", "--to", "@/d", "@/src/b.txt/"}
            << QByteArray("@/src/b.txt/: the destination is a file, not a folder") << false;
        QTest::newRow("ambiguous prefix")
            << Arguments{"--d", "@/src/a.txt", "--to", "@/d"}
            << QByteArray("option --d is ambiguous: --destinations-from, --dry-run") << true;
        QTest::newRow("a value for a flag")
            << Arguments{"--json=yes", "@/src/a.txt", "--to", "@/d"}
            << QByteArray("option --json takes no value") << true;
        QTest::newRow("-t without its folder")
            << Arguments{"@/src/a.txt", "-t"} << QByteArray("-t needs a folder") << true;
        QTest::newRow("standard input for both lists")
            << Arguments{"--sources-from", "-", "--destinations-from=-"}
            << QByteArray("standard input (-) can give one list only") << true;
        QTest::newRow("quiet and verbose")
            << Arguments{"-qv", "@/src/a.txt", "-t", "@/d"}
            << QByteArray("--quiet and --verbose cannot be used together") << true;
        // List files that are no text list of names are refused, not read as paths.
        QTest::newRow("list file with NUL bytes")
            << Arguments{"--sources-from", "@/zeros.txt", "--to", "@/d"}
            << QByteArray("@/zeros.txt: not a list of names: it holds NUL bytes") << false;
        QTest::newRow("list file in UTF-16")
            << Arguments{"@/src/a.txt", "--destinations-from", "@/utf16.txt"}
            << QByteArray("@/utf16.txt: not a list of names: it is UTF-16 or UTF-32 text") << false;
        QTest::newRow("list file of random bytes")
            << Arguments{"--sources-from", "@/random.bin", "--to", "@/d"}
            << QByteArray("@/random.bin: not a list of names: it looks like binary data") << false;
    }
    void wrongUsageAndBadInputStopBeforeAnyCopy()
    {
        QFETCH(Arguments, arguments);
        QFETCH(QByteArray, message);
        QFETCH(bool, usage);
        // Made anew for each row and deleted when the row ends, so no row sees files of another.
        QTemporaryDir dir;
        const QByteArray at = pathBytes(dir.path());
        QVERIFY(writeFile(dir.filePath(u"src/a.txt"_qs), "a"));
        QVERIFY(writeFile(dir.filePath(u"src/b.txt"_qs), "b"));
        QVERIFY(writeFile(dir.filePath(u"empty.txt"_qs)));
        // The first line names a real source, so a program that read the list line by line up to
        // the NUL bytes would find something to copy.
        QVERIFY(writeFile(dir.filePath(u"zeros.txt"_qs), at + "/src/a.txt\n" + QByteArray(8, '\0')));
        const QString utf16 = u"\ufeff"_qs + dir.filePath(u"d"_qs) + u"\r\n"_qs;
        // size() counts UTF-16 units of two bytes, hence the doubling. The units are written in
        // the machine's byte order, which the leading U+FEFF records.
        QVERIFY(writeFile(dir.filePath(u"utf16.txt"_qs),
                          QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2)));
        // Bytes as a program's binary file holds them, without the NUL that would tell at once.
        QByteArray random(4096, Qt::Uninitialized);
        // The fixed seed gives the same bytes in every run. bounded(255) yields 0 to 254, so the
        // bytes run from 1 to 255 and the refusal cannot come from a NUL.
        QRandomGenerator generator(23);
        for (char& byte : random)
            byte = char(1 + generator.bounded(255));
        QVERIFY(writeFile(dir.filePath(u"random.bin"_qs), random));
        QVERIFY(QDir().mkpath(dir.filePath(u"d"_qs)));
        // Each "@" inside an argument is replaced, so --destinations-from=@/empty.txt would be
        // completed just as a bare @/d is.
        for (QByteArray& argument : arguments)
            argument.replace('@', at);

        const Finished run = CopyProgram().run(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("tressaline-copy: " + nativeSeparators(message.replace('@', at))),
                 run.err);
        QCOMPARE(run.err.contains("Usage: tressaline-copy"), usage);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(namesIn(dir.filePath(u"d"_qs)), QStringList());
        // Some rows name this file as a destination; its content shows that it was not
        // overwritten.
        QCOMPARE(readFile(dir.filePath(u"src/b.txt"_qs)), QByteArray("b"));
    }

    void helpAndVersionWinOverEverythingElse_data()
    {
        QTest::addColumn<Arguments>("arguments");
        QTest::addColumn<QByteArray>("firstLine");
        // The unknown option --fast ends the program with 2 in the other table; beside --help it
        // must not even leave a message.
        QTest::newRow("--help")
            << Arguments{"--fast", "--help"}
            << QByteArray("Usage: tressaline-copy [OPTIONS] SOURCE... --to DESTINATION...");
        // --sources-from lacks its list file here, which is an error when -V is absent.
        QTest::newRow("-V") << Arguments{"-V", "--sources-from"}
                            << QByteArray("tressaline-copy " TRESSALINE_VERSION);
    }
    void helpAndVersionWinOverEverythingElse()
    {
        QFETCH(Arguments, arguments);
        const Finished run = CopyProgram().run(arguments);
        QCOMPARE(run.exitCode, 0);
        // Only the first line is compared, so the rest of the help text can change freely. Without
        // any output split still gives one empty item, and the comparison fails as it should.
        QTEST(run.out.split('\n').first(), "firstLine");
        QCOMPARE(run.err, QByteArray());
    }
};

TRESSALINE_REGISTER_TEST(BadInputTest)
#include "bad_input_test.moc"
