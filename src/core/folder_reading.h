#pragma once

#include "folder_files.h"
#include "walk_reader.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

/// A folder's entries as a copy of its whole tree takes them, in listing order, no link
/// followed.
struct TreeEntries
{
    /// Regular files, and what is neither a file, a folder nor a link (a pipe, a device).
    QStringList files;
    /// Symbolic links, whatever they lead to.
    QStringList links;
    /// Folders, never a link to one.
    QStringList folders;
};

/// Listing and walking folders.
class FolderReading
{
public:
    virtual ~FolderReading() = default;

    /// Reads `folder` once, as a copy of its tree takes it. Throws std::system_error when the
    /// folder cannot be listed.
    virtual TreeEntries treeEntries(const QString& folder) const = 0;

    /// Reads `folder` once: the names of its sub-folders in listing order (a link to a
    /// folder is one), and with `files`, every other entry there, in listing order, with its
    /// open test and its hidden + archive test. Throws std::system_error when the folder
    /// cannot be listed.
    virtual QStringList readFolder(const QString& folder, FolderFiles* files) const = 0;

    /// A reader for one folder walk; it must not outlive this file system.
    virtual std::unique_ptr<WalkReader> walkReader() const = 0;

    /// Every name in `folder` (files, folders, links, anything), when its file system tells
    /// names apart exactly as they are spelled, so that a name not among them is not there.
    /// std::nullopt when that is not known (names that differ in case may meet there), when
    /// the folder cannot be read, or when it holds more than `limit` names. This one never
    /// knows.
    virtual std::optional<QSet<QString>> exactNames(const QString& /*folder*/,
                                                    qsizetype /*limit*/) const
    {
        return std::nullopt;
    }

    /// Whether names that differ only in case name one entry in `folder`, as where its file
    /// system, or the folder itself, ignores case. False also when `folder` cannot be looked
    /// at. This one tells names apart as they are spelled.
    virtual bool ignoresCase(const QString& /*folder*/) const { return false; }

    /// Names of the immediate sub-folders of `folder`; throws as readFolder.
    QStringList subFolders(const QString& folder) const { return readFolder(folder, nullptr); }

    /// Names of the files (never folders) of `folder`, hidden ones included, in listing
    /// order; throws as readFolder.
    QStringList filesIn(const QString& folder) const;

    /// The files of `folder` as readFolder gives them; empty when the folder cannot be listed.
    FolderFiles filesOf(const QString& folder) const;

    /// Names of the files of `folder` that match the wildcard `pattern`, hidden ones
    /// included, in listing order; empty when the folder cannot be listed.
    QStringList listFiles(const QString& folder, const QString& pattern) const;
};
