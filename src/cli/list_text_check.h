#pragma once

#include <QByteArrayView>
#include <QString>

/// Tells, from the bytes of a list file as they arrive, whether it is a text list of names
/// at all. Names are bytes, so a stray byte that is not UTF-8 is a name's own; what no text
/// list of names holds is a UTF-16 or UTF-32 byte-order mark at the start, a NUL byte (unless
/// NUL ends each name), or control bytes and bytes that are not UTF-8 making up more than a
/// quarter of the file.
class ListTextCheck
{
public:
    explicit ListTextCheck(bool nullSeparated) : m_nullSeparated(nullSeparated) {}

    /// Takes the next bytes; the first call must hold the first four bytes of the file, or
    /// all of it when it is shorter.
    void feed(QByteArrayView bytes);
    /// Why the bytes so far are no text list; "" while they may be one.
    QString problemSoFar() const;
    /// Why the whole file is no text list; "" when it is one.
    QString problem() const;

private:
    void takeByte(unsigned char byte);

    bool m_nullSeparated;
    bool m_started = false;
    bool m_wideMark = false;
    bool m_nul = false;
    qint64 m_bytes = 0;
    qint64 m_binary = 0;
    // The sequence of UTF-8 under way: its bytes so far and the continuation bytes to come.
    int m_sequenceBytes = 0;
    int m_continuations = 0;
};
