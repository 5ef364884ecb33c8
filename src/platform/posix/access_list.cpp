/*
 * Works out the permission bits a copy falls back on when its access list cannot be set, by
 * decoding the stored entries and applying the mask to the owning group.
 */
#include "access_list.h"

#include <cstring>

namespace {

// The stored form: a 4-byte version (2), then entries of a 2-byte tag, 2-byte permissions
// and a 4-byte id, all little-endian.
constexpr quint32 kVersion = 2;
constexpr int kHeaderSize = 4;
constexpr int kEntrySize = 8;
enum Tag : quint16 { OwnerEntry = 0x01, GroupEntry = 0x04, MaskEntry = 0x10, OthersEntry = 0x20 };

quint32 littleEndian(const char* at, int bytes)
{
    quint32 value = 0;
    // The cast keeps a byte above 0x7F from sign-extending over the higher ones.
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(at[i]);
    return value;
}

} // namespace

mode_t narrowedMode(mode_t mode, QByteArrayView list)
{
    // Whole entries only, so the loop never reads past the end.
    if (list.size() < kHeaderSize || (list.size() - kHeaderSize) % kEntrySize != 0
        || littleEndian(list.data(), 4) != kVersion)
        return mode;
    mode_t owner = (mode >> 6) & 7;
    mode_t group = (mode >> 3) & 7;
    // Without a mask entry, 7 leaves the group's permissions whole.
    mode_t mask = 7;
    mode_t others = mode & 7;
    for (qsizetype at = kHeaderSize; at < list.size(); at += kEntrySize) {
        const auto tag = quint16(littleEndian(list.data() + at, 2));
        const auto permissions = mode_t(littleEndian(list.data() + at + 2, 2) & 7);
        if (tag == OwnerEntry)
            owner = permissions;
        else if (tag == GroupEntry)
            group = permissions;
        else if (tag == MaskEntry)
            mask = permissions;
        else if (tag == OthersEntry)
            others = permissions;
    }
    // Mode 0664 with group entry 4 and mask 6 gives 0644.
    return (owner << 6) | ((group & mask) << 3) | others;
}
