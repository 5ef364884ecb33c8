#include "list_text_splitter.h"

#include "core/name_bytes.h"

#include <utility>

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
constexpr qsizetype kUtf16MarkSize = 2;

} // namespace

void ListTextSplitter::feed(QByteArrayView bytes, QStringList& entries)
{
    if (m_formKnown)
        return feedInForm(bytes, entries);
    m_start.append(bytes);
    if (m_start.size() < kUtf16MarkSize)
        return;
    chooseForm();
    feedInForm(std::exchange(m_start, {}), entries);
}

void ListTextSplitter::finish(QStringList& entries)
{
    if (!m_formKnown) {
        chooseForm();
        feedInForm(std::exchange(m_start, {}), entries);
    }
    if (m_utf16.isValid()) {
        if (!m_textEntry.isEmpty())
            endEntry(m_textEntry, entries);
        return;
    }
    // A file of nothing but the byte-order mark is empty.
    if (!m_entry.isEmpty() && !(m_firstEntry && m_entry == kByteOrderMark))
        endEntry(m_entry, entries);
}

void ListTextSplitter::chooseForm()
{
    m_formKnown = true;
    // No UTF-8 text starts with these bytes: neither 0xFF nor 0xFE is ever UTF-8.
    if (m_start.startsWith("\xFF\xFE"))
        m_utf16 = QStringDecoder(QStringDecoder::Utf16LE);
    else if (m_start.startsWith("\xFE\xFF"))
        m_utf16 = QStringDecoder(QStringDecoder::Utf16BE);
}

void ListTextSplitter::feedInForm(QByteArrayView bytes, QStringList& entries)
{
    if (m_utf16.isValid()) {
        // The decoder keeps a character cut between two reads, and drops the byte-order mark.
        const QString text = m_utf16.decode(bytes);
        cutLines(QStringView(text), m_textEntry, entries);
    } else {
        cutLines(bytes, m_entry, entries);
    }
}

template <typename View, typename Entry>
void ListTextSplitter::cutLines(View text, Entry& entry, QStringList& entries)
{
    auto at = text.begin();
    const auto end = text.end();
    if (m_afterCr && at != end) {
        m_afterCr = false;
        if (*at == u'\n')
            ++at; // the LF of a CR LF split between two reads
    }
    while (at != end) {
        auto stop = at;
        while (stop != end && *stop != u'\r' && *stop != u'\n')
            ++stop;
        entry.append(View(at, stop));
        if (stop == end)
            return;
        endEntry(entry, entries);
        at = stop + 1;
        if (*stop == u'\r') {
            if (at == end)
                m_afterCr = true;
            else if (*at == u'\n')
                ++at;
        }
    }
}

void ListTextSplitter::endEntry(QByteArray& entry, QStringList& entries)
{
    QByteArrayView text = entry;
    if (m_firstEntry && text.startsWith(kByteOrderMark))
        text = text.sliced(3);
    m_firstEntry = false;
    entries.append(nameFromBytes(text));
    entry.truncate(0); // keeps the buffer for the next entry
}

void ListTextSplitter::endEntry(QString& entry, QStringList& entries)
{
    entries.append(entry);
    entry.truncate(0);
}
