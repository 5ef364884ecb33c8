/*
 * Fills the form's two lists for a trial run: the recorded sample files as sources and the Desktop
 * as destination. The button's handler runs its steps through a StatementRunner, in an order that
 * matters, and LoadSampleFiles also asks whether to show the samples' folder.
 */
#include "app/form1.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/failure.h"
#include "core/launcher.h"
#include "app/list_view.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"
#include "missing_folders.h"
#include "sample_record.h"

#include <QStandardPaths>

bool Form1::ListContainsText(const ListView* list, const QString& text)
{
    return list->texts().contains(text);
}

QString Form1::DesktopFolderPath()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        throw Failure(QStringLiteral("The Desktop folder could not be found."));
    // Joining an empty name leaves the separator at the end.
    return joinPath(desktop, QString());
}

void Form1::LoadSampleFiles(ListView* list)
{
    for (const QString& path : recordedSampleFiles([this] { letEventsRun(); })) {
        // The existence test also drops what an absent or foreign record unscrambles into. The
        // list is searched anew for each path, so pressing the button twice adds no second row.
        if (PathExists(m_services.fileSystem, path) && !ListContainsText(list, path))
            list->append(path);
    }
    const auto answer = m_services.dialogs.message(
        QStringLiteral("Would you like this software to open the folder where these sample files are stored "
                       "(so that you can view them before working with them)?"),
        QString(), Dialogs::Icon::None, Dialogs::Buttons::YesNo);
    if (answer == Dialogs::Answer::Yes)
        m_services.launcher.openFolder(joinPath(samplesFolder(m_services.programFolder), QString()));
}

void Form1::PushButton9_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton9_Click")));
    run(100, [&] { LoadSampleFiles(ListView1); });
    // Cleared before the next step adds the Desktop, which is then the only destination.
    run(110, [&] { ListView2->clear(); });
    // The samples are meant to be copied there, so a Desktop the platform names but nobody
    // made yet is made now.
    run(112, [&] {
        const QString desktop = DesktopFolderPath();
        CreateMissingFolders(m_services.fileSystem, desktop);
        ListView2->append(desktop);
    });
    run(114, [&] { CorrelateListviewsWrapper(); });
}
