#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "test_run.h"

#include "copy/window/closing_message.h"
#include "platform/native_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Source and target times lie ten years apart, so the time found on the copy tells which file it
// came from.
const QDateTime kSourceTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
const QDateTime kTargetTime(QDate(2011, 12, 13), QTime(14, 15, 16), Qt::UTC);
constexpr auto kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Owner, group and others; the "user" bits depend on who runs the test.
constexpr QFileDevice::Permissions::Int kModeBits = 0x7077;

// One file row, copied the way the copy run copies it; returns the closing message.
QString copyRow(const QString& source, const QString& destination, bool overwrite)
{
    // Declared before the run, which is given it, so that it is destroyed after the run.
    NativeFileSystem fs;
    TestRun run(fs, {replacing(overwrite)});
    run.row(source, destination);
    return run.finish();
}

// Records a copy not made for each target, from the source of the same place or the first.
void recordFailures(RunRecord& record, const QStringList& sources, const QStringList& targets,
                    const QStringList& reasons)
{
    // A list with a single source serves all targets, since an index past its end falls back to
    // the first entry. Reasons have no such fallback and must be at least as long as targets. The
    // loop index is the plan position, so the record keeps the order of the lists.
    for (qsizetype i = 0; i < targets.size(); ++i)
        record.add(i, {0,
                       sources.value(i, sources.value(0)),
                       targets[i],
                       RunRecord::Result::NotCopied,
                       reasons[i],
                       {}});
}

} // namespace

class CopyStepTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theOverwriteRuleDecidesEachFile_data()
    {
        QTest::addColumn<bool>("sourcePresent");
        QTest::addColumn<bool>("targetPresent");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sourceTimeAndMode"); // else the target's own are kept
        QTest::addColumn<QString>("failure");
        QTest::newRow("target absent")
            << true << false << false << QByteArray("new") << true << QString();
        QTest::newRow("target kept, overwrite off")
            << true << true << false << QByteArray("old") << false << QString();
        QTest::newRow("read-only target replaced")
            << true << true << true << QByteArray("new") << true << QString();
        QTest::newRow("source missing") << false << true << true << QByteArray("old") << false
                                        << u"the source file does not exist"_qs;
    }
    void theOverwriteRuleDecidesEachFile()
    {
        QFETCH(bool, sourcePresent);
        QFETCH(bool, targetPresent);
        QFETCH(bool, overwrite);
        QFETCH(bool, sourceTimeAndMode);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString source = nativePath(dir, u"src/report.txt"_qs);
        const QString target = nativePath(dir, u"dst/report.txt"_qs);
        QVERIFY(writeFile(nativePath(dir, u"dst/other"_qs), ""));
        if (sourcePresent) {
            QVERIFY(writeFile(source, "new", kSourceTime));
            QFile::setPermissions(source,
                                  kReadOnly | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        if (targetPresent) {
            QVERIFY(writeFile(target, "old", kTargetTime));
            QFile::setPermissions(target, kReadOnly);
        }
        const QString message = copyRow(source, nativePath(dir, u"dst"_qs), overwrite);
        QTEST(readFile(target), "content");
        const QFileInfo copy(target);
        QCOMPARE(copy.lastModified().toUTC(), sourceTimeAndMode ? kSourceTime : kTargetTime);
        QCOMPARE(copy.permissions() & kModeBits, sourceTimeAndMode
                                                     ? QFileInfo(source).permissions() & kModeBits
                                                     : QFileDevice::Permissions(kReadOnly));
        QCOMPARE(hiddenNames(nativePath(dir, u"dst"_qs)), QStringList());
        QCOMPARE(message, failure.isEmpty()
                              ? u"Done."_qs
                              : u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: %3"_qs.arg(
                                    source, target, failure));
    }

    void aMissingDestinationFolderIsListedAndNotCreated()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(nativePath(dir, u"a.txt"_qs), "a"));
        const QString message =
            copyRow(nativePath(dir, u"a.txt"_qs), nativePath(dir, u"gone"_qs), true);
        QVERIFY(!QFileInfo::exists(nativePath(dir, u"gone"_qs)));
        QCOMPARE(
            message,
            u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: the destination folder does not exist"_qs
                .arg(nativePath(dir, u"a.txt"_qs), nativePath(dir, u"gone/a.txt"_qs)));
    }

    // The folder is spelled another way, so only the file's identity tells.
    void aFileIsNeverReplacedByItself_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("refused");
        QTest::newRow("overwrite on") << true << true;
        // With overwrite off the file simply counts as an existing target that is kept, so the
        // message is a plain "Done." and no refusal is listed.
        QTest::newRow("overwrite off") << false << false;
    }
    void aFileIsNeverReplacedByItself()
    {
        QFETCH(bool, overwrite);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString file = nativePath(dir, u"shared/a.txt"_qs);
        QVERIFY(writeFile(file, "precious", kSourceTime));
        // A read-only mode makes a rewrite visible even if the content came out the same.
        QFile::setPermissions(file, kReadOnly);
        const QString message = copyRow(file, nativePath(dir, u"shared/../shared"_qs), overwrite);
        QCOMPARE(readFile(file), QByteArray("precious"));
        QCOMPARE(QFileInfo(file).permissions() & kModeBits, QFileDevice::Permissions(kReadOnly));
        QCOMPARE(message.endsWith(u": the target is the source file itself"_qs), refused);
        QCOMPARE(message == u"Done."_qs, !refused);
    }

    // The closing message ends with the run in numbers, the same however it went.
    void theRunInNumbersSaysWhatBecameOfTheCopiesAndHowLongItTook_data()
    {
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("notMade");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("facts");
        QTest::newRow("a short clean run") << 3 << 0 << 0 << false << qint64(412)
                                           << u"Made: 3. Kept: 0. Not made: 0.\r\nTime taken: 0.4 seconds."_qs;
        QTest::newRow("verified, with failures")
            << 1200 << 5 << 2 << true << qint64(65'400)
            << u"Made: 1,200. Kept: 5. Not made: 2.\r\nVerified: 1,200 copies, each read back from its disk "
               "and found equal to its source.\r\nTime taken: 1 minute 5 seconds."_qs;
        QTest::newRow("one copy, an hour") << 1 << 0 << 0 << true << qint64(3'723'000)
                                           << u"Made: 1. Kept: 0. Not made: 0.\r\nVerified: 1 copy, each read back "
                                              "from its disk and found equal to its source.\r\nTime taken: 1 hour 2 minutes."_qs;
    }
    void theRunInNumbersSaysWhatBecameOfTheCopiesAndHowLongItTook()
    {
        QFETCH(int, made);
        QFETCH(int, kept);
        QFETCH(int, notMade);
        QFETCH(bool, verified);
        QFETCH(qint64, elapsedMs);
        RunRecord record;
        for (int i = 0; i < made; ++i)
            record.tally(RunRecord::Result::Copied, true);
        for (int i = 0; i < kept; ++i)
            record.tally(RunRecord::Result::Kept);
        for (int i = 0; i < notMade; ++i)
            record.tally(RunRecord::Result::NotCopied);
        QTEST(runFacts(record, verified, elapsedMs), "facts");
    }

    void theClosingMessageNamesTheFirstTwentyFailures()
    {
        QCOMPARE(closingMessage(RunRecord(), false), u"Done."_qs);
        QStringList sources;
        QStringList targets;
        for (int i = 1; i <= 25; ++i) {
            sources.append(nativeStyle(u"/s/%1"_qs.arg(i)));
            targets.append(nativeStyle(u"/t/%1"_qs.arg(i)));
        }
        RunRecord record;
        recordFailures(record, sources, targets, QStringList(25, u"the disk is full"_qs));
        const QStringList lines = closingMessage(record, false).split(u"\r\n"_qs);
        QCOMPARE(lines.size(), 3 + 2 + 20 + 1);
        QCOMPARE(lines[0], u"Done, with failures."_qs);
        QCOMPARE(lines[2], u"25 copies were not made:"_qs);
        QCOMPARE(lines[3], u"25 copies into 1 folder: the disk is full"_qs);
        QCOMPARE(lines[4], QString());
        QCOMPARE(lines[5],
                 u"%1 to %2: the disk is full"_qs.arg(nativeStyle(u"/s/1"), nativeStyle(u"/t/1")));
        QCOMPARE(lines[24], u"%1 to %2: the disk is full"_qs.arg(nativeStyle(u"/s/20"),
                                                                 nativeStyle(u"/t/20")));
        QCOMPARE(lines[25], u"... and 5 more"_qs);
    }

    // Each failure is "target|reason"; the message says what copies share, commonest first,
    // in words about the folders where the reason is about them, between the count and the
    // list. Failures that share nothing are listed alone.
    void theMessageSaysOnceWhatCopiesShare_data()
    {
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<QStringList>("summary");
        const QString missing = u"the destination folder does not exist"_qs;
        const QString removed = u"the destination folder was removed during the run"_qs;
        const QString full = u"the disk is full"_qs;
        const QString denied = u"access to the destination folder was denied"_qs;
        QTest::newRow("one folder that does not exist")
            << QStringList{u"/a/1|"_qs + missing, u"/a/2|"_qs + missing}
            << QStringList{u"2 copies into 1 folder that does not exist"_qs};
        // Copies and folders are counted apart: one target in /a and two in /b make 3 copies into
        // 2 folders.
        QTest::newRow("folders removed during the run")
            << QStringList{u"/a/1|"_qs + removed, u"/b/1|"_qs + removed, u"/b/2|"_qs + removed}
            << QStringList{u"3 copies into 2 folders that were removed during the run"_qs};
        // The disk-full failure comes first in the record but occurs once, and the denied one
        // twice, so the summary turns them round. Once one reason is shared, the single one gets
        // its summary line too.
        QTest::newRow("other reasons, commonest first")
            << QStringList{u"/a/1|"_qs + full, u"/b/1|"_qs + denied, u"/c/1|"_qs + denied}
            << QStringList{u"2 copies into 2 folders: "_qs + denied,
                           u"1 copy into 1 folder: "_qs + full};
        // Two failures with two different reasons would only be repeated by a summary, so none is
        // expected.
        QTest::newRow("nothing shared") << QStringList{u"/a/1|"_qs + full, u"/b/1|"_qs + denied}
                                        << QStringList();
    }
    void theMessageSaysOnceWhatCopiesShare()
    {
        QFETCH(QStringList, failures);
        QFETCH(QStringList, summary);
        QStringList targets;
        QStringList reasons;
        QStringList listedLines;
        // Splits at the bar, so neither a target nor a reason in the data may contain one. The
        // expected list lines are built here in record order, which the summary's sorting must not
        // change.
        for (const QString& failure : failures) {
            const QStringList parts = failure.split(u'|');
            targets.append(nativeStyle(parts[0]));
            reasons.append(parts[1]);
            listedLines.append(
                u"%1 to %2: %3"_qs.arg(nativeStyle(u"/s/1"), nativeStyle(parts[0]), parts[1]));
        }
        RunRecord record;
        // The single source stands for every target, which is why each expected line begins with
        // /s/1.
        recordFailures(record, {nativeStyle(u"/s/1")}, targets, reasons);
        const QStringList lines = closingMessage(record, false).split(u"\r\n"_qs);
        QCOMPARE(lines.mid(3, summary.size()), summary);
        const qsizetype listed = summary.isEmpty() ? 3 : 3 + summary.size() + 1;
        if (!summary.isEmpty())
            QCOMPARE(lines[listed - 1], QString());
        QCOMPARE(lines.mid(listed), listedLines);
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header; it has to come after the class.
TRESSALINE_REGISTER_TEST(CopyStepTest)
#include "copy_step_test.moc"
