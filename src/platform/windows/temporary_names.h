#pragma once

#include <QString>

#include <windows.h>

/// How many names a new temporary tries: enough to get past any left by runs of this same
/// process.
inline constexpr int kTemporaryNameAttempts = 100;

/// The name of a copy in progress: hidden by its attribute, and unique to this process.
QString temporaryCopyName();

/// The access a copy in progress is opened with, and the sharing it allows others: reading
/// only. Nobody can remove or rename it while its writer holds it open, whatever their
/// process and, on a network share, whatever their machine; once its writer is gone, anyone
/// can.
inline constexpr DWORD kTemporaryAccess = GENERIC_READ | GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES;
inline constexpr DWORD kTemporarySharing = FILE_SHARE_READ;

/// Removes the copies in progress that ended runs left in `folder` (a run killed in
/// mid-copy): those of our pattern that nobody holds open. Names of other programs, and
/// copies still being written by any run, stay.
void removeLeftoverCopies(const QString& folder);
