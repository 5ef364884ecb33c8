/*
 * Carries out the sample files command on the two lists it was given: existing recorded files go
 * into the sources, the Desktop replaces the destinations, and the preview is rebuilt from the
 * outcome. The context and the lists are held by reference, so they must outlive the controller.
 * Events run while the record is unscrambled, so other handlers may be called before the first
 * path is added.
 */
#include "sample_files_controller.h"

#include "samples/missing_folders.h"
#include "samples/sample_record.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/failure.h"
#include "core/file_system.h"
#include "core/launcher.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"
#include "widgets/command_context.h"
#include "widgets/list_view.h"

#include <QStandardPaths>

bool SampleFilesController::ListContainsText(const ListView& list, const QString& text)
{
    return list.texts().contains(text);
}

QString SampleFilesController::DesktopFolderPath()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty())
        throw Failure(QStringLiteral("The Desktop folder could not be found."));
    // The empty second part is there for the closing separator.
    return joinPath(desktop, QString());
}

void SampleFilesController::LoadSampleFiles(ListView& list)
{
    Services& services = m_context.services;
    for (const QString& path : recordedSampleFiles([this] { m_context.events.letEventsRun(); })) {
        // Paths are checked one by one against the list as it stands, so rows already there are
        // kept and a path recorded twice is added once.
        if (PathExists(services.fileSystem, path) && !ListContainsText(list, path))
            list.append(path);
    }
    const auto answer = services.dialogs.message(
        QStringLiteral("Would you like this software to open the folder where these sample files are stored "
                       "(so that you can view them before working with them)?"),
        QString(), Dialogs::Icon::None, Dialogs::Buttons::YesNo);
    // Any answer but Yes, a closed dialog included, leaves the folder unopened; the files stay in
    // the list either way.
    if (answer == Dialogs::Answer::Yes)
        services.launcher.openFolder(joinPath(samplesFolder(services.programFolder), QString()));
}

void SampleFilesController::loadSampleFiles()
{
    Services& services = m_context.services;
    StatementRunner run(services.dialogs, errorContext(QStringLiteral("Form1.PushButton9_Click")));
    run(100, [&] { LoadSampleFiles(m_sources); });
    run(110, [&] { m_destinations.clear(); });
    // The samples are meant to be copied there, so a Desktop the platform names but nobody
    // made yet is made now.
    run(112, [&] {
        const QString desktop = DesktopFolderPath();
        CreateMissingFolders(services.fileSystem, desktop);
        m_destinations.append(desktop);
    });
    // Comes last, once both lists have their new rows.
    run(114, [&] { m_context.rebuildPreview(); });
}
