#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include "core/name_bytes.h"
#include "platform/native_file_system.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

using Arguments = QList<QByteArray>;

#ifdef Q_OS_UNIX
// Names here are bytes: one that is not UTF-8 comes through whole.
const QByteArray oddName = "caf\xe9.txt";
#else
// Names here are UTF-16: one beyond ASCII comes through whole.
const QByteArray oddName = "caf\xc3\xa9.txt";
#endif

// Sources of every kind beside each other: a file, a missing one, a name that is not UTF-8,
// and a folder row with a file below the level it copies; d2 has an a.txt already.
struct Fixture
{
    // The three members are initialised in this order, each from the one before it, so the order
    // must stay.
    QTemporaryDir dir;
    QByteArray at = pathBytes(dir.path());
    QByteArray odd = at + "/src/" + oddName;

    ~Fixture() { (void)clearFolder(dir); }

    bool make()
    {
        // The odd name goes through writeRawFile, which takes the path as bytes. d1 is made empty,
        // while d2 gets an a.txt whose content tells an old file from a new copy.
        return writeFile(dir.filePath(u"src/a.txt"_qs), "new a") && writeRawFile(odd, "odd") &&
               writeFile(dir.filePath(u"src/tree/one.txt"_qs), "one") &&
               writeFile(dir.filePath(u"src/tree/sub/two.txt"_qs), "two") &&
               writeFile(dir.filePath(u"src/tree/sub/deep/three.txt"_qs), "three") &&
               writeFile(dir.filePath(u"d2/a.txt"_qs), "old a") &&
               QDir().mkpath(dir.filePath(u"d1"_qs));
    }
    // Four sources into two destinations. The slash after tree makes it a folder row; without it
    // the program would refuse the folder as not being a file. The row copies one.txt and
    // sub/two.txt but leaves sub/deep/three.txt.
    Arguments everySource() const
    {
        return {
            at + "/src/a.txt", at + "/src/missing.txt", odd, at + "/src/tree/", "--to", at + "/d1",
            at + "/d2"};
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
};

// The lines of a message, each after the program's name as it writes them.
QByteArray said(const QByteArray& lines)
{
    // Empty pieces are dropped, so the line break at the end adds no bare prefix, and an empty
    // message stays empty: "1 copy made.\n" splits into the line and an empty piece, and one
    // prefixed line comes out.
    QByteArray text;
    for (const QByteArray& line : lines.split('\n')) {
        if (!line.isEmpty())
            text += "tressaline-copy: " + line + '\n';
    }
    return text;
}

QJsonObject jsonOf(const QByteArray& out)
{
    // Output that does not parse gives an empty object. Its values then read as the defaults given
    // to toInt and toBool, which is why checks for 0 or false pass a different default: a missing
    // field must not look like a correct one.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

} // namespace

class CopyCommandTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exitStatusSaysWhetherEveryCopyWasMadeOrKept_data()
    {
        QTest::addColumn<Arguments>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<QByteArray>("d2a"); // d2/a.txt afterwards
        // Quiet when all went well: the exit status says it.
        QTest::newRow("made") << Arguments{"@/src/a.txt", "--to", "@/d1"} << 0
                              << QByteArray() << QByteArray("old a");
        QTest::newRow("replaced") << Arguments{"@/src/a.txt", "--to", "@/d2"} << 0
                                  << QByteArray() << QByteArray("new a");
        // d1 has no a.txt and gets one, while the one in d2 is kept. Neither counts as a failure,
        // so the status is 0 and nothing is said.
        QTest::newRow("kept") << Arguments{"--keep-existing", "@/src/a.txt", "--to", "@/d1", "@/d2"}
                              << 0 << QByteArray() << QByteArray("old a");
        // The missing source comes first to show that a failed copy does not stop those after it:
        // a.txt is still made, and the status is 1 all the same.
        QTest::newRow("not made")
            << Arguments{"@/src/missing.txt", "@/src/a.txt", "--to", "@/d1"} << 1
            << QByteArray(
                   "1 copy made, 1 not made:\n"
                   "@/src/missing.txt to @/d1/missing.txt: the source file does not exist\n")
            << QByteArray("old a");
        // The two sources are different files that would land on one name in d1. The first gets
        // the name and the second is refused, so it cannot overwrite a copy made moments before.
        QTest::newRow("a second file of the same name")
            << Arguments{"@/src/a.txt", "@/d2/a.txt", "--to", "@/d1"} << 1
            << QByteArray("1 copy made, 1 not made:\n"
                          "@/d2/a.txt to @/d1/a.txt: another file of this name was copied here "
                          "in this run\n")
            << QByteArray("old a");
#ifdef Q_OS_WIN
        // Names that differ only in case name one file here.
        QTest::newRow("a second file of the same name in another case")
            << Arguments{"@/src/a.txt", "@/d2/A.TXT", "--to", "@/d1"} << 1
            << QByteArray("1 copy made, 1 not made:\n"
                          "@/d2/A.TXT to @/d1/A.TXT: another file of this name was copied here "
                          "in this run\n")
            << QByteArray("old a");
#endif
        QTest::newRow("quiet, made") << Arguments{"-q", "@/src/a.txt", "--to", "@/d1"} << 0
                                     << QByteArray() << QByteArray("old a");
        // -q does not hide a failure: the summary is the same as it would be without it.
        QTest::newRow("quiet, not made")
            << Arguments{"-q", "@/src/missing.txt", "--to", "@/d1"} << 1
            << QByteArray("0 copies made, 1 not made:\n"
                          "@/src/missing.txt to @/d1/missing.txt: "
                          "the source file does not exist\n")
            << QByteArray("old a");
        // A folder row makes its destination folder but not that folder's parent. The row is
        // refused as a whole, so it counts as one copy not made though it holds two files, and its
        // target is shown as a folder.
        QTest::newRow("a folder row whose parent folder is not there")
            << Arguments{"@/src/tree/", "--to", "@/none/deeper"} << 1
            << QByteArray("0 copies made, 1 not made:\n"
                          "@/src/tree/ to @/none/deeper/: the destination's parent folder does not exist\n")
            << QByteArray("old a");
        // Unlike a folder row, a plain file does not make the destination folder.
        QTest::newRow("into a folder that is not there")
            << Arguments{"@/src/a.txt", "--to", "@/none"} << 1
            << QByteArray("0 copies made, 1 not made:\n"
                          "@/src/a.txt to @/none/a.txt: the destination folder does not exist\n")
            << QByteArray("old a");
    }
    void exitStatusSaysWhetherEveryCopyWasMadeOrKept()
    {
        QFETCH(Arguments, arguments);
        QFETCH(QByteArray, summary);
        Fixture fixture;
        QVERIFY(fixture.make());
        for (QByteArray& argument : arguments)
            argument.replace('@', fixture.at);
        const Finished run = CopyProgram().run(arguments);
        QTEST(run.exitCode, "exitCode");
        // The order matters: the folder's path goes in first, then the separators are changed, and
        // said puts the program's name before each line. An empty summary comes through as empty,
        // so quiet rows check that nothing was written.
        QCOMPARE(run.err, said(nativeSeparators(summary.replace('@', fixture.at))));
        QCOMPARE(run.out, QByteArray());
        QTEST(readFile(fixture.path(u"d2/a.txt"_qs)), "d2a");
    }

