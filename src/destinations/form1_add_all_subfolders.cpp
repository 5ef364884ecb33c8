/*
 * Adds a picked folder and the tree below it to the destination list. Each step runs under its own
 * number, so a failed one is reported and the later ones still run. CorrelateListviewsWrapper is
 * called after Cancel too.
 */
#include "app/form1.h"

#include "core/error_report.h"
#include "app/list_view.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"
#include "folders/subfolder_walk.h"

void Form1::PushButton5_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton5_Click")));
    const QChar separator = PathStyle::native().separator;
    QString chosen;
    run(100, [&] { chosen = pickFolderFromLastPlace(); });
    if (!chosen.isEmpty()) {
        run(104, [&] { setMousePointer(BusyPointer); });
        // The walk appends sub-folder names straight to an entry, so the entry must end in a
        // separator: "C:\A" goes in as "C:\A\" and gives "C:\A\B\".
        QStringList folders;
        if (chosen.endsWith(separator)) {
            run(108, [&] { folders.append(chosen); });
            run(110, [&] { ListView2->append(CollapseBackslashes(chosen)); });
        } else {
            run(112, [&] { folders.append(chosen + separator); });
            run(114, [&] { ListView2->append(CollapseBackslashes(chosen) + separator); });
        }
        run(336, [&] { rememberFolder(chosen); });
        run(116, [&] {
            GetSubDirectories2016(folders, true, m_services.fileSystem, m_services.dialogs, [this] { letEventsRun(); });
        });
        // The chosen folder leads the walk's list and is already listed.
        run(118, [&] { ListView2->append(folders.mid(1)); });
        run(126, [&] { setMousePointer(DefaultPointer); });
    }
    run(128, [&] { CorrelateListviewsWrapper(); });
}
