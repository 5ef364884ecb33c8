/*
 * Checks how a failing statement becomes a report on the screen. The text joins the failure's
 * description, a context naming title and procedure, and a line number; ShowErrorReport puts it in
 * a warning box. A StatementRunner catches what a statement throws, shows that report and returns
 * false, so the caller can go on to the next statement. ScriptedDialogs takes the place of the
 * screen and keeps the boxes shown.
 */
#include "scripted_dialogs.h"
#include "test_registry.h"

#include "core/error_report.h"
#include "core/failure.h"
#include "core/statement_runner.h"
#include "build_options.h"

#include <QTest>

#include <cerrno>
#include <system_error>

namespace {

// Ends in a space because the line number's text is joined straight on to it.
const QString kContext = u"in Plenwick2021/08/31.Form1.Form_Load "_qs;

// A procedure without a report of its own: its failure reaches the caller's runner.
void calleeWithoutReport()
{
    throw std::system_error(ENOENT, std::generic_category());
}

} // namespace

class ErrorReportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reportTextIsBuiltInOrder()
    {
        QCOMPARE(errorContext(u"Form1.Form_Load"_qs), kContext);
        // The title is the second argument but comes first in the text; left out, as above, a
        // default title is used.
        QCOMPARE(errorContext(u"AddFolder.GetSubDirectories2016"_qs, u"DorvantTitle2021/08/31"_qs),
                 u"in DorvantTitle2021/08/31.AddFolder.GetSubDirectories2016 "_qs);
        QCOMPARE(errorReportText(kContext, 126, u"D"_qs),
                 u"D\r\nin Plenwick2021/08/31.Form1.Form_Load at line 126\r\rPlease email screenshot of this message to "_qs
                     + QStringLiteral(TRESSALINE_SUPPORT_ADDRESS));
    }

    void reportIsAWarningBoxWithItsOwnTitle()
    {
        ScriptedDialogs dialogs;
        dialogs.setApplicationTitle(u"Tressaline"_qs);
        dialogs.answerMessage();
        ShowErrorReport(dialogs, kContext, 100, u"D"_qs);
        const auto& box = dialogs.shown().at(0);
        QCOMPARE(box.title, u"Application Error"_qs);
        QCOMPARE(box.icon, Dialogs::Icon::Warning);
        QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
    }

    void eachFailingStatementIsReportedAndTheProcedureGoesOn()
    {
        ScriptedDialogs dialogs;
        // One answer is queued for each of the three statements that fail: 100, 102 and 106.
        dialogs.answerMessage();
        dialogs.answerMessage();
        dialogs.answerMessage();
        StatementRunner run(dialogs, kContext);
        QStringList done;
        QVERIFY(!run(100, [] { throw Failure(u"first"_qs); }));
        QVERIFY(!run(102, [] { throw std::system_error(EACCES, std::generic_category()); }));
        QVERIFY(run(104, [&] { done << u"104"_qs; }));
        QVERIFY(!run(106, [] { calleeWithoutReport(); }));
        QVERIFY(run(108, [&] { done << u"108"_qs; }));
        QCOMPARE(done, (QStringList{u"104"_qs, u"108"_qs}));
        const QStringList texts = dialogs.messageTexts();
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts[0].startsWith(u"first\r\n"_qs + kContext + u"at line 100\r\r"_qs));
        QVERIFY(texts[1].startsWith(u"Permission denied\r\n"_qs + kContext + u"at line 102\r\r"_qs));
        QVERIFY(texts[2].startsWith(u"No such file or directory\r\n"_qs + kContext + u"at line 106\r\r"_qs));
        QVERIFY(dialogs.scriptUsed());
    }
};

TRESSALINE_REGISTER_TEST(ErrorReportTest)
#include "error_report_test.moc"