    // Every source into every destination, as the window copies them; the summary names
    // each copy not made and the files a folder row left out.
    void copiesEverySourceIntoEveryDestination()
    {
        Fixture fixture;
        QVERIFY(fixture.make());
        const Finished run = CopyProgram().run(fixture.everySource());
        QCOMPARE(run.exitCode, 1);
        for (const QString& folder : {u"d1"_qs, u"d2"_qs}) {
            // Qt's own listing leaves out names that are not UTF-8.
            QStringList names = NativeFileSystem().listFiles(fixture.path(folder), u"*"_qs);
            // Sorted so that the check does not depend on the order in which the file system lists
            // the names.
            names.sort();
            QCOMPARE(names, (QStringList{u"a.txt"_qs, nameFromBytes(oddName), u"one.txt"_qs,
                                         u"two.txt"_qs}));
            // d2 started with "old a", so this also shows that a file is replaced when
            // --keep-existing is not given.
            QCOMPARE(readFile(fixture.path(folder + u"/a.txt"_qs)), QByteArray("new a"));
            QCOMPARE(readRawFile(pathBytes(fixture.path(folder)) + "/" + oddName),
                     QByteArray("odd"));
        }
        const QByteArray at = fixture.at;
        // Four files (a.txt, the odd name, one.txt and two.txt) into two folders make 8, and the
        // missing source fails once for each folder. The file left out is told once for the source
        // folder, not once for each destination.
        QCOMPARE(run.err, said(nativeSeparators(
                              "8 copies made, 2 not made:\n" + at + "/src/missing.txt to " + at +
                              "/d1/missing.txt: the source file does not exist\n" + at +
                              "/src/missing.txt to " + at +
                              "/d2/missing.txt: the source file does not exist\n"
                              "1 file in deeper sub-folders of " +
                              at + "/src/tree was not copied.\n")));
    }

