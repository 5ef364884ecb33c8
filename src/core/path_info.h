#pragma once

#include "file_identity.h"
#include "file_stamp.h"

#include <QIODevice>
#include <QString>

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

/// What the program asks about one path, and the small files it reads whole (list text
/// files, pointer images, the skin). Failures of queries are expressed in their results.
class PathInfo
{
public:
    virtual ~PathInfo() = default;

    /// True when the path's modification time can be read (files and folders alike).
    virtual bool modificationTimeReadable(const QString& path) const = 0;

    /// The path's attribute value; std::nullopt when the path cannot be queried.
    virtual std::optional<quint32> attributes(const QString& path) const = 0;

    /// The error number looking at `path` (and what a link there leads to) meets; 0 when
    /// something stands there. Tells why nothing was found: not there, not to be reached, a
    /// path too long.
    virtual int lookError(const QString& path) const = 0;

    /// What file stands at `path`: the file a link leads to when `followLink`, else the
    /// entry itself (a link is a thing standing there). std::nullopt when nothing does.
    virtual std::optional<FileIdentity> identity(const QString& path, bool followLink) const = 0;

    /// The identity, kind, size and modification time of what stands at `path` (what a link
    /// leads to when `followLink`, else the entry itself); std::nullopt when nothing does.
    virtual std::optional<FileStamp> stamp(const QString& path, bool followLink) const = 0;

    /// The finest step, in nanoseconds, in which the file system holding `path` keeps
    /// modification times; 1 when it keeps them to the nanosecond or is not known.
    virtual qint64 timeResolutionNs(const QString& path) const = 0;

    /// The path with every symbolic link resolved; std::nullopt when it cannot be resolved.
    virtual std::optional<QString> canonicalPath(const QString& path) const = 0;

    /// The size of the regular file at `path` (following a link); 0 for anything else.
    virtual qint64 fileSize(const QString& path) const = 0;

    /// True when `path` opens as an existing regular file without asking for access rights.
    virtual bool isOpenableFile(const QString& path) const = 0;

    /// An open device for reading the regular file; throws std::system_error when it cannot
    /// be opened, Failure when it is a device or pipe. Read failures later on show as the
    /// device's read errors.
    virtual std::unique_ptr<QIODevice> openForReading(const QString& path) const = 0;
};
