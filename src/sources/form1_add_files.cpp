#include "app/form1.h"

#include "chosen_files.h"

#include "core/error_report.h"
#include "core/file_system.h"
#include "app/list_view.h"
#include "core/statement_runner.h"

namespace {

void ShowTooManyFilesMessage(Dialogs& dialogs)
{
    dialogs.message(QStringLiteral("You've selected too many files to add.\r\r"
                                   "Please try adding via the \"Add All\" button."),
                    QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
}

} // namespace

// Every command that shows the dialog sets all of it first: it keeps nothing between uses.
void Form1::setUpAddFilesDialog(StatementRunner& run, int lineOffset)
{
    run(100 + lineOffset, [&] { CommonDialog1.fileName.clear(); });
    run(102 + lineOffset, [&] { CommonDialog1.flags = AddFilesDialog::kFlags; });
    run(104 + lineOffset, [&] { CommonDialog1.title = AddFilesDialog::kTitle; });
    run(106 + lineOffset, [&] { CommonDialog1.filter = AddFilesDialog::kFilter; });
}

// A chosen file is tested at `testLine`, used at the line after and refused at the one after
// that, as both file-picking commands of the source list number them.
void Form1::useChosenFile(StatementRunner& run, int testLine, const QString& path,
                          const std::function<void()>& use)
{
    bool refused = false;
    run(testLine, [&] { refused = AttributeQueryFails(m_services.fileSystem, path); });
    if (refused)
        run(testLine + 4, [&] { ShowBadNameMessage(m_services.dialogs, path); });
    else
        run(testLine + 2, use);
}

void Form1::PushButton1_Click()
{
    StatementRunner run(m_services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton1_Click")));
    setUpAddFilesDialog(run, 0);
    QString result;
    bool tooManyFiles = false;
    run(108, [&] {
        try {
            result = m_services.dialogs.openFiles(CommonDialog1);
        } catch (const DialogFailure& failure) {
            if (failure.code() != DialogFailure::kBufferTooSmall)
                throw;
            tooManyFiles = true;
        }
    });
    if (tooManyFiles) {
        ShowTooManyFilesMessage(m_services.dialogs);
        return;
    }
    if (result.isEmpty())
        return;
    DialogSelection selection;
    run(112, [&] { selection = ParseSelection(result); });
    const int testLine = selection.severalParts ? 136 : 118;
    for (const QString& path : std::as_const(selection.paths))
        useChosenFile(run, testLine, path, [&] { ListView1->append(path); });
    run(144, [&] { CorrelateListviewsWrapper(); });
}
