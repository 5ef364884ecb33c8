#pragma once

#include "core/copy_error.h"

#include <windows.h>

/// The error number the program's messages are written against for a system error code:
/// the copy's reasons and the folder walk speak of error numbers, whatever the platform.
int errorNumberOf(DWORD error);

/// Throws std::system_error with the error number of the calling thread's last error.
[[noreturn]] void throwLastError();

/// Throws CopyError about `side` with the error number of the calling thread's last error.
[[noreturn]] void failCopy(CopySide side, DWORD error = ::GetLastError());
