#include "list_text_check.h"

namespace {

bool startsWithUtf16Mark(QByteArrayView start)
{
    return start.startsWith("\xff\xfe") || start.startsWith("\xfe\xff");
}

// Tab, line feed, vertical tab, form feed and carriage return are at home in text.
bool isControl(unsigned char byte)
{
    return (byte < 0x20 && (byte < 0x09 || byte > 0x0d)) || byte == 0x7f;
}

int continuationsAfter(unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf)
        return 1;
    if (lead >= 0xe0 && lead <= 0xef)
        return 2;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 3;
    return -1;
}

} // namespace

void ListTextCheck::feed(QByteArrayView bytes)
{
    if (!m_started) {
        m_started = true;
        m_utf16 = startsWithUtf16Mark(bytes);
        m_wideMark = (m_utf16 && !m_readsUtf16) || bytes.startsWith(QByteArrayView("\0\0\xfe\xff", 4));
    }
    // UTF-16 text is made of NUL and control bytes as much as of letters.
    if (m_utf16 && m_readsUtf16)
        return;
    for (const char byte : bytes)
        takeByte(static_cast<unsigned char>(byte));
    m_bytes += bytes.size();
}

void ListTextCheck::takeByte(unsigned char byte)
{
    if (m_continuations > 0) {
        if ((byte & 0xc0) == 0x80) {
            --m_continuations;
            m_sequenceBytes = m_continuations == 0 ? 0 : m_sequenceBytes + 1;
            return;
        }
        m_binary += m_sequenceBytes;
        m_continuations = 0;
        m_sequenceBytes = 0;
    }
    if (byte == 0) {
        m_nul = m_nul || !m_nullSeparated;
        return;
    }
    if (byte < 0x80) {
        m_binary += isControl(byte) ? 1 : 0;
        return;
    }
    m_continuations = continuationsAfter(byte);
    if (m_continuations < 0) {
        m_continuations = 0;
        ++m_binary;
        return;
    }
    m_sequenceBytes = 1;
}

QString ListTextCheck::problemSoFar() const
{
    if (m_wideMark)
        return QStringLiteral("not a list of names: it is UTF-16 or UTF-32 text (save it as UTF-8)");
    if (m_nul)
        return QStringLiteral("not a list of names: it holds NUL bytes");
    return {};
}

QString ListTextCheck::problem() const
{
    if (const QString early = problemSoFar(); !early.isEmpty())
        return early;
    if ((m_binary + m_sequenceBytes) * 4 > m_bytes)
        return QStringLiteral("not a list of names: it looks like binary data, not text");
    return {};
}
