/*
 * Feeds a file's bytes to a streaming XXH3 128-bit hash in offset order, filling gaps with zeros
 * so that a file with holes hashes like the same file read whole.
 */
#include "content_hash.h"

#include <xxhash.h>

#include <algorithm>
#include <array>

struct ContentHash::State
{
    XXH3_state_t* hash = XXH3_createState();
    ~State() { XXH3_freeState(hash); }
};

ContentHash::ContentHash()
    : m_state(std::make_unique<State>())
{
    if (!m_state->hash)
        throw std::bad_alloc();
    XXH3_128bits_reset(m_state->hash);
}

ContentHash::~ContentHash() = default;

void ContentHash::add(qint64 offset, const char* data, qint64 length)
{
    Q_ASSERT(offset >= m_end);
    addZeros(offset - m_end);
    XXH3_128bits_update(m_state->hash, data, size_t(length));
    m_end = offset + length;
}

ContentDigest ContentHash::digest(qint64 size)
{
    // With data up to 10 and a `size` of 16, six zeros are hashed; a `size` below `m_end` adds
    // nothing.
    addZeros(size - m_end);
    m_end = std::max(m_end, size);
    const XXH128_hash_t value = XXH3_128bits_digest(m_state->hash);
    return {value.low64, value.high64};
}

void ContentHash::addZeros(qint64 length)
{
    static const std::array<char, 64 * 1024> zeros{};
    // 100000 zeros go in as 65536, then 34464.
    for (; length > 0; length -= qint64(zeros.size()))
        XXH3_128bits_update(m_state->hash, zeros.data(), size_t(std::min<qint64>(length, zeros.size())));
}
