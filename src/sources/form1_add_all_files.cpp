#include "app/form1.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "app/list_view.h"
#include "core/settings.h"
#include "core/statement_runner.h"
#include "folders/file_listing.h"
#include "folders/folder_picker.h"
#include "folders/subfolder_walk.h"

namespace {

const QString kMaskPrompt =
    QStringLiteral("Enter file extension to load:\r\r"
                   "(* for all files, txt for all txt files, doc for all doc "
                   "files, etc.)");

} // namespace

// "Add All Files In Folder": every file of a picked folder tree whose name matches the typed
// mask. The tree is walked first, then listed folder by folder.
void Form1::PushButton4_Click()
{
    StatementRunner run(m_services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton4_Click")));
    const PathStyle style = PathStyle::native();
    [&] {
        QString mask;
        run(100, [&] {
            mask =
                m_services.dialogs.input(kMaskPrompt, {}, Settings::read(u"Extension"_qs, u"*"_qs));
        });
        if (mask.isEmpty()) // 102: Cancel or an empty answer keeps the stored mask
            return;
        run(104, [&] { Settings::write(u"Extension"_qs, mask); });
        QString picked;
        run(106, [&] {
            picked = BrowseForFolder(m_services.dialogs, u"Please select folder:"_qs,
                                     Settings::read(u"LastFolder"_qs, QString()));
        });
        if (picked.isEmpty()) // 108
            return;
        QString chosen;
        run(333, [&] { chosen = picked; });
        run(334, [&] { Settings::write(u"LastFolder"_qs, chosen); });
        run(110, [&] { setMousePointer(BusyPointer); });
        QStringList folders;
        run(112, [&] { folders = QStringList{chosen + style.separator}; });
        // The walk keeps what it read of each folder, so the listing below reads no folder
        // a second time.
        FilesSeen filesSeen;
        run(114, [&] {
            GetSubDirectories2016(
                folders, true, m_services.fileSystem, m_services.dialogs,
                [this] { letEventsRun(); }, style, &filesSeen);
        });
        // Nothing lets events run while the folders are listed, so the entries can go into
        // the list in one step: a list view takes one insertion of 100,000 rows far faster
        // than thousands of small ones.
        QStringList entries;
        for (const QString& item : std::as_const(folders)) {
            QString folder;
            run(118, [&] { folder = item.chopped(1); });
            run(120, [&] {
                entries += AddableFilesInFolder(m_services.fileSystem, folder, u"*."_qs + mask,
                                                style, seenFilesOf(filesSeen, item));
            });
        }
        run(128, [&] { ListView1->append(entries); });
        run(132, [&] { setMousePointer(DefaultPointer); });
    }();
    run(134, [&] { CorrelateListviewsWrapper(); });
}
