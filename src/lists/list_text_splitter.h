#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

/// Cuts the bytes of a list text file into entries as they arrive, piece by piece: CR LF, a
/// lone CR and a lone LF each end an entry; the terminator after the last line adds nothing;
/// a UTF-8 byte-order mark at the very start is not part of the first entry. Entries are
/// decoded as names are (nameFromBytes), so a path that is not valid UTF-8 still names its
/// file; NUL bytes stay in the entry. A file that starts with a UTF-16 byte-order mark (as
/// editors save "Unicode" text) is read as UTF-16 text, with the same line rules.
class ListTextSplitter
{
public:
    /// Takes the next bytes of the file and appends the entries they complete to `entries`.
    void feed(QByteArrayView bytes, QStringList& entries);
    /// Appends the last entry when the file did not end with a terminator.
    void finish(QStringList& entries);

private:
    void chooseForm();
    void feedInForm(QByteArrayView bytes, QStringList& entries);
    template <typename View, typename Entry>
    void cutLines(View text, Entry& entry, QStringList& entries);
    void endEntry(QByteArray& entry, QStringList& entries);
    void endEntry(QString& entry, QStringList& entries);

    // The first bytes, kept until there are enough to tell UTF-16 from bytes.
    QByteArray m_start;
    bool m_formKnown = false;
    QStringDecoder m_utf16;
    QByteArray m_entry;
    QString m_textEntry;
    bool m_afterCr = false;
    bool m_firstEntry = true;
};
