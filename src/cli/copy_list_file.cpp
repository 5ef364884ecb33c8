#include "copy_list_file.h"

#include "error_lines.h"

#include "core/name_bytes.h"
#include "lists/list_text_check.h"
#include "lists/list_text_splitter.h"
#include "platform/list_file_reader.h"

#include <QByteArray>

#include <algorithm>

namespace {

constexpr qint64 kPieceSize = 64 * 1024;

bool isBlank(const QString& name)
{
    return std::all_of(name.cbegin(), name.cend(),
                       [](QChar unit) { return unit == u' ' || unit == u'\t'; });
}

// Cuts names at NUL bytes, as find -print0 and xargs -0 write and read them.
class NulSplitter
{
public:
    // A name may run over several pieces: "ab" followed by "c\0d" gives "abc" and leaves "d" in
    // `m_name` for the next call.
    void feed(QByteArrayView bytes, QStringList& names)
    {
        for (;;) {
            const qsizetype end = bytes.indexOf('\0');
            if (end < 0)
                return void(m_name.append(bytes));
            m_name.append(bytes.first(end));
            names.append(nameFromBytes(m_name));
            m_name.clear();
            bytes = bytes.sliced(end + 1);
        }
    }
    // The last name counts even without a NUL after it.
    void finish(QStringList& names)
    {
        if (!m_name.isEmpty())
            names.append(nameFromBytes(m_name));
    }

private:
    QByteArray m_name;
};

// Names handed to the list once a piece is read, so a long list is not held twice.
void appendNames(QStringList& found, QStringList& names)
{
    for (const QString& name : std::as_const(found)) {
        if (!isBlank(name))
            names.append(name);
    }
    found.clear();
}

// Always returns false, so a caller can report and fail in one statement.
bool failed(const QString& path, const QString& why)
{
    writeErrorLine(path + QStringLiteral(": ") + why);
    return false;
}

bool refused(const QString& path, const ListTextCheck& check, const QString& why)
{
    return failed(path, check.holdsNul() ? why + QStringLiteral(" (give -0 for names that end with one)") : why);
}

bool readNames(ListFileReader& file, const QString& path, bool nullSeparated, QStringList& names)
{
    ListTextCheck check(nullSeparated);
    ListTextSplitter lines;
    NulSplitter nulEnded;
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    QStringList found;
    for (;;) {
        const qint64 read = file.read(piece);
        if (read < 0)
            return failed(path, file.problem());
        if (read == 0)
            break;
        const QByteArrayView bytes(piece.constData(), read);
        check.feed(bytes);
        if (const QString problem = check.problemSoFar(); !problem.isEmpty())
            return refused(path, check, problem);
        if (nullSeparated)
            nulEnded.feed(bytes, found);
        else
            lines.feed(bytes, found);
        appendNames(found, names);
    }
    if (nullSeparated)
        nulEnded.finish(found);
    else
        lines.finish(found);
    appendNames(found, names);
    if (const QString problem = check.problem(); !problem.isEmpty())
        return refused(path, check, problem);
    return true;
}

} // namespace

bool readCopyListFile(const QString& path, bool nullSeparated, QStringList& names)
{
    ListFileReader file(path);
    if (!file.isOpen())
        return failed(path, file.problem());
    // The reader was opened with "-" itself; only the messages from here on say "standard input".
    return readNames(file, path == u"-" ? QStringLiteral("standard input") : path, nullSeparated,
                     names);
}
