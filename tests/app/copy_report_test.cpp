#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"

#include "copy/run_record.h"
#include "copy/window/closing_message.h"
#include "copy/window/copy_report.h"
#include "copy/window/copy_report_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A run's end as the window reports it: the closing message and every copy not made.
struct RunEnd
{
    QString message;
    QList<FailedCopy> failures;
};

// 150 files into two folders that do not exist, and one more to a full disk.
RunEnd intoMissingFoldersAndAFullDisk()
{
    RunRecord record;
    RunEnd end;
    const auto fail = [&](const QString& source, const QString& target, const QString& reason) {
        record.add(end.failures.size(), {0, source, target, RunRecord::Result::NotCopied, reason, {}});
        end.failures.append({source, target, reason});
    };
    for (int i = 0; i < 150; ++i) {
        const QString name = u"f%1.txt"_qs.arg(i);
        for (const QString& folder : {u"/gone/a/"_qs, u"/gone/b/"_qs})
            fail(nativeStyle(u"/src/"_qs + name), nativeStyle(folder + name),
                 u"the destination folder does not exist"_qs);
        if (i == 3)
            fail(nativeStyle(u"/src/x"), nativeStyle(u"/full/x"), u"the disk is full"_qs);
    }
    end.message = closingMessage(record, false);
    return end;
}

// The line that names the copy of `name` into `folder` (written the POSIX way).
QString notMadeLine(const QString& name, const QString& folder)
{
    return u"%1 to %2: the destination folder does not exist"_qs.arg(nativeStyle(u"/src/"_qs + name),
                                                                     nativeStyle(folder + u'/' + name));
}

// The texts of every label the dialog shows.
QString shownText(const QDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isHidden())
            texts.append(label->text());
    }
    return texts.join(u'\n');
}

} // namespace

class CopyReportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The message says once, before its list, what the failures share, the commonest cause
    // first; the dialog shows it once, and shows and saves every failure, not only the ones
    // the message names.
    void theDialogSaysTheCausesOnceAndShowsAndSavesEveryFailure()
    {
        const RunEnd end = intoMissingFoldersAndAFullDisk();
        QTemporaryDir folder;
        QString offered;
        QString answer = folder.filePath(u"report.txt"_qs);
        CopyReportDialog dialog(u"Tressaline"_qs, {end.message, QString(), end.failures}, [&](const QString& name) {
            offered = name;
            return answer;
        });
        const QStringList lines = dialog.messageLabel()->text().split(u'\n');
        QCOMPARE(lines.mid(0, 7),
                 (QStringList{u"Done, with failures."_qs, QString(), u"301 copies were not made:"_qs,
                              u"300 copies into 2 folders that do not exist"_qs,
                              u"1 copy into 1 folder: the disk is full"_qs, QString(),
                              notMadeLine(u"f0.txt"_qs, u"/gone/a"_qs)}));
        QCOMPARE(lines.last(), u"... and 281 more"_qs);
        QCOMPARE(shownText(dialog).count(u"copies into"_qs), 1);
        QCOMPARE(shownText(dialog).count(u"copy into"_qs), 1);

        QVERIFY(dialog.details()->isHidden());
        dialog.detailsButton()->click();
        QVERIFY(!dialog.details()->isHidden());
        QCOMPARE(dialog.detailsButton()->text(), u"Hide &Details"_qs);
        const QStringList shown = dialog.details()->toPlainText().split(u'\n');
        QCOMPARE(shown.size(), 301);
        QCOMPARE(shown.last(), notMadeLine(u"f149.txt"_qs, u"/gone/b"_qs));

        dialog.saveButton()->click();
        QVERIFY(offered.endsWith(u".txt"_qs));
        const QString saved = QString::fromUtf8(readFile(answer));
        QCOMPARE(saved, reportText(end.message, end.failures));
        QVERIFY(saved.startsWith(u"Done, with failures.\n\n301 copies were not made:\n"
                                 "300 copies into 2 folders that do not exist\n"_qs));
        QVERIFY(saved.contains(u"\nEvery copy not made:\n"_qs + notMadeLine(u"f0.txt"_qs, u"/gone/a"_qs)
                               + u'\n'));
        QCOMPARE(saved.count(u'\n'), lines.size() + 2 + 301);
        QVERIFY(dialog.status()->text().contains(answer));

        // A place that cannot be written says so, and Cancel writes nothing.
        answer = folder.filePath(u"no such folder/report.txt"_qs);
        dialog.saveButton()->click();
        QVERIFY(dialog.status()->text().startsWith(u"The report could not be saved"_qs));
        answer.clear();
        dialog.saveButton()->click();
        QVERIFY(dialog.status()->text().startsWith(u"The report could not be saved"_qs));
    }

    // A clean run's box is titled as every box of the program is, says the run in numbers
    // below its message, scrolls rather than running off the screen, and offers nothing more.
    void aCleanRunsBoxShowsTheRunInNumbersAndNothingToSave()
    {
        const RunReport report{u"Done."_qs, u"Made: 3. Kept: 0. Not made: 0.\r\nTime taken: 0.4 seconds."_qs, {}};
        CopyReportDialog dialog(u"Tressaline"_qs, report, [](const QString&) { return QString(); });
        QCOMPARE(dialog.windowTitle(), u"Tressaline"_qs);
        QCOMPARE(dialog.messageLabel()->text(),
                 u"Done.\n\nMade: 3. Kept: 0. Not made: 0.\nTime taken: 0.4 seconds."_qs);
        QVERIFY(dialog.messageLabel()->parentWidget()->parentWidget()->inherits("QScrollArea"));
        QVERIFY(dialog.detailsButton()->isHidden() && dialog.saveButton()->isHidden());
    }
};

TRESSALINE_REGISTER_TEST(CopyReportTest)
#include "copy_report_test.moc"
