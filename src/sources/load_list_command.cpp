/*
 * Appends to ListView1 the entries read from each text file picked in the open dialog, testing
 * every path before it is loaded, then rebuilds the preview once at the end.
 */
#include "../app/form1.h"

#include "chosen_files.h"
#include "list_text_file.h"

#include "../app/error_report.h"
#include "../app/list_view.h"
#include "../app/statement_runner.h"

// A cancelled or failed dialog loads nothing, and the preview is rebuilt all the same.
void Form1::PushButton8_Click()
{
    StatementRunner run(m_services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton8_Click")));
    setUpAddFilesDialog(run);
    QString result;
    run(108, [&] { result = m_services.dialogs.openFiles(CommonDialog1); });
    DialogSelection selection;
    run(110, [&] { selection = ParseSelection(result); });
    // useChosenFile counts on from this number: with a single file the test is 116, the load 118
    // and a refusal 120.
    const int testLine = selection.severalParts ? 134 : 116;
    const auto appendToList = [this](const QStringList& entries) { ListView1->append(entries); };
    for (const QString& path : std::as_const(selection.paths)) {
        useChosenFile(run, testLine, path, [&] {
            LoadListFromTextFile(m_services.fileSystem, m_services.dialogs, path, appendToList);
        });
    }
    run(142, [&] { CorrelateListviewsWrapper(); });
}
