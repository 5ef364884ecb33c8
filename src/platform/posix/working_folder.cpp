/*
 * getcwd allocates a buffer that fits, so it is freed here; failure gives an empty string.
 */
#include "platform/working_folder.h"

#include "core/name_bytes.h"

#include <cstdlib>
#include <unistd.h>

QString workingFolder()
{
    char* const path = ::getcwd(nullptr, 0);
    if (!path)
        return {};
    const QString folder = nameFromBytes(path);
    std::free(path);
    return folder;
}
