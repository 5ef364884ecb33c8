#include "app/form1.h"

#include "chosen_files.h"
#include "list_text_file.h"

#include "core/error_report.h"
#include "app/list_view.h"
#include "core/statement_runner.h"

// Both lists load text files the same way; the destination command numbers its statements
// two higher, after its opening message. A cancelled or failed dialog loads nothing, and the
// preview is rebuilt all the same.
void Form1::loadListTextFiles(StatementRunner& run, ListView* target, int lineOffset)
{
    setUpAddFilesDialog(run, lineOffset);
    QString result;
    run(108 + lineOffset, [&] { result = m_services.dialogs.openFiles(CommonDialog1); });
    DialogSelection selection;
    run(110 + lineOffset, [&] { selection = ParseSelection(result); });
    const int testLine = (selection.severalParts ? 134 : 116) + lineOffset;
    const auto appendToList = [target](const QStringList& entries) { target->append(entries); };
    for (const QString& path : std::as_const(selection.paths)) {
        useChosenFile(run, testLine, path, [&] {
            LoadListFromTextFile(m_services.fileSystem, m_services.dialogs, path, appendToList);
        });
    }
    run(142 + lineOffset, [&] { CorrelateListviewsWrapper(); });
}

void Form1::PushButton8_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton8_Click")));
    loadListTextFiles(run, ListView1, 0);
}
