#pragma once

#include <QByteArrayView>
#include <QString>

/// Tells, from the bytes of a list file as they arrive, whether it is a text list of names
/// at all. Names are bytes, so a stray byte that is not UTF-8 is a name's own; what no text
/// list of names holds is a UTF-16 or UTF-32 byte-order mark at the start, a NUL byte (unless
/// NUL ends each name), or control bytes and bytes that are not UTF-8 making up more than a
/// quarter of the file. A reader that decodes UTF-16 (`readsUtf16`) takes a file that starts
/// with its byte-order mark for text.
class ListTextCheck
{
public:
    explicit ListTextCheck(bool nullSeparated, bool readsUtf16 = false)
        : m_nullSeparated(nullSeparated)
        , m_readsUtf16(readsUtf16)
    {}

    /// Takes the next bytes; the first call must hold the first four bytes of the file, or
    /// all of it when it is shorter.
    void feed(QByteArrayView bytes);
    /// Why the bytes so far are no text list; "" while they may be one.
    QString problemSoFar() const;
    /// Why the whole file is no text list; "" when it is one.
    QString problem() const;
    /// True when what is wrong is NUL bytes, which a list whose names each end with one has.
    bool holdsNul() const { return m_nul; }

private:
    void takeByte(unsigned char byte);

    bool m_nullSeparated;
    bool m_readsUtf16;
    bool m_started = false;
    bool m_utf16 = false;
    bool m_wideMark = false;
    bool m_nul = false;
    qint64 m_bytes = 0;
    qint64 m_binary = 0;
    // The sequence of UTF-8 under way: its bytes so far and the continuation bytes to come.
    int m_sequenceBytes = 0;
    int m_continuations = 0;
};
