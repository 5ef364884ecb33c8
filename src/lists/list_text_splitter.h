#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

/// Cuts the bytes of a list text file into entries as they arrive, piece by piece: CR LF, a
/// lone CR and a lone LF each end an entry; the terminator after the last line adds nothing;
/// a UTF-8 byte-order mark at the very start is not part of the first entry. Entries are
/// decoded as names are (nameFromBytes), so a path that is not valid UTF-8 still names its
/// file; NUL bytes stay in the entry.
class ListTextSplitter
{
public:
    /// Takes the next bytes of the file and appends the entries they complete to `entries`.
    void feed(QByteArrayView bytes, QStringList& entries);
    /// Appends the last entry when the file did not end with a terminator.
    void finish(QStringList& entries);

private:
    void endEntry(QStringList& entries);

    QByteArray m_entry;
    bool m_afterCr = false;
    bool m_firstEntry = true;
};
