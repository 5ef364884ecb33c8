/*
 * Replays a list file against the entries cut from it: each entry must be the next stretch of the
 * content, followed by a line end, until nothing is left. One template does the walk for both
 * kinds of content, with overloads for bytes and for UTF-16 text; the entries are turned into the
 * same form as the file before they are compared.
 */
#include "list_split_law.h"

#include "core/name_bytes.h"

#include <QStringDecoder>

namespace {

// An entry's bytes; a NUL, which no name holds, stays the NUL byte it was read from.
QByteArray entryBytes(const QString& entry)
{
    QByteArrayList parts;
    for (const QStringView part : QStringView(entry).split(QChar(0)))
        parts.append(bytesFromName(part).value_or(QByteArrayLiteral("\xff\xff<no bytes>")));
    return parts.join('\0');
}

bool holdsLineEnd(QByteArrayView bytes)
{
    return bytes.contains('\r') || bytes.contains('\n');
}

bool holdsLineEnd(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

qsizetype lineEndLength(QByteArrayView rest)
{
    // CR LF is tried first; otherwise the CR alone would be taken and the LF left over as the end
    // of an extra, empty line.
    if (rest.startsWith("\r\n"))
        return 2;
    return rest.startsWith('\r') || rest.startsWith('\n') ? 1 : 0;
}

qsizetype lineEndLength(QStringView rest)
{
    if (rest.startsWith(u"\r\n"))
        return 2;
    return rest.startsWith(u'\r') || rest.startsWith(u'\n') ? 1 : 0;
}

// Walks the file's content (bytes, or the text of a UTF-16 file) entry by entry.
template <typename View, typename Form>
QString entriesBreak(View rest, const QStringList& entries, Form formOf)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto form = formOf(entries[i]);
        // The view points into `form`, which therefore has to be a named local that outlives it.
        const View entry(form);
        // Without this test, a file "a\nb" cut into the single entry "a\nb" would pass.
        if (holdsLineEnd(entry))
            return QStringLiteral("entry %1 holds a line end").arg(i);
        if (!rest.startsWith(entry))
            return QStringLiteral("entry %1 is not the file's next line").arg(i);
        rest = rest.sliced(entry.size());
        // The content may end without a line end only after a last entry that isn't empty: "a\n"
        // cut into "a" and "" fails here at entry 1.
        if (rest.isEmpty()) {
            if (entry.isEmpty() || i + 1 < entries.size())
                return QStringLiteral("entry %1 lies past the file's end").arg(i);
            return {};
        }
        const qsizetype lineEnd = lineEndLength(rest);
        if (lineEnd == 0)
            return QStringLiteral("entry %1 stops before its line end").arg(i);
        rest = rest.sliced(lineEnd);
    }
    if (!rest.isEmpty())
        return QStringLiteral("%1 characters after the last entry were left out").arg(rest.size());
    return {};
}

} // namespace

QString listEntriesBreakTheFile(QByteArrayView file, const QStringList& entries)
{
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        // The decoder drops the byte-order mark itself, whereas the UTF-8 mark is cut off by hand
        // below.
        QStringDecoder decode(file.startsWith('\xFF') ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decode(file);
        return entriesBreak(QStringView(text), entries, [](const QString& entry) { return entry; });
    }
    return entriesBreak(file.startsWith("\xEF\xBB\xBF") ? file.sliced(3) : file, entries, entryBytes);
}
