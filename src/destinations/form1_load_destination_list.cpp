/*
 * Shows a message about the expected file, then passes its own runner to loadListTextFiles, so
 * that steps run there report under this button's name.
 */
#include "app/form1.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/statement_runner.h"

void Form1::PushButton10_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton10_Click")));
    run(100, [&] {
        m_services.dialogs.message(QStringLiteral("Load a list of destination folders from a text file."), QString(),
                                   Dialogs::Icon::None, Dialogs::Buttons::Ok);
    });
    loadListTextFiles(run, ListView2, 2);
}
