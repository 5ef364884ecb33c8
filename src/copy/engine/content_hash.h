#pragma once

#include <QtGlobal>

#include <memory>

/// What a file holds, in 128 bits: two files with the same content have the same digest, and
/// files that differ almost never do.
struct ContentDigest
{
    quint64 low = 0;
    quint64 high = 0;
    friend bool operator==(const ContentDigest&, const ContentDigest&) = default;
};

/// Hashes a file's content as it is read, holes included: the bytes between the pieces added
/// count as zeros, as reading the file whole would give them.
class ContentHash
{
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    /// Adds the `length` bytes that stand at `offset`, at or after the end of the last ones.
    void add(qint64 offset, const char* data, qint64 length);
    /// The digest of the content up to `size`: zeros after the last bytes added.
    ContentDigest digest(qint64 size);

private:
    void addZeros(qint64 length);

    struct State;
    std::unique_ptr<State> m_state;
    qint64 m_end = 0;
};
