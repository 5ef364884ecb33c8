#pragma once

#include "descriptor.h"

#include <QByteArray>

#include <sys/types.h>

/// How many names a new temporary tries: enough to get past any left by runs of this same
/// process.
inline constexpr int kTemporaryNameAttempts = 100;

/// True when an error of opening a file without a name says the file system has none.
bool noUnnamedFiles(int error);

/// The name of a copy in progress where the file system offers no files without names: it
/// is hidden and unique to this process.
QByteArray temporaryCopyName();

/// Holds the open copy `fd` against removal as a leftover for as long as it stays open: an
/// exclusive lock of its open file, which other processes see whatever their process ids
/// and, on network file systems, whatever their machine. False when nothing could lock it.
bool holdAgainstCleanup(int fd);

/// A new empty file of the temporary pattern in the open folder `folder`, with `mode`, held
/// against cleanup; its name goes to `name`. Closed, with errno set, when none could be made.
Descriptor createHeldTemporary(int folder, mode_t mode, QByteArray& name);

/// Removes the copies in progress that ended runs left in the open folder `folderFd` (a run
/// killed in mid-copy): those of our pattern that no open file holds. Names of other
/// programs, and copies still being written by any run, stay.
void removeLeftoverCopies(int folderFd);
