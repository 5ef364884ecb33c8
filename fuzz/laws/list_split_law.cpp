#include "list_split_law.h"

#include "core/name_bytes.h"

namespace {

// An entry's bytes; a NUL, which no name holds, stays the NUL byte it was read from.
QByteArray entryBytes(const QString& entry)
{
    QByteArrayList parts;
    for (const QStringView part : QStringView(entry).split(QChar(0)))
        parts.append(bytesFromName(part).value_or(QByteArrayLiteral("\xff\xff<no bytes>")));
    return parts.join('\0');
}

qsizetype lineEndLength(QByteArrayView rest)
{
    if (rest.startsWith("\r\n"))
        return 2;
    return rest.startsWith('\r') || rest.startsWith('\n') ? 1 : 0;
}

} // namespace

QString listEntriesBreakTheFile(QByteArrayView file, const QStringList& entries)
{
    QByteArrayView rest = file.startsWith("\xEF\xBB\xBF") ? file.sliced(3) : file;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray bytes = entryBytes(entries[i]);
        if (bytes.contains('\r') || bytes.contains('\n'))
            return QStringLiteral("entry %1 holds a line end").arg(i);
        if (!rest.startsWith(bytes))
            return QStringLiteral("entry %1 is not the file's next line").arg(i);
        rest = rest.sliced(bytes.size());
        if (rest.isEmpty()) {
            if (bytes.isEmpty() || i + 1 < entries.size())
                return QStringLiteral("entry %1 lies past the file's end").arg(i);
            return {};
        }
        const qsizetype lineEnd = lineEndLength(rest);
        if (lineEnd == 0)
            return QStringLiteral("entry %1 stops before its line end").arg(i);
        rest = rest.sliced(lineEnd);
    }
    if (!rest.isEmpty())
        return QStringLiteral("%1 bytes after the last entry were left out").arg(rest.size());
    return {};
}
