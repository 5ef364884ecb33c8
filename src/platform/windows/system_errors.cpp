/*
 * Maps Windows error codes to errno values and throws them, so that callers handle one set of
 * numbers. Both throwing functions go through errorNumberOf; they differ in the exception, as
 * failCopy also carries the side of the copy that failed. Several system codes share one number,
 * so the original code cannot be recovered from the exception.
 */
#include "system_errors.h"

#include <cerrno>
#include <system_error>

namespace {

// Not in every SDK's headers.
constexpr DWORD kDiskQuotaExceeded = 1295;

} // namespace

int errorNumberOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    // A file marked for deletion can no longer be opened, so it counts as already gone.
    case ERROR_DELETE_PENDING:
        return ENOENT;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
        return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return ENOTSUP;
    default:
        // Disk, network and device failures alike: the copy could not be made there.
        return EIO;
    }
}

void throwLastError()
{
    // The last error is read first, since a later system call could overwrite it. The generic
    // category matches errno values, not Windows codes.
    throw std::system_error(errorNumberOf(::GetLastError()), std::generic_category());
}

void failCopy(CopySide side, DWORD error)
{
    throw CopyError(side, errorNumberOf(error));
}
