#pragma once

#include <QByteArrayView>

#include <sys/types.h>

/// The name under which the system keeps a file's access list.
inline constexpr const char* kAccessListAttribute = "system.posix_acl_access";
/// The name under which the system keeps the access list a folder passes on to new files.
inline constexpr const char* kDefaultAccessListAttribute = "system.posix_acl_default";

/// Permission bits that give nobody more than the access list `list` (as the system stores
/// it) allowed: the owning group gets only what both its own entry and the mask allowed,
/// where the group bits alone would stand for the mask. `mode` when the list cannot be read.
mode_t narrowedMode(mode_t mode, QByteArrayView list);
