#pragma once

#include "copy_files.h"
#include "folder_files.h"
#include "walk_reader.h"

#include <QIODevice>
#include <QSet>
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

    /// Makes a file standing at `path` writable again ("normal" attributes), never what a
    /// link there leads to and never a folder. Returns the attributes it had, for
    /// restoreAttributes, when it changed them; std::nullopt when it changed nothing. Throws
    /// std::system_error.
    virtual std::optional<quint32> setAttributesNormal(const QString& path) = 0;

    /// Gives the file at `path` back the attributes setAttributesNormal returned, again
    /// never following a link. Throws std::system_error.
    virtual void restoreAttributes(const QString& path, quint32 attributes) = 0;

    /// What file stands at `path`: the file a link leads to when `followLink`, else the
    /// entry itself (a link is a thing standing there). std::nullopt when nothing does.
    virtual std::optional<FileIdentity> identity(const QString& path, bool followLink) const = 0;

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

    /// The size of the regular file at `path` (following a link); 0 for anything else.
    virtual qint64 fileSize(const QString& path) const = 0;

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

    /// Names of the files (never folders) of `folder`, hidden ones included, in listing
    /// order; throws std::system_error when the folder cannot be listed.
    virtual QStringList filesIn(const QString& folder) const = 0;

    /// The regular file at `path`, opened to be copied; anything else (a pipe, a device, a
    /// folder) is refused without waiting. Throws CopyError about the source.
    virtual std::unique_ptr<CopySource> openCopySource(const QString& path) = 0;

    /// The folder at `path`, opened to take copies. Throws CopyError about the target.
    virtual std::unique_ptr<CopyFolder> openCopyFolder(const QString& path) = 0;

    /// An open device for reading the regular file; throws std::system_error when it cannot
    /// be opened, Failure when it is a device or pipe. Read failures later on show as the
    /// device's read errors.
    virtual std::unique_ptr<QIODevice> openForReading(const QString& path) const = 0;
};
