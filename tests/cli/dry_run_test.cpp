#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Arguments = QList<QByteArray>;

// Files of every kind a row meets: d has an old b.txt of the new one's size and a copy of
// one.txt, tree a file below the level a folder row copies, other a second a.txt.
bool makeStates(const QTemporaryDir& dir)
{
    // One moment is taken for all three older files, so both copies of one.txt have the same size
    // and time, while the b.txt files share only their size.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-60);
    return writeFile(dir.filePath(u"src/a.txt"_qs), "a") &&
           writeFile(dir.filePath(u"src/b.txt"_qs), "new b") &&
           writeFile(dir.filePath(u"src/other/a.txt"_qs), "other a") &&
           writeFile(dir.filePath(u"src/tree/one.txt"_qs), "one", earlier) &&
           writeFile(dir.filePath(u"src/tree/sub/two.txt"_qs), "two") &&
           writeFile(dir.filePath(u"src/tree/sub/deep/three.txt"_qs), "three") &&
           writeFile(dir.filePath(u"d/b.txt"_qs), "old b", earlier) &&
           writeFile(dir.filePath(u"d/one.txt"_qs), "one", earlier);
}

// Every path under the folder with its content, to tell that nothing changed.
QStringList everything(const QString& folder)
{
    QStringList found;
    // Hidden entries are listed too, so a leftover file whose name starts with a dot would be
    // noticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.append(path + u' ' + QString::fromUtf8(readFile(path)));
    }
    // The iterator promises no order, and the two lists are compared entry by entry.
    found.sort();
    return found;
}

// Output that is not JSON gives an empty object and so no rows. The test still fails then, as each
// data row expects at least one outcome.
QJsonObject jsonOf(const QByteArray& out)
{
    return QJsonDocument::fromJson(out).object();
}

} // namespace

class DryRunTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // On the same states, the dry run foresees each copy of the run, in the same order, with
    // the same reason for each refused one, the same files left out and the same exit status.
    void theDryRunForeseesTheRun_data()
    {
        QTest::addColumn<Arguments>("arguments");
        QTest::addColumn<QString>("outcomes"); // the run's, row by row
        QTest::newRow("into a folder that is there") << Arguments{"@/src/a.txt", "--to", "@/d"}
                                                     << u"copied"_qs;
        QTest::newRow("into a folder that is not there")
            << Arguments{"@/src/a.txt", "--to", "@/d", "@/none"}
            << u"copied, not copied: the destination folder does not exist"_qs;
        QTest::newRow("a source that is not there")
            << Arguments{"@/src/missing.txt", "@/src/a.txt", "--to", "@/d"}
            << u"not copied: the source file does not exist, copied"_qs;
        QTest::newRow("a folder named as a file")
            << Arguments{"@/src/tree", "--to", "@/d"}
            << u"not copied: the source is a folder, not a file"_qs;
        QTest::newRow("an old target, kept") << Arguments{"-k", "@/src/b.txt", "--to", "@/d"}
                                             << u"kept"_qs;
        QTest::newRow("an old target, replaced") << Arguments{"@/src/b.txt", "--to", "@/d"}
                                                 << u"copied"_qs;
        QTest::newRow("an old target like its source, kept")
            << Arguments{"--skip-unchanged", "@/src/tree/one.txt", "--to", "@/d"}
            << u"kept: same size and modification time as the source"_qs;
        QTest::newRow("an old target of the same size, replaced")
            << Arguments{"--skip-unchanged", "@/src/b.txt", "--to", "@/d"} << u"copied"_qs;
        QTest::newRow("the target is the source, kept when only changes are replaced")
            << Arguments{"--skip-unchanged", "@/d/b.txt", "--to", "@/d"}
            << u"kept: same size and modification time as the source"_qs;
        QTest::newRow("the target is the source")
            << Arguments{"@/d/b.txt", "--to", "@/d"}
            << u"not copied: the target is the source file itself"_qs;
        QTest::newRow("a folder row, file by file, into a folder it makes")
            << Arguments{"@/src/tree/", "@/src/a.txt", "--to", "@/new"}
            << u"copied, copied, copied"_qs;
        QTest::newRow("a folder row whose parent folder is not there")
            << Arguments{"@/src/tree/", "--to", "@/none/deeper"}
            << u"not copied: the destination's parent folder does not exist"_qs;
        QTest::newRow("a folder row of a folder that is not there")
            << Arguments{"@/src/gone/", "--to", "@/d"}
            << u"not copied: the source folder does not exist"_qs;
        QTest::newRow("one source twice") << Arguments{"@/src/a.txt", "@/src/a.txt", "--to", "@/d"}
                                          << u"copied, copied"_qs;
        QTest::newRow("two files of one name")
            << Arguments{"@/src/a.txt", "@/src/other/a.txt", "--to", "@/d"}
            << u"copied, not copied: another file of this name was copied here in this run"_qs;
        QTest::newRow("an empty destination entry")
            << Arguments{"@/src/a.txt", "--to", ""}
            << u"not copied: the destination folder entry is empty"_qs;
    }
    void theDryRunForeseesTheRun()
    {
        QFETCH(Arguments, arguments);
        QTemporaryDir dir;
        QVERIFY(makeStates(dir));
        for (QByteArray& argument : arguments)
            argument.replace('@', pathBytes(dir.path()));
        const QStringList before = everything(dir.path());
        const Finished text = CopyProgram().run(Arguments{"--dry-run"} + arguments);
        const Finished dry = CopyProgram().run(Arguments{"--dry-run", "--json"} + arguments);
        QCOMPARE(everything(dir.path()), before);
        const Finished run = CopyProgram().run(Arguments{"--json"} + arguments);

        QCOMPARE(dry.exitCode, run.exitCode);
        QCOMPARE(text.exitCode, run.exitCode);
        const QJsonObject foreseen = jsonOf(dry.out);
        const QJsonObject done = jsonOf(run.out);
        QCOMPARE(foreseen.value(u"dryRun").toBool(), true);
        const QJsonArray foreseenRows = foreseen.value(u"rows").toArray();
        const QJsonArray doneRows = done.value(u"rows").toArray();
        QCOMPARE(foreseenRows.size(), doneRows.size());
        QStringList outcomes;
        for (qsizetype i = 0; i < doneRows.size(); ++i) {
            QJsonObject expected = doneRows[i].toObject();
            const QString outcome = expected.value(u"outcome").toString();
            const QString reason = expected.value(u"reason").toString();
            outcomes.append(reason.isEmpty() ? outcome : outcome + u": "_qs + reason);
            QCOMPARE(expected.contains(u"reasonCode"), !reason.isEmpty());
            if (outcome == u"copied") {
                expected.insert(u"outcome"_qs, u"planned"_qs);
                expected.insert(u"code"_qs, u"planned"_qs);
            }
            QCOMPARE(foreseenRows[i].toObject(), expected);
            if (outcome == u"kept")
                QVERIFY2(text.out.contains(pathBytes(expected.value(u"target").toString()) +
                                           " exists and will be kept" +
                                           (reason.isEmpty() ? QByteArray() : ": " + reason.toUtf8()) + '\n'),
                         text.out);
            // The text says a refusal in the words of the run's summary.
            if (outcome == u"not copied")
                QVERIFY2(text.err.contains(pathBytes(u"tressaline-copy: %1 to %2: %3\n"_qs.arg(
                             expected.value(u"source").toString(),
                             expected.value(u"target").toString(), reason))),
                         text.err);
        }
        QTEST(outcomes.join(u", "), "outcomes");
        QCOMPARE(foreseen.value(u"leftBelow"), done.value(u"leftBelow"));
        QCOMPARE(foreseen.value(u"notMade"), done.value(u"notMade"));
        QCOMPARE(foreseen.value(u"kept"), done.value(u"kept"));
        QCOMPARE(text.out.count(" will be copied to ") + text.out.count(" will replace "),
                 foreseen.value(u"planned").toInt());
    }

    // A planned copy says whether it replaces a file that stands at its target, whatever
    // the overwrite option that let it.
    void aCopyThatWouldReplaceAFileSaysSo_data()
    {
        QTest::addColumn<Arguments>("arguments");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("new") << Arguments{"@/src/a.txt", "--to", "@/d"}
                             << QByteArray("@/src/a.txt will be copied to @/d/a.txt\n");
        QTest::newRow("replacing") << Arguments{"@/src/b.txt", "--to", "@/d"}
                                   << QByteArray("@/src/b.txt will replace @/d/b.txt\n");
        QTest::newRow("replacing one that differs")
            << Arguments{"--skip-unchanged", "@/src/b.txt", "@/src/tree/one.txt", "--to", "@/d"}
            << QByteArray("@/src/b.txt will replace @/d/b.txt\n"
                          "@/d/one.txt exists and will be kept: same size and modification time as the source\n");
    }
    void aCopyThatWouldReplaceAFileSaysSo()
    {
        QFETCH(Arguments, arguments);
        QFETCH(QByteArray, out);
        QTemporaryDir dir;
        QVERIFY(makeStates(dir));
        const QByteArray at = pathBytes(dir.path());
        for (QByteArray& argument : arguments)
            argument.replace('@', at);
        const Finished run = CopyProgram().run(Arguments{"--dry-run"} + arguments);
        QCOMPARE(run.out, nativeSeparators(out.replace('@', at)));
    }

    // The dry run of a folder row lists each file it copies, those that replace a file as
    // such, and the files it leaves out.
    void aFolderRowShowsEachFile()
    {
        QTemporaryDir dir;
        QVERIFY(makeStates(dir));
        const QByteArray at = pathBytes(dir.path());
        const Finished run = CopyProgram().run({"-n", at + "/src/tree/", "--to", at + "/d"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, nativeSeparators(at + "/src/tree/sub/two.txt will be copied to " + at +
                                           "/d/two.txt\n" + at + "/src/tree/one.txt will replace " +
                                           at + "/d/one.txt\n"));
        QCOMPARE(run.err, "tressaline-copy: 1 file in deeper sub-folders of " +
                              nativeSeparators(at + "/src/tree") + " was not copied.\n");
    }

    // A path typed in a shell is taken from the folder the program runs in.
    void operandsThatAreNotFullPathsAreTakenFromTheWorkingFolder()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(u"a.txt"_qs), "a"));
        QVERIFY(writeFile(dir.filePath(u"tree/t.txt"_qs), "t"));
        QVERIFY(QDir().mkpath(dir.filePath(u"d"_qs)));
        CopyProgram program;
        program.setWorkingFolder(dir.path());
        const Finished run = program.run({"--dry-run", "./a.txt", "./tree/", "--to", "d"});
        QCOMPARE(run.exitCode, 0);
        // The program sees its working folder with symbolic links resolved, so the expected paths
        // start from the resolved path too; a temporary folder reached through a link would not
        // match otherwise.
        const QByteArray at = pathBytes(QDir(dir.path()).canonicalPath());
        // The "./" of the operands is gone, and the destination "d" is completed in the same way
        // as the sources.
        QCOMPARE(run.out, nativeSeparators(at + "/a.txt will be copied to " + at + "/d/a.txt\n" + at +
                                           "/tree/t.txt will be copied to " + at + "/d/t.txt\n"));
    }
};

// The include below holds the meta-object code for the class. It has to follow the class, because
// Q_OBJECT is used here in a .cpp file and not in a header.
TRESSALINE_REGISTER_TEST(DryRunTest)
#include "dry_run_test.moc"
