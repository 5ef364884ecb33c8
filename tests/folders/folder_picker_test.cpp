/*
 * Checks that BrowseForFolder hands its prompt and starting folder to the folder dialog and
 * returns the answer unchanged. A ScriptedDialogs object gives the prepared answer and records
 * what was shown.
 */
#include "test_registry.h"

#include "folders/folder_picker.h"
#include "scripted_dialogs.h"

#include <QTest>

class FolderPickerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void returnsTheChoiceAsThePickerGivesIt_data()
    {
        QTest::addColumn<QString>("answer");
        // A cancelled dialog is a null string; QCOMPARE treats null and empty strings as equal, so
        // either would pass.
        QTest::newRow("cancel") << QString();
        QTest::newRow("posix root keeps its separator") << u"/"_qs;
        QTest::newRow("drive root keeps its separator") << u"C:\\"_qs;
        QTest::newRow("folder without separator") << u"/data/reports"_qs;
    }

    void returnsTheChoiceAsThePickerGivesIt()
    {
        QFETCH(QString, answer);
        ScriptedDialogs dialogs;
        dialogs.answerPickFolder(answer);
        QCOMPARE(BrowseForFolder(dialogs, u"Please select folder:"_qs, u"/data"_qs), answer);
        // One dialog exactly, so a cancel must not make it ask again.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].kind, ScriptedDialogs::Kind::PickFolder);
        QCOMPARE(dialogs.shown()[0].text, u"Please select folder:"_qs);
        QCOMPARE(dialogs.shown()[0].defaultAnswer, u"/data"_qs);
    }
};

TRESSALINE_REGISTER_TEST(FolderPickerTest)
#include "folder_picker_test.moc"
