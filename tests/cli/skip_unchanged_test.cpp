#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Arguments = QList<QByteArray>;

} // namespace

// Copying the same files into the same folders again after a few of them changed.
class SkipUnchangedTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The second run replaces what changed, in size or in time only, and leaves the rest as
    // it is without reading its source; the dry run and the JSON say which were kept.
    void aRerunReplacesOnlyWhatChanged()
    {
        QTemporaryDir dir;
        const QByteArray at = pathBytes(dir.path());
        const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
        QVERIFY(writeFile(dir.filePath(u"src/same.bin"_qs), QByteArray(4096, 's'), before));
        QVERIFY(writeFile(dir.filePath(u"src/touched.bin"_qs), QByteArray(4096, 't'), before));
        QVERIFY(writeFile(dir.filePath(u"src/longer.bin"_qs), QByteArray(100, 'l'), before));
        QVERIFY(QDir().mkpath(dir.filePath(u"d1"_qs)) && QDir().mkpath(dir.filePath(u"d2"_qs)));
        const Arguments arguments{"--skip-unchanged", at + "/src/same.bin", at + "/src/touched.bin",
                                  at + "/src/longer.bin", "--to", at + "/d1", at + "/d2"};
        QCOMPARE(CopyProgram().run(arguments).exitCode, 0);
        const QStringList targets{u"d1/same.bin"_qs, u"d2/same.bin"_qs};
        QStringList firstWritten;
        for (const QString& target : targets)
            firstWritten.append(writtenState(dir.filePath(target)));

        // The same content at another time, and one byte more at the same time.
        QVERIFY(writeFile(dir.filePath(u"src/touched.bin"_qs), QByteArray(4096, 't'), before.addSecs(10)));
        QVERIFY(writeFile(dir.filePath(u"src/longer.bin"_qs), QByteArray(101, 'l'), before));
        const Finished dry = CopyProgram().run(Arguments{"--dry-run"} + arguments);
        QCOMPARE(dry.exitCode, 0);
        for (const char* folder : {"/d1", "/d2"}) {
            QVERIFY(dry.out.contains(nativeSeparators(at + folder + "/same.bin exists and will be kept: "
                                                                 "same size and modification time as the source\n")));
            QVERIFY(dry.out.contains(
                nativeSeparators(at + "/src/touched.bin will replace " + at + folder + "/touched.bin\n")));
            QVERIFY(dry.out.contains(
                nativeSeparators(at + "/src/longer.bin will replace " + at + folder + "/longer.bin\n")));
        }

        CopyProgram program;
#ifdef Q_OS_UNIX
        // The fault library counts what the run reads of the unchanged source.
        program.fault(u"SOURCE"_qs, dir.filePath(u"src/same.bin"_qs));
        program.fault(u"NO_KERNEL_COPY"_qs, u"1"_qs);
        program.fault(u"READ_LOG"_qs, dir.filePath(u"reads.log"_qs));
#endif
        const Finished run = program.run(Arguments{"--json"} + arguments);
        QCOMPARE(run.exitCode, 0);
        QStringList outcomes;
        for (const QJsonValue& row : QJsonDocument::fromJson(run.out).object().value(u"rows").toArray()) {
            const QJsonObject copy = row.toObject();
            const QString target = QDir::fromNativeSeparators(copy.value(u"target").toString());
            outcomes.append(target.mid(dir.path().size()) + u' ' +
                            copy.value(u"outcome").toString() + u' ' + copy.value(u"reason").toString());
        }
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{u"/d1/longer.bin copied "_qs,
                                        u"/d1/same.bin kept same size and modification time as the source"_qs,
                                        u"/d1/touched.bin copied "_qs, u"/d2/longer.bin copied "_qs,
                                        u"/d2/same.bin kept same size and modification time as the source"_qs,
                                        u"/d2/touched.bin copied "_qs}));
#ifdef Q_OS_UNIX
        // The unchanged source is not read at all.
        QCOMPARE(readFile(dir.filePath(u"reads.log"_qs)).trimmed(), QByteArray("0"));
#endif
        for (qsizetype i = 0; i < targets.size(); ++i)
            QCOMPARE(writtenState(dir.filePath(targets[i])), firstWritten[i]);
        QCOMPARE(readFile(dir.filePath(u"d2/longer.bin"_qs)), QByteArray(101, 'l'));
        QCOMPARE(QFileInfo(dir.filePath(u"d1/touched.bin"_qs)).lastModified(), before.addSecs(10));
    }
};

TRESSALINE_REGISTER_TEST(SkipUnchangedTest)
#include "skip_unchanged_test.moc"
