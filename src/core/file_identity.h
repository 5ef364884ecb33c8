#pragma once

#include <QHashFunctions>
#include <QtGlobal>

/// Tells two files apart: the same identity is the same file, whatever its path.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend size_t qHash(const FileIdentity& identity, size_t seed = 0)
    {
        return qHashMulti(seed, identity.device, identity.inode);
    }
};
