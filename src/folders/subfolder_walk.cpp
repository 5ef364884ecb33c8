#include "subfolder_walk.h"

#include "link_cycle_guard.h"

#include "core/error_report.h"
#include "core/folder_reading.h"
#include "core/path_info.h"
#include "core/statement_runner.h"

#include <cerrno>
#include <optional>
#include <system_error>

namespace {

constexpr quint32 kHiddenSystemFolder = 22;
constexpr quint32 kHiddenSystemReparseFolder = 1046;

// Listing errors that mean the folder is not there to be walked: access refused (70) and
// path not found (76).
bool dropsFolder(int error)
{
    return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR;
}

bool isRootFolder(const QString& folder, PathStyle style)
{
    qsizetype end = folder.size();
    while (end > 0 && folder[end - 1] == style.separator)
        --end;
    if (end == 0)
        return !folder.isEmpty();
    return style.separator == u'\\' && end == 2 && folder[1] == u':';
}

// The folder as written without its trailing separators (a root keeps one): with them, the
// attribute query would look through a link and never see it.
QString withoutTrailingSeparator(const QString& folder, PathStyle style)
{
    qsizetype end = folder.size();
    while (end > 1 && folder[end - 1] == style.separator &&
           !(style.separator == u'\\' && end == 3 && folder[1] == u':'))
        --end;
    return folder.left(end);
}

// One walk: the caller's list and the folders found level by level below it. Each level is
// found from the one above, and the levels join the caller's list at the end, in order. A
// found folder is asked about twice in all: when its level is listed, and when it joins the
// list (one that went meanwhile must bring nothing); asking again at every level above it,
// as one nested call per level would, made a deep tree cost the square of its depth. The
// reader reaches each folder from its parent, for the same reason.
class Walk
{
public:
    Walk(const FolderReading& fs, Dialogs& dialogs, const std::function<void()>& letEventsRun,
         PathStyle style, FilesSeen* filesSeen)
        : m_reader(fs.walkReader()), m_letEventsRun(letEventsRun), m_style(style),
          m_dialogs(dialogs), m_filesSeen(filesSeen),
          m_context(errorContext(QStringLiteral("AddFolder.GetSubDirectories2016"),
                                 QStringLiteral("DorvantTitle2021/08/31"))),
          m_run(dialogs, m_context), m_cycles(*m_reader, style)
    {
    }

    void walk(QStringList& folders, bool recurse)
    {
        QList<QStringList> levels;
        QStringList found;
        listEach(folders, found);
        while (!found.isEmpty()) {
            levels.append(std::move(found));
            found = QStringList();
            if (!recurse)
                break;
            listEach(levels.last(), found);
        }
        // Pass 2: the found folders that are still folders to walk join the list.
        for (const QStringList& level : std::as_const(levels)) {
            for (const QString& folder : level) {
                m_run(152, [&] {
                    const auto attributes = folderAttributes(folder);
                    if (!attributes || !withinLimit(folder))
                        return;
                    m_letEventsRun();
                    if (passesListingTest(folder, *attributes))
                        folders.append(folder);
                });
            }
        }
    }

private:
    // The sub-folders' names; a caller that lists the folders' files afterwards gets them
    // from the same read, which halves what a large tree costs.
    QStringList readSubFolders(const QString& folder)
    {
        if (!m_filesSeen)
            return m_reader->subFolders(folder, nullptr);
        FolderFiles files;
        QStringList names = m_reader->subFolders(folder, &files);
        m_filesSeen->insert(folder, std::move(files));
        return names;
    }

    // The folder's attribute value; none when it is no folder (or not there).
    std::optional<quint32> folderAttributes(const QString& folder)
    {
        const auto attributes = m_reader->attributes(withoutTrailingSeparator(folder, m_style));
        if (!attributes || !(*attributes & FileAttribute::Directory))
            return std::nullopt;
        return attributes;
    }

    // The platform cannot even query a path past its limit, so it is no folder.
    bool withinLimit(const QString& folder) const { return folder.size() < m_style.pathLimit; }

    // Hidden + system folders are the system's own; a link back up would be walked forever.
    bool passesListingTest(const QString& folder, quint32 attributes)
    {
        if (isRootFolder(folder, m_style))
            return true;
        if (attributes == kHiddenSystemFolder || attributes == kHiddenSystemReparseFolder)
            return false;
        return !(attributes & FileAttribute::ReparsePoint) || !m_cycles.leadsBackUp(folder);
    }

    bool usableName(const QString& name) const
    {
        return name.size() < m_style.pathLimit && !HasBadCharacters(name, m_style) && name != u"." &&
               name != u"..";
    }

    // Pass 1: the sub-folders one level below each item, in list order.
    void listEach(QStringList& folders, QStringList& found)
    {
        bool listingBegun = false;
        const QStringList items = folders;
        for (const QString& folder : items) {
            int line = 108;
            try {
                listOne(folder, found, listingBegun, line);
            } catch (const std::system_error& failure) {
                if (!listingBegun)
                    ShowErrorReport(m_dialogs, m_context, line, describeFailure(failure));
                else if (dropsFolder(failure.code().value()))
                    folders.removeOne(folder);
            } catch (const std::exception& failure) {
                // Other listing failures end the listing of this folder without a report.
                if (!listingBegun)
                    ShowErrorReport(m_dialogs, m_context, line, describeFailure(failure));
            }
        }
    }

    void listOne(const QString& folder, QStringList& found, bool& listingBegun, int& line)
    {
        const auto attributes = folderAttributes(folder);
        if (!attributes)
            return;
        line = 110;
        if (!withinLimit(folder))
            return;
        line = 114;
        m_letEventsRun();
        line = 116;
        if (!passesListingTest(folder, *attributes))
            return;
        line = 118;
        listingBegun = true;
        for (const QString& name : readSubFolders(folder)) {
            m_letEventsRun();
            if (usableName(name))
                found.append(folder + name + m_style.separator);
        }
    }

    std::unique_ptr<WalkReader> m_reader;
    const std::function<void()>& m_letEventsRun;
    PathStyle m_style;
    Dialogs& m_dialogs;
    FilesSeen* m_filesSeen;
    QString m_context;
    StatementRunner m_run;
    LinkCycleGuard m_cycles;
};

} // namespace

void GetSubDirectories2016(QStringList& folders, bool recurse, const FolderReading& fs, Dialogs& dialogs,
                           const std::function<void()>& letEventsRun, PathStyle style,
                           FilesSeen* filesSeen)
{
    Walk(fs, dialogs, letEventsRun, style, filesSeen).walk(folders, recurse);
}

const FolderFiles* seenFilesOf(const FilesSeen& filesSeen, const QString& folder)
{
    const auto found = filesSeen.constFind(folder);
    return found == filesSeen.cend() ? nullptr : &*found;
}
