/*
 * Reads the process's current directory into a buffer that grows until it fits, then drops any
 * long-path prefix.
 */
#include "platform/working_folder.h"

#include "native_path.h"

#include <string>
#include <windows.h>

QString workingFolder()
{
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryW(DWORD(folder.size()), folder.data());
        if (length == 0)
            return {};
        // The length excludes the closing NUL only when the folder fitted.
        if (length < folder.size()) {
            folder.resize(length);
            return pathFromNative(folder);
        }
        folder.resize(length);
    }
}