    // The document tells each copy's outcome in plan order, whatever order the copies ended
    // in, names that are not UTF-8 included: each of their bytes comes back as the escape that
    // stands for it. Each row has its outcome's code, the source's size where it was looked
    // at, and the code of its reason.
    void jsonTellsEveryCopysOutcomeInPlanOrder()
    {
        Fixture fixture;
        QVERIFY(fixture.make());
        const Finished run =
            CopyProgram().run(Arguments{"--json", "--keep-existing"} + fixture.everySource());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray());
        const QJsonObject document = jsonOf(run.out);
        QVERIFY2(!document.isEmpty(), run.out);
        QCOMPARE(document.value(u"schemaVersion").toInt(), 2);
        QCOMPARE(document.value(u"dryRun").toBool(true), false);
        QByteArrayList rows;
        for (const QJsonValue row : document.value(u"rows").toArray()) {
            const QJsonObject object = row.toObject();
            const QJsonValue size = object.value(u"size");
            rows.append(QByteArray::number(object.value(u"row").toInt(-1)) + ' ' +
                        pathBytes(object.value(u"source").toString()) + " > " +
                        pathBytes(object.value(u"target").toString()) + ' ' +
                        (size.isUndefined() ? QByteArray("-") : QByteArray::number(size.toInteger(-1))) +
                        ": " +
                        QStringList{object.value(u"outcome").toString(), object.value(u"code").toString(),
                                    object.value(u"reason").toString(),
                                    object.value(u"reasonCode").toString()}
                            .join(u" / ")
                            .toUtf8());
        }
        const QByteArray at = fixture.at;
        QByteArrayList expected{"0 @/src/a.txt > @/d1/a.txt 5: copied / copied /  / ",
                                "1 @/src/a.txt > @/d2/a.txt 5: kept / kept /  / "};
        for (const QByteArray folder : {"@/d1", "@/d2"}) {
            expected.append((folder == "@/d1" ? "2" : "3") + QByteArray(" @/src/missing.txt > ") +
                            folder + "/missing.txt -: not copied / not_copied / the source file does not "
                                     "exist / source_missing");
        }
        expected.append("4 " + fixture.odd + " > @/d1/" + oddName + " 3: copied / copied /  / ");
        expected.append("5 " + fixture.odd + " > @/d2/" + oddName + " 3: copied / copied /  / ");
        for (const QByteArray folder : {"@/d1", "@/d2"}) {
            const QByteArray row = folder == "@/d1" ? "6" : "7";
            expected.append(row + " @/src/tree/one.txt > " + folder + "/one.txt 3: copied / copied /  / ");
            expected.append(row + " @/src/tree/sub/two.txt > " + folder + "/two.txt 3: copied / copied /  / ");
        }
        for (QByteArray& row : expected)
            row = nativeSeparators(row.replace('@', at));
        QCOMPARE(rows, expected);
        QCOMPARE(document.value(u"planned").toInt(-1), 0);
        QCOMPARE(document.value(u"made").toInt(), 7);
        QCOMPARE(document.value(u"kept").toInt(), 1);
        QCOMPARE(document.value(u"notMade").toInt(), 2);
        QCOMPARE(document.value(u"stopped").toBool(true), false);
        const QJsonArray below = document.value(u"leftBelow").toArray();
        QCOMPARE(below.size(), 1);
        QCOMPARE(pathBytes(below[0].toObject().value(u"folder").toString()),
                 nativeSeparators(at + "/src/tree"));
        QCOMPARE(below[0].toObject().value(u"files").toInt(), 1);
        QCOMPARE(readFile(fixture.path(u"d2/a.txt"_qs)), QByteArray("old a"));
    }

    // A source listed twice is one copy made, though each of its rows tells its outcome.
    void aFileCopiedTwiceToOnePlaceIsOneCopy()
    {
        Fixture fixture;
        QVERIFY(fixture.make());
        const QByteArray a = fixture.at + "/src/a.txt";
        const Finished run = CopyProgram().run({"--json", a, a, "--to", fixture.at + "/d1"});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject document = jsonOf(run.out);
        const QJsonArray rows = document.value(u"rows").toArray();
        QCOMPARE(rows.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(rows[i].toObject().value(u"row").toInt(-1), i);
            QCOMPARE(rows[i].toObject().value(u"outcome").toString(), u"copied"_qs);
        }
        QCOMPARE(document.value(u"made").toInt(), 1);
        const Finished verbose = CopyProgram().run({"--verbose", a, a, "--to", fixture.at + "/d1"});
        QCOMPARE(verbose.exitCode, 0);
        QVERIFY2(verbose.err.contains("tressaline-copy: 1 copy made."), verbose.err.constData());
    }

