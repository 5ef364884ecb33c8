#pragma once

#include <windows.h>

/// Removes the file open as `file` (opened with DELETE and FILE_WRITE_ATTRIBUTES access), a
/// read-only one too: it goes when its last handle closes. False, with the last error set,
/// when it cannot.
bool removeOpenFile(HANDLE file);
