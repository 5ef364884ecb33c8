/*
 * Derives the simpler listings from the virtual readFolder: filesIn lets its exception through,
 * while filesOf turns a std::exception into an empty result, which listFiles passes on.
 */
#include "folder_reading.h"

#include "wildcard_match.h"

#include <exception>

QStringList FolderReading::filesIn(const QString& folder) const
{
    FolderFiles files;
    readFolder(folder, &files);
    QStringList names;
    files.forEach([&](QStringView name, bool, bool) { names.append(name.toString()); });
    return names;
}

FolderFiles FolderReading::filesOf(const QString& folder) const
{
    FolderFiles files;
    try {
        readFolder(folder, &files);
    } catch (const std::exception&) {
        // `files` may already hold names read before the failure, so a fresh object is returned
        // instead.
        return {};
    }
    return files;
}

QStringList FolderReading::listFiles(const QString& folder, const QString& pattern) const
{
    QStringList names;
    filesOf(folder).forEach([&](QStringView name, bool, bool) {
        if (wildcardMatches(name, pattern))
            names.append(name.toString());
    });
    return names;
}
