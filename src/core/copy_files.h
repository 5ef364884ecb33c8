#pragma once

#include "copy_error.h"
#include "file_identity.h"
#include "file_stamp.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

/// A stretch of a file that holds data; the rest of the file reads as zeros (a hole).
struct DataRegion
{
    qint64 start;
    qint64 end;
};

/// A file opened to be copied. Every call may come from any thread, several at once.
class CopySource
{
public:
    virtual ~CopySource() = default;

    /// The size when the file was opened.
    virtual qint64 size() const = 0;
    /// True when the size says nothing of the content (files made as they are read, whose
    /// size reads 0): such a file is read to its end, once, and never shared in the kernel.
    virtual bool streamed() const = 0;
    virtual FileIdentity identity() const = 0;

    /// Reads up to `length` bytes at `offset`; returns how many, 0 at the end of the file.
    /// Throws CopyError about the source.
    virtual qint64 read(qint64 offset, char* buffer, qint64 length) = 0;
    /// The first region at or after `offset` that holds data, up to where it ends now (past
    /// the size at opening when the file grew); std::nullopt when nothing but holes follows.
    /// A file system that cannot tell gives the rest of the file as one region.
    virtual std::optional<DataRegion> nextData(qint64 offset) = 0;
    /// What a look at the file after it was read says of it.
    enum class Look { Unchanged, ChangeTimeMoved };
    /// Throws CopyError::sourceChanged() when the file is not as it was opened: another size
    /// or modification time, or another file at its path. ChangeTimeMoved when only its
    /// change time moved: a link made or removed, its attributes changed, or a write that put
    /// its time back; only its content tells which.
    virtual Look checkUnchanged() = 0;
};

/// A file read from its start to its end in pieces: a copy read back as its disk holds it,
/// or what stands at a copy's name. Used by one thread.
class CopyReadBack
{
public:
    virtual ~CopyReadBack() = default;

    /// The next piece of the file, valid until the next call; empty at the end of the file.
    /// Throws CopyError about the target.
    virtual QByteArrayView next() = 0;
};

/// An empty copy being written in a destination folder. No one sees it under its name until
/// place() succeeds; destroyed before that, it leaves nothing behind. Used by one thread.
class CopyTarget
{
public:
    virtual ~CopyTarget() = default;

    /// Makes the copy share all of the source's blocks where the file system can; false
    /// when it cannot (then copy the data).
    virtual bool cloneFrom(CopySource& source) = 0;
    /// Copies up to `length` bytes at `offset` inside the kernel; returns how many, 0 at the
    /// end of the source; std::nullopt when these two files cannot be copied that way.
    /// Throws CopyError; a copy that makes no progress is a full disk.
    virtual std::optional<qint64> copyRange(CopySource& source, qint64 offset, qint64 length) = 0;
    /// Writes all of `data` at `offset`. Throws CopyError; a write that makes no progress is a
    /// full disk.
    virtual void write(qint64 offset, const char* data, qint64 length) = 0;
    /// Ends the copy at `size` (a hole at the end stays a hole) and gives it the source's
    /// permissions (never wider, access list included), extended attributes and
    /// modification time. Throws CopyError.
    virtual void finish(CopySource& source, qint64 size) = 0;
    /// Writes the copy's data out to its disk through the copy's own descriptor, before it
    /// has its name. Throws CopyError about the target: what the disk reported.
    virtual void flushData() = 0;
    /// The copy as its disk holds it, read through the copy's own descriptor and around the
    /// system's cache, before it has its name; once its data is flushed. Throws CopyError.
    virtual std::unique_ptr<CopyReadBack> readBack() = 0;
    /// Puts the copy under its name. With `replace` false nothing is ever replaced: returns
    /// false when something stands at the name by now (and the copy is dropped). With
    /// `replace` true whatever stands at the name (a link itself, never what it leads to)
    /// is replaced in one step. Throws CopyError.
    virtual bool place(bool replace) = 0;
};


/// A destination folder opened for copies. Every call may come from any thread.
class CopyFolder
{
public:
    virtual ~CopyFolder() = default;

    virtual FileIdentity identity() const = 0;
    /// A new copy of `source` to be named `name` in this folder. Throws CopyError about the
    /// target.
    virtual std::unique_ptr<CopyTarget> createTarget(const QString& name,
                                                     const CopySource& source) = 0;
    /// True when flush() writes out the folder's file system as a whole; a folder that may
    /// not be read cannot be, and its copies are flushed one by one (CopyTarget::flushData).
    virtual bool flushable() const = 0;
    /// Writes everything written to this folder's file system out to its disk, as far as it
    /// can (see flushable()). Throws CopyError about the target.
    virtual void flush() = 0;
    /// The regular file that stands at `name` now, opened to be read (a link there is never
    /// followed); null when nothing or anything else stands there. Throws CopyError about
    /// the target.
    virtual std::unique_ptr<CopyReadBack> readStanding(const QString& name) = 0;
};

/// Opening copies: the files to copy, the folders that take them, and the folders made for
/// them.
class CopyOpening
{
public:
    virtual ~CopyOpening() = default;

    /// Removes the unfinished copies that runs which have ended left in `folder` (where the
    /// file system has no unnamed files). Copies still being written, by any process on any
    /// machine, stay. Never throws: a folder that cannot be tidied is left as it is.
    virtual void removeLeftovers(const QString& folder) = 0;

    /// Creates one folder; throws std::system_error when it cannot.
    virtual void createFolder(const QString& path) = 0;

    /// Makes `name` in `folder` a link like the one at `source`, leading where it leads as
    /// its text says, in one step: replacing whatever stands there (a link itself, never a
    /// folder) when `replace`, else never. Returns false when something stands there and
    /// `replace` is false. Throws CopyError about the source or the target.
    virtual bool copyLink(const QString& source, const QString& folder, const QString& name,
                          bool replace) = 0;

    /// Gives the folder at `path` the permission bits and modification time of `stamp`, a
    /// source folder's, as far as its file system keeps them. Throws std::system_error.
    virtual void setFolderStamp(const QString& path, const FileStamp& stamp) = 0;

    /// The regular file at `path`, opened to be copied; anything else (a pipe, a device, a
    /// folder) is refused without waiting. `judged` is what a look at the path found when the
    /// copy was decided, where there was one: a regular file found then is not looked at
    /// again, and what it was then is what the copy holds it to (checkUnchanged()). Throws
    /// CopyError about the source.
    virtual std::unique_ptr<CopySource> openCopySource(const QString& path,
                                                       const std::optional<FileStamp>& judged) = 0;

    /// The folder at `path`, opened to take copies. Throws CopyError about the target.
    virtual std::unique_ptr<CopyFolder> openCopyFolder(const QString& path) = 0;

    /// What a copy named `name` in `folder` would meet, told without making it, for a run
    /// that only foresees: the folder missing or not a folder, a folder the user may not
    /// write, and with `replace`, what stands at the name and may not be replaced (a folder,
    /// another user's file in a folder only owners may remove from, a locked file).
    /// std::nullopt when nothing is seen in the way. Changes nothing.
    virtual std::optional<CopyError> foreseeCopy(const QString& folder, const QString& name,
                                                 bool replace) = 0;

    /// The step in which copies made in `folder` keep the modification time a run gives them,
    /// found by giving one to a file made there for the purpose and gone at once: one without
    /// a name, or where the file system has none and `unnamedOnly` is false, a hidden one
    /// removed at once. At least the file system's own (PathInfo::timeResolutionNs); -1 when
    /// a time given is not kept at all.
    virtual qint64 copyTimeStepNs(const QString& folder, bool unnamedOnly) = 0;
};