#ifdef Q_OS_WIN
    // Folders on a network share are destinations like any other, and a folder row makes
    // its folder there.
    void aNetworkShareIsADestination()
    {
        const QString share = qEnvironmentVariable("TRESSALINE_TEST_SHARE");
        if (share.isEmpty())
            QSKIP("needs a writable network folder named in TRESSALINE_TEST_SHARE (\\\\server\\share); "
                  "scripts/windows.sh makes one under Wine");
        Fixture fixture;
        QVERIFY(fixture.make());
        const QString folder = share + u'\\' + QUuid::createUuid().toString(QUuid::Id128);
        QVERIFY(QDir().mkpath(folder + u"\\d1"_qs));
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        const QByteArray remote = pathBytes(folder);
        const Finished run = CopyProgram().run(
            {fixture.at + "/src/a.txt", fixture.at + "/src/tree/", "--to", remote + "\\d1", remote + "\\d2"});
        const QByteArray at = fixture.at;
        QCOMPARE(run.err, said(nativeSeparators("5 copies made, 1 not made:\n" + at + "/src/a.txt to " + remote
                                                + "/d2/a.txt: the destination folder does not exist\n"
                                                  "1 file in deeper sub-folders of " + at
                                                + "/src/tree was not copied.\n")));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(readFile(folder + u"\\d1\\a.txt"_qs), QByteArray("new a"));
        QCOMPARE(readFile(folder + u"\\d1\\one.txt"_qs), QByteArray("one"));
        QCOMPARE(readFile(folder + u"\\d2\\one.txt"_qs), QByteArray("one"));
    }
#endif

    // The fault library and /dev/full are what a POSIX system has.
