#pragma once

#include "content_hash.h"
#include "transfer_job.h"

#include "core/file_identity.h"

#include <QList>
#include <QString>

#include <functional>

class CopyOpening;

/// A copy a run made, as it left it, to be read back once its disk is flushed.
struct MadeCopy
{
    qint64 id = 0;
    QString folder;
    QString name;
    /// The file the run put under the name.
    FileIdentity file;
    /// What the source held when it was read for the copy.
    ContentDigest digest;
    /// The copy took the place of a file that stood at its name.
    bool replaced = false;
    /// The size the source was read to.
    qint64 size = 0;
};

/// Reads each of `copies` back from its disk (two at a time, in their order) and compares it
/// with its source. Returns the outcome of each copy that is not what its source was, in no
/// set order: a new copy is removed (Failed), one that replaced a file stays, named damaged
/// (Damaged). `read` gets each amount read back, from either of two threads. `stopping` ends
/// the reading early; the copies not read back by then stand as made.
QList<TransferOutcome> verifyMadeCopies(CopyOpening& fileSystem, const QList<MadeCopy>& copies,
                                        const std::function<void(qint64 bytes)>& read,
                                        const std::function<bool()>& stopping);
