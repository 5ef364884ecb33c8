/*
 * Adds one picked folder to either list and remembers it as the place where the next pick opens.
 * Both buttons go through addPickedFolder and differ only in the target list and the handler name
 * used in error reports. pickFolderFromLastPlace and rememberFolder share one settings key, so the
 * two must change together.
 */
#include "app/form1.h"

#include "core/error_report.h"
#include "app/list_view.h"
#include "core/path_helpers.h"
#include "core/settings.h"
#include "core/statement_runner.h"
#include "folders/folder_picker.h"

void Form1::PushButton3_Click()
{
    addPickedFolder(ListView2, QStringLiteral("Form1.PushButton3_Click"));
}

void Form1::PushButton12_Click()
{
    addPickedFolder(ListView1, QStringLiteral("Form1.PushButton12_Click"));
}

QString Form1::pickFolderFromLastPlace()
{
    return BrowseForFolder(m_services.dialogs, QStringLiteral("Please select folder:"),
                           Settings::read(QStringLiteral("LastFolderDot"), QString()));
}

// The picker opens where the user last chose a folder with any of the folder commands.
void Form1::rememberFolder(const QString& folder)
{
    Settings::write(QStringLiteral("LastFolderDot"), folder);
}

void Form1::addPickedFolder(ListView* target, const QString& handler)
{
    StatementRunner run(m_services.dialogs, errorContext(handler));
    const QChar separator = PathStyle::native().separator;
    QString chosen;
    run(100, [&] { chosen = pickFolderFromLastPlace(); });
    if (!chosen.isEmpty()) {
        run(104, [&] { setMousePointer(BusyPointer); });
        if (chosen.endsWith(separator))
            run(108, [&] { target->append(CollapseBackslashes(chosen)); });
        else
            run(110, [&] { target->append(CollapseBackslashes(chosen) + separator); });
        // Settings::write throws when the save fails; in a step of its own that is reported, while
        // the folder stays listed and the pointer is still reset.
        run(336, [&] { rememberFolder(chosen); });
        run(112, [&] { setMousePointer(DefaultPointer); });
    }
    run(114, [&] { CorrelateListviewsWrapper(); });
}
