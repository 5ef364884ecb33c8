#include "copy_window.h"
#include "fake_file_system.h"
#include "scripted_dialogs.h"
#include "test_files.h"
#include "test_registry.h"

#include "platform/native_file_system.h"
#include "core/statement_runner.h"
#include "copy/copy_file_step.h"
#include "copy/copy_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr FileStepLines kLines{170, 160, 174};
const QDateTime kSourceTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
const QDateTime kTargetTime(QDate(2011, 12, 13), QTime(14, 15, 16), Qt::UTC);
constexpr auto kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Owner, group and others; the "user" bits depend on who runs the test.
constexpr QFileDevice::Permissions::Int kModeBits = 0x7077;

// One file copied the way the copy run copies a file row.
struct Step
{
    NativeFileSystem fs;
    ScriptedDialogs dialogs;
    CopySession session{fs, dialogs, testCopyWindow()};
    StatementRunner run{dialogs, QStringLiteral("in test ")};

    void copy(const QString& source, const QString& target, bool overwrite)
    {
        CopyFileStep(session, run, source, targetAt(target), replacing(overwrite), kLines);
        session.finish();
    }
};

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
        Step step;
        step.copy(source, target, overwrite);
        QTEST(readFile(target), "content");
        const QFileInfo copy(target);
        QCOMPARE(copy.lastModified().toUTC(), sourceTimeAndMode ? kSourceTime : kTargetTime);
        QCOMPARE(copy.permissions() & kModeBits, sourceTimeAndMode
                                                     ? QFileInfo(source).permissions() & kModeBits
                                                     : QFileDevice::Permissions(kReadOnly));
        QCOMPARE(hiddenNames(nativePath(dir, u"dst"_qs)), QStringList());
        QCOMPARE(step.session.failures().count(), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty())
            QVERIFY(step.session.failures().closingMessage().endsWith(failure));
    }

    void aMissingDestinationFolderIsListedAndNotCreated()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(nativePath(dir, u"a.txt"_qs), "a"));
        Step step;
        step.copy(nativePath(dir, u"a.txt"_qs), nativePath(dir, u"gone/a.txt"_qs), true);
        QVERIFY(!QFileInfo::exists(nativePath(dir, u"gone"_qs)));
        QCOMPARE(
            step.session.failures().closingMessage(),
            u"Done.\r\n\r\n1 copy was not made:\r\n%1 to %2: the destination folder does not exist"_qs
                .arg(nativePath(dir, u"a.txt"_qs), nativePath(dir, u"gone/a.txt"_qs)));
    }

    void aFileIsNeverReplacedByItself_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("failures");
        QTest::newRow("overwrite on") << true << 1;
        QTest::newRow("overwrite off") << false << 0;
    }
    void aFileIsNeverReplacedByItself()
    {
        QFETCH(bool, overwrite);
        QTemporaryDir dir;
        const QString file = nativePath(dir, u"shared/a.txt"_qs);
        QVERIFY(writeFile(file, "precious", kSourceTime));
        QFile::setPermissions(file, kReadOnly);
        Step step;
        step.copy(file, nativePath(dir, u"shared//a.txt"_qs), overwrite);
        QCOMPARE(readFile(file), QByteArray("precious"));
        QCOMPARE(QFileInfo(file).permissions() & kModeBits, QFileDevice::Permissions(kReadOnly));
        QTEST(int(step.session.failures().count()), "failures");
        if (overwrite)
            QVERIFY(step.session.failures().closingMessage().endsWith(
                u": the target is the source file itself"_qs));
    }

    void theClosingMessageNamesTheFirstTwentyFailures()
    {
        CopyFailures failures;
        QCOMPARE(failures.closingMessage(), u"Done."_qs);
        for (int i = 1; i <= 25; ++i)
            failures.add(nativeStyle(u"/s/%1"_qs.arg(i)), nativeStyle(u"/t/%1"_qs.arg(i)), u"the disk is full"_qs);
        const QStringList lines = failures.closingMessage().split(u"\r\n"_qs);
        QCOMPARE(lines.size(), 3 + 2 + 20 + 1);
        QCOMPARE(lines[0], u"Done."_qs);
        QCOMPARE(lines[2], u"25 copies were not made:"_qs);
        QCOMPARE(lines[3], u"25 copies into 1 folder: the disk is full"_qs);
        QCOMPARE(lines[4], QString());
        QCOMPARE(lines[5], u"%1 to %2: the disk is full"_qs.arg(nativeStyle(u"/s/1"), nativeStyle(u"/t/1")));
        QCOMPARE(lines[24], u"%1 to %2: the disk is full"_qs.arg(nativeStyle(u"/s/20"), nativeStyle(u"/t/20")));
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
        QTest::newRow("folders removed during the run")
            << QStringList{u"/a/1|"_qs + removed, u"/b/1|"_qs + removed, u"/b/2|"_qs + removed}
            << QStringList{u"3 copies into 2 folders that were removed during the run"_qs};
        QTest::newRow("other reasons, commonest first")
            << QStringList{u"/a/1|"_qs + full, u"/b/1|"_qs + denied, u"/c/1|"_qs + denied}
            << QStringList{u"2 copies into 2 folders: "_qs + denied, u"1 copy into 1 folder: "_qs + full};
        QTest::newRow("nothing shared") << QStringList{u"/a/1|"_qs + full, u"/b/1|"_qs + denied}
                                        << QStringList();
    }
    void theMessageSaysOnceWhatCopiesShare()
    {
        QFETCH(QStringList, failures);
        QFETCH(QStringList, summary);
        CopyFailures record;
        QStringList listedLines;
        for (const QString& failure : failures) {
            const QStringList parts = failure.split(u'|');
            record.add(nativeStyle(u"/s/1"), nativeStyle(parts[0]), parts[1]);
            listedLines.append(u"%1 to %2: %3"_qs.arg(nativeStyle(u"/s/1"), nativeStyle(parts[0]), parts[1]));
        }
        const QStringList lines = record.closingMessage().split(u"\r\n"_qs);
        QCOMPARE(lines.mid(3, summary.size()), summary);
        const qsizetype listed = summary.isEmpty() ? 3 : 3 + summary.size() + 1;
        if (!summary.isEmpty())
            QCOMPARE(lines[listed - 1], QString());
        QCOMPARE(lines.mid(listed), listedLines);
    }
};

TRESSALINE_REGISTER_TEST(CopyStepTest)
#include "copy_step_test.moc"
