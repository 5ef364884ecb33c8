#pragma once

#include "folder_files.h"
#include "walk_reader.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

/// Attribute values as the program's rules are written against them.
namespace FileAttribute {
enum : quint32 {
    ReadOnly = 1,
    Hidden = 2,
    System = 4,
    Directory = 16,
    Archive = 32,
    ReparsePoint = 1024,
};
}

/// Every question and action the program puts to the file system. Failures of queries are
/// expressed in their results; actions that callers must report throw std::system_error.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    /// True when the path's modification time can be read (files and folders alike).
    virtual bool modificationTimeReadable(const QString& path) const = 0;

    /// The path's attribute value; std::nullopt when the path cannot be queried.
    virtual std::optional<quint32> attributes(const QString& path) const = 0;

    /// Makes the file writable again ("normal" attributes); throws std::system_error.
    virtual void setAttributesNormal(const QString& path) = 0;

    /// Names of the files (never folders) of `folder` that match the wildcard `pattern`,
    /// hidden ones included, in listing order; empty when the folder cannot be listed.
    virtual QStringList listFiles(const QString& folder, const QString& pattern) const = 0;

    /// Every file of `folder` (what listFiles names for "*.*"), each with its open test and
    /// whether it is hidden + archive only, from one pass over the folder: a walk of a large
    /// tree would otherwise resolve every path three times. Empty when the folder cannot be
    /// listed.
    virtual FolderFiles filesOf(const QString& folder) const = 0;

    /// The path with every symbolic link resolved; std::nullopt when it cannot be resolved.
    virtual std::optional<QString> canonicalPath(const QString& path) const = 0;

    /// True when `path` opens as an existing regular file without asking for access rights.
    virtual bool isOpenableFile(const QString& path) const = 0;

    /// Names of the immediate sub-folders of `folder` in listing order; throws
    /// std::system_error when the folder cannot be listed.
    virtual QStringList subFolders(const QString& folder) const = 0;

    /// subFolders, and from the same read what filesOf says into `files`, so that a walk
    /// followed by a listing of its folders reads each folder once.
    virtual QStringList subFoldersAndFiles(const QString& folder, FolderFiles& files) const = 0;

    /// A reader for one folder walk; it must not outlive this file system. The default one
    /// asks about every path from the top.
    virtual std::unique_ptr<WalkReader> walkReader() const;

    /// Creates one folder; throws std::system_error when it cannot.
    virtual void createFolder(const QString& path) = 0;

    /// The platform's ordinary delete, which refuses read-only files; false on failure.
    virtual bool deleteFile(const QString& path) = 0;

    /// A delete that also removes read-only files; false on failure.
    virtual bool forceDeleteFile(const QString& path) = 0;

    /// Names of the files (never folders) of `folder`, hidden ones included, in listing
    /// order; throws std::system_error when the folder cannot be listed.
    virtual QStringList filesIn(const QString& folder) const = 0;

    /// True when both paths exist and lead to the same file (same device and inode).
    virtual bool sameFile(const QString& first, const QString& second) const = 0;

    /// Copies the regular file `source` into `target`, which this call creates and which
    /// must not exist yet (EEXIST otherwise). Works in pieces and calls `betweenPieces`
    /// between them; the copy gets the source's modification time and permission bits.
    /// Throws std::system_error on failure, after removing the `target` it created.
    virtual void copyToNewFile(const QString& source, const QString& target,
                               const std::function<void()>& betweenPieces) = 0;

    /// Renames `from` to `to`. An existing `to` is replaced in one step when `replace` is
    /// true and left alone (EEXIST) when it is false. Throws std::system_error.
    virtual void renameFile(const QString& from, const QString& to, bool replace) = 0;

    /// An open device for reading the regular file; throws std::system_error when it cannot
    /// be opened, Failure when it is a device or pipe. Read failures later on show as the
    /// device's read errors.
    virtual std::unique_ptr<QIODevice> openForReading(const QString& path) const = 0;
};