#ifdef Q_OS_UNIX
    // A copy whose disk failed the flush at the end stands under its name, new and whole as
    // far as anyone can tell: it is neither made nor not made, and the run did not succeed.
    void aCopyWhoseFlushFailedIsToldApart()
    {
        Fixture fixture;
        QVERIFY(fixture.make());
        const QByteArray at = fixture.at;
        CopyProgram program;
        program.fault(u"FLUSH"_qs, u"eio"_qs);
        const Finished text = program.run({at + "/src/a.txt", "--to", at + "/d2"});
        QCOMPARE(text.exitCode, 1);
        QCOMPARE(text.err, said("0 copies made, 1 damaged:\n" + at + "/src/a.txt to " + at
                                    + "/d2/a.txt: written, but the disk reported an error when it "
                                      "was flushed: the copy may be damaged\n"));
        QCOMPARE(readFile(fixture.path(u"d2/a.txt"_qs)), QByteArray("new a"));

        const Finished json = program.run({"--json", at + "/src/a.txt", "--to", at + "/d1"});
        QCOMPARE(json.exitCode, 1);
        const QJsonObject document = jsonOf(json.out);
        QCOMPARE(document.value(u"rows").toArray().size(), 1);
        const QJsonObject row = document.value(u"rows").toArray()[0].toObject();
        QCOMPARE(row.value(u"outcome").toString(), u"damaged"_qs);
        QCOMPARE(row.value(u"code").toString(), u"damaged"_qs);
        QCOMPARE(row.value(u"reasonCode").toString(), u"flush_failed"_qs);
        QCOMPARE(document.value(u"made").toInt(-1), 0);
        QCOMPARE(document.value(u"notMade").toInt(-1), 0);
        QCOMPARE(document.value(u"damaged").toInt(), 1);
    }

    // With --verify a copy that reads back other than its source is not made, whether new or
    // to replace a file, which stays as it was; the outcomes and exit status say so, and -v
    // names no copy that does not stand.
    void aCopyThatReadsBackWrongIsNotMade()
    {
        Fixture fixture;
        QVERIFY(fixture.make());
        const QByteArray at = fixture.at;
        CopyProgram program;
        program.fault(u"WRITE"_qs, u"flip-at:2"_qs);
        const Finished run =
            program.run({"--json", "--verify", "-v", at + "/src/a.txt", "--to", at + "/d1", at + "/d2"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(!run.err.contains(" -> "), run.err);
        const QJsonObject document = jsonOf(run.out);
        const QJsonArray rows = document.value(u"rows").toArray();
        QCOMPARE(rows.size(), 2);
        for (const QJsonValue& row : rows) {
            QCOMPARE(row.toObject().value(u"outcome").toString(), u"not copied"_qs);
            QCOMPARE(row.toObject().value(u"reason").toString(), u"the copy on the disk differs from the source"_qs);
            QCOMPARE(row.toObject().value(u"reasonCode").toString(), u"copy_differs"_qs);
        }
        QCOMPARE(document.value(u"made").toInt(-1), 0);
        QCOMPARE(document.value(u"notMade").toInt(), 2);
        QCOMPARE(document.value(u"damaged").toInt(-1), 0);
        QVERIFY(!QFile::exists(fixture.path(u"d1/a.txt"_qs)));
        QCOMPARE(readFile(fixture.path(u"d2/a.txt"_qs)), QByteArray("old a"));
    }

    // -v names each copy made in plan order, though the first copy, slowed, ends last; each
    // name as a shell would read it back, so that a line break or a byte that is not UTF-8
    // cannot make one line look like two or like another name. Copies kept or not made have
    // no line.
    void verboseLinesComeInPlanOrderWithTheirNamesQuoted()
    {
        Fixture fixture;
        QVERIFY(fixture.make());
        const QByteArray at = fixture.at;
        QVERIFY(writeFile(fixture.path(u"src/big.bin"_qs), QByteArray(4 << 20, 'b')));
        QVERIFY(writeFile(fixture.path(u"src/a b.txt"_qs), "space"));
        QVERIFY(writeFile(fixture.path(u"d2/a b.txt"_qs), "old space"));
        QVERIFY(writeFile(fixture.path(u"src/new\nline.txt"_qs), "line"));
        CopyProgram program;
        program.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        program.fault(u"WRITE"_qs, u"slow:20"_qs);
        const Finished run = program.run({"-kv", at + "/src/big.bin", at + "/src/a b.txt",
                                          at + "/src/missing.txt", at + "/src/new\nline.txt",
                                          fixture.odd, "--to", at + "/d1", at + "/d2"});
        QCOMPARE(run.exitCode, 1);
        QByteArray expected;
        for (const QByteArray folder : {"/d1", "/d2"})
            expected += at + "/src/big.bin -> " + at + folder + "/big.bin\n";
        expected += "'" + at + "/src/a b.txt' -> '" + at + "/d1/a b.txt'\n";
        for (const QByteArray folder : {"/d1", "/d2"})
            expected += "'" + at + "/src/new'$'\\n''line.txt' -> '" + at + folder + "/new'$'\\n''line.txt'\n";
        for (const QByteArray folder : {"/d1", "/d2"})
            expected += "'" + at + "/src/caf'$'\\351''.txt' -> '" + at + folder + "/caf'$'\\351''.txt'\n";
        QCOMPARE(run.out, expected);
        QVERIFY2(run.err.startsWith("tressaline-copy: 7 copies made, 1 kept, 2 not made:\n"), run.err);
    }

    // A script that reads the rows or the document must not take a cut-off one for all.
    void outputThatCannotBeWrittenIsAFailure_data()
    {
        QTest::addColumn<Arguments>("arguments");
        QTest::newRow("dry run") << Arguments{"--dry-run", "@/src/a.txt", "--to", "@/d1"};
        QTest::newRow("JSON document") << Arguments{"--json", "@/src/a.txt", "--to", "@/d1"};
    }
    void outputThatCannotBeWrittenIsAFailure()
    {
        QFETCH(Arguments, arguments);
        // Writing to /dev/full fails as on a disk with no room left, but not every Unix system has
        // it.
        if (!QFileInfo::exists(u"/dev/full"_qs))
            QSKIP("no /dev/full here to stand for a full disk");
        Fixture fixture;
        QVERIFY(fixture.make());
        for (QByteArray& argument : arguments)
            argument.replace('@', fixture.at);
        QProcess process;
        // Set before the start, since the redirection is made when the process starts.
        // CopyProgram::run makes a QProcess of its own and reads its output, so this test calls
        // start itself.
        process.setStandardOutputFile(u"/dev/full"_qs);
        CopyProgram().start(process, arguments);
        QVERIFY(process.waitForFinished());
        // The source exists and d1 is there, so the lost output alone accounts for the status of
        // 1.
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("tressaline-copy: standard output could not be written: "
                            "No space left on device\n"));
    }
#endif
};

TRESSALINE_REGISTER_TEST(CopyCommandTest)
#include "copy_command_test.moc"
