#pragma once

#include "handle.h"

#include "core/file_stamp.h"

#include <QtGlobal>

#include <optional>
#include <string>
#include <windows.h>

/// What an open file says of itself.
struct FileFacts
{
    FileStamp stamp;
    DWORD attributes = 0;
    FILETIME modified{};
};

/// Opens `path` to be asked about, asking for no rights but its attributes: a folder as well
/// as a file, the link itself unless `followLink`. Closed when it cannot be opened.
Handle openForQuery(const std::wstring& path, bool followLink);

/// True when `path` opens as an existing regular file (what a link leads to) while asking
/// for no access rights at all.
bool opensAsFile(const std::wstring& path);

/// Which file `file` is: its volume and its number there. The full 128-bit number where the
/// file system has one (the 64-bit one of some file systems is not unique), folded into 64.
std::optional<FileIdentity> identityOf(HANDLE file);

/// The identity, kind, size, attributes and modification time of the open `file`; a link
/// (symbolic link or junction, opened as itself) is not a regular file.
std::optional<FileFacts> factsOf(HANDLE file);

/// Nanoseconds since the epoch of a file time (100-nanosecond steps since 1601).
qint64 nanosecondsOf(const FILETIME& time);
