#include "list_text_splitter.h"

#include "core/name_bytes.h"

#include <QString>

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

} // namespace

void ListTextSplitter::feed(QByteArrayView bytes, QStringList& entries)
{
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    if (m_afterCr && at != end) {
        m_afterCr = false;
        if (*at == '\n')
            ++at; // the LF of a CR LF split between two reads
    }
    while (at != end) {
        const char* stop = at;
        while (stop != end && *stop != '\r' && *stop != '\n')
            ++stop;
        m_entry.append(at, stop - at);
        if (stop == end)
            return;
        endEntry(entries);
        at = stop + 1;
        if (*stop == '\r') {
            if (at == end)
                m_afterCr = true;
            else if (*at == '\n')
                ++at;
        }
    }
}

void ListTextSplitter::finish(QStringList& entries)
{
    // A file of nothing but the byte-order mark is empty.
    if (!m_entry.isEmpty() && !(m_firstEntry && m_entry == kByteOrderMark))
        endEntry(entries);
}

void ListTextSplitter::endEntry(QStringList& entries)
{
    QByteArrayView text = m_entry;
    if (m_firstEntry && text.startsWith(kByteOrderMark))
        text = text.sliced(3);
    m_firstEntry = false;
    entries.append(nameFromBytes(text));
    m_entry.truncate(0); // keeps the buffer for the next entry
}
