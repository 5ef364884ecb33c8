#include "test_files.h"
#include "test_registry.h"

#include "copy/window/copy_report.h"
#include "copy/window/copy_report_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QList<FailedCopy> intoMissingFolders(int sources)
{
    QList<FailedCopy> failures;
    for (int i = 0; i < sources; ++i) {
        for (const QString& folder : {u"/gone/a"_qs, u"/gone/b"_qs}) {
            const QString name = u"f%1.txt"_qs.arg(i);
            failures.append({u"/src/"_qs + name, folder + u'/' + name,
                             u"the destination folder does not exist"_qs});
        }
    }
    return failures;
}

} // namespace

class CopyReportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failuresAreGroupedByCauseCommonestFirst()
    {
        QList<FailedCopy> failures = intoMissingFolders(150);
        failures.insert(7, {u"/src/x"_qs, u"/full/x"_qs, u"the disk is full"_qs});
        const QList<FailureCause> causes = causesOf(failures);
        QCOMPARE(causes.size(), 2);
        QCOMPARE(causeLine(causes[0]),
                 u"300 copies into 2 folders: the destination folder does not exist"_qs);
        QCOMPARE(causeLine(causes[1]), u"1 copy into 1 folder: the disk is full"_qs);
    }

    // The dialog keeps the message as it is, says the causes once, and shows and saves every
    // failure, not only the ones the message names.
    void theDialogShowsAndSavesEveryFailure()
    {
        const QList<FailedCopy> failures = intoMissingFolders(150);
        const QString message = u"Done.\r\n\r\n300 copies were not made:\r\n... and 280 more"_qs;
        QTemporaryDir folder;
        QString offered;
        QString answer = folder.filePath(u"report.txt"_qs);
        CopyReportDialog dialog(u"Tressaline"_qs, message, failures, [&](const QString& name) {
            offered = name;
            return answer;
        });
        QVERIFY(dialog.causes()->text().contains(u"300 copies into 2 folders"_qs));
        QVERIFY(dialog.details()->isHidden());
        dialog.detailsButton()->click();
        QVERIFY(!dialog.details()->isHidden());
        QCOMPARE(dialog.detailsButton()->text(), u"Hide &Details"_qs);
        const QStringList shown = dialog.details()->toPlainText().split(u'\n');
        QCOMPARE(shown.size(), 300);
        QCOMPARE(shown.last(),
                 u"/src/f149.txt to /gone/b/f149.txt: the destination folder does not exist"_qs);

        dialog.saveButton()->click();
        QVERIFY(offered.endsWith(u".txt"_qs));
        const QString saved = QString::fromUtf8(readFile(answer));
        QCOMPARE(saved, reportText(message, failures));
        QVERIFY(saved.startsWith(u"Done.\n\n300 copies were not made:\n"_qs));
        QVERIFY(saved.contains(
            u"\n/src/f0.txt to /gone/a/f0.txt: the destination folder does not exist\n"_qs));
        QVERIFY(dialog.status()->text().contains(answer));

        // A place that cannot be written says so, and Cancel writes nothing.
        answer = folder.filePath(u"no such folder/report.txt"_qs);
        dialog.saveButton()->click();
        QVERIFY(dialog.status()->text().startsWith(u"The report could not be saved"_qs));
        answer.clear();
        dialog.saveButton()->click();
        QVERIFY(dialog.status()->text().startsWith(u"The report could not be saved"_qs));
    }
};

TRESSALINE_REGISTER_TEST(CopyReportTest)
#include "copy_report_test.moc"
