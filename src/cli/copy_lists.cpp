#include "copy_lists.h"

#include "copy_list_file.h"
#include "error_lines.h"

#include "core/path_info.h"
#include "core/path_helpers.h"

namespace {

// Reads one list's items in order; false, once the problem is told, when one cannot be read.
bool readList(const QList<ListItem>& items, bool nullSeparated, const QString& workingFolder,
              QStringList& list)
{
    for (const ListItem& item : items) {
        if (item.kind == ListItem::Kind::Path)
            list.append(fullPathFrom(workingFolder, item.text));
        else if (!readCopyListFile(withNativeSeparators(item.text), nullSeparated, list))
            return false;
    }
    return true;
}

// Used only for a list that came out empty. A path item always adds an entry, so the items named
// here are all list files.
QString listFilesOf(const QList<ListItem>& items)
{
    QStringList files;
    for (const ListItem& item : items)
        files.append(withNativeSeparators(item.text));
    return files.join(QStringLiteral(", "));
}

// A file where a folder should be would fail every row that copies into it.
QString destinationThatIsAFile(const PathInfo& fs, const QStringList& destinations)
{
    for (const QString& destination : destinations) {
        // Tested without its closing separator, but returned as it stands in the list, so the
        // message shows it in that form.
        const QString folder = destination.endsWith(PathStyle::native().separator)
                                   ? withoutLastSeparator(destination)
                                   : destination;
        // A destination that does not exist, or is not a full path, is let through here.
        if (isFullPath(folder) && PathExists(fs, folder) && !IsFolder(fs, folder))
            return destination;
    }
    return {};
}

} // namespace

std::optional<CopyLists> readCopyLists(const PathInfo& fs, const CopyArguments& arguments,
                                       const QString& workingFolder)
{
    CopyLists lists;
    if (!readList(arguments.sources, arguments.nullSeparated, workingFolder, lists.sources) ||
        !readList(arguments.destinations, arguments.nullSeparated, workingFolder,
                  lists.destinations))
        return std::nullopt;
    // With --recursive a folder, written with its last separator or without, is a tree.
    if (arguments.recursive) {
        for (QString& source : lists.sources) {
            if (!isTreeSource(source) && IsFolder(fs, source))
                source = treeSource(source);
        }
    }
    QString problem;
    if (lists.sources.isEmpty()) {
        problem = QStringLiteral("nothing to copy: the source list %1 has no entries")
                      .arg(listFilesOf(arguments.sources));
    } else if (lists.destinations.isEmpty()) {
        problem = QStringLiteral("nothing to copy: the destination list %1 has no entries")
                      .arg(listFilesOf(arguments.destinations));
    } else if (const QString file = destinationThatIsAFile(fs, lists.destinations);
               !file.isEmpty()) {
        problem = file + QStringLiteral(": the destination is a file, not a folder");
    }
    if (problem.isEmpty())
        return lists;
    writeErrorLine(problem);
    return std::nullopt;
}
