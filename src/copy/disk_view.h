#pragma once

#include "core/copy_reason.h"
#include "core/file_identity.h"
#include "core/file_stamp.h"
#include "core/folder_reading.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

/// The disk as the judge of a run reads it at each row's turn: the real one for a run, the
/// real one with what it would have made laid over it for a dry run. Listings and folder
/// creation throw std::system_error, as the file system does.
class DiskView
{
public:
    virtual ~DiskView() = default;

    /// What stands at `path` (what a link leads to when `followLink`); std::nullopt when
    /// nothing does.
    virtual std::optional<FileStamp> stamp(const QString& path, bool followLink) = 0;
    virtual std::optional<FileIdentity> identity(const QString& path, bool followLink) = 0;
    /// True when a folder, or a link to one, stands at `path`.
    virtual bool isFolder(const QString& path) = 0;
    /// Where `path` leads with every link followed; std::nullopt when nothing is there.
    virtual std::optional<QString> canonicalPath(const QString& path) = 0;
    /// The error number looking at `path` meets; 0 when something stands there.
    virtual int lookError(const QString& path) = 0;
    virtual QStringList subFolders(const QString& folder) = 0;
    /// The entries of `folder` as a copy of its tree takes them (see TreeEntries).
    virtual TreeEntries treeEntries(const QString& folder) = 0;
    /// The files of `folder`, hidden ones too, in listing order.
    virtual QStringList filesIn(const QString& folder) = 0;
    virtual void createFolder(const QString& path) = 0;
    /// Why nothing can be copied from `source`, in the words of the copy's own failure.
    virtual CopyReason whyNoSource(const QString& source) = 0;
    /// Every name in `folder` where a name not among them is surely not there; std::nullopt
    /// when that cannot be told, or past `limit` names.
    virtual std::optional<QSet<QString>> exactNames(const QString& folder, qsizetype limit) = 0;
    virtual bool ignoresCase(const QString& folder) = 0;
    /// The step in which the file system of `path` keeps modification times.
    virtual qint64 timeResolutionNs(const QString& path) = 0;
    /// The step in which copies made in `folder` keep the time the run gives them; -1 when
    /// they keep none given (see CopyOpening::copyTimeStepNs).
    virtual qint64 copyTimeStepNs(const QString& folder) = 0;
    /// Takes away what runs that ended left unfinished in `folder` before the run looks there.
    virtual void tidy(const QString& folder) = 0;
};
