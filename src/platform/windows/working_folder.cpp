#include "platform/working_folder.h"

#include <windows.h>

#include <vector>

QString workingFolder()
{
    // Asked for its length first: a long-path folder may exceed MAX_PATH.
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0)
        return {};
    std::vector<wchar_t> folder(length);
    const DWORD written = ::GetCurrentDirectoryW(length, folder.data());
    if (written == 0 || written >= length)
        return {};
    return QString::fromWCharArray(folder.data(), qsizetype(written));
}
