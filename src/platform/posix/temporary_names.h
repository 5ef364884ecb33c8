#pragma once

#include <QByteArray>

/// The name of a copy in progress where the file system offers no files without names: it
/// is hidden, unique to this process, and tells a later run whose it was.
QByteArray temporaryCopyName();

/// Removes the copies in progress that runs which no longer exist left in the open folder
/// `folderFd` (a run killed in mid-copy). Names of other programs and of live runs stay.
void removeLeftoverCopies(int folderFd);
