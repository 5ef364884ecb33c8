#include "copy_list_file.h"

#include "list_text_check.h"
#include "standard_error_dialogs.h"

#include "core/name_bytes.h"
#include "lists/list_text_splitter.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
    void finish(QStringList& names)
    {
        if (!m_name.isEmpty())
            names.append(nameFromBytes(m_name));
    }

private:
    QByteArray m_name;
};

// Fills `piece` as far as the file goes: a pipe hands over its bytes a few at a time.
qint64 readPiece(int file, QByteArray& piece)
{
    qint64 filled = 0;
    while (filled < piece.size()) {
        const ssize_t read = ::read(file, piece.data() + filled, size_t(piece.size() - filled));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        filled += read;
    }
    return filled;
}

// Names handed to the list once a piece is read, so a long list is not held twice.
void appendNames(QStringList& found, QStringList& names)
{
    for (const QString& name : std::as_const(found)) {
        if (!isBlank(name))
            names.append(name);
    }
    found.clear();
}

bool failed(const QString& path, const QString& why)
{
    writeErrorLine(path + QStringLiteral(": ") + why);
    return false;
}

bool readNames(int file, const QString& path, bool nullSeparated, QStringList& names)
{
    ListTextCheck check(nullSeparated);
    ListTextSplitter lines;
    NulSplitter nulEnded;
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    QStringList found;
    for (;;) {
        const qint64 read = readPiece(file, piece);
        if (read < 0)
            return failed(path, QString::fromLocal8Bit(std::strerror(errno)));
        if (read == 0)
            break;
        const QByteArrayView bytes(piece.constData(), read);
        check.feed(bytes);
        if (const QString problem = check.problemSoFar(); !problem.isEmpty())
            return failed(path, problem);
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
        return failed(path, problem);
    return true;
}

} // namespace

bool readCopyListFile(const QString& path, bool nullSeparated, QStringList& names)
{
    if (path == u"-")
        return readNames(STDIN_FILENO, QStringLiteral("standard input"), nullSeparated, names);
    const QByteArray bytes = bytesFromName(path).value_or(path.toUtf8());
    const int file = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return failed(path, errno == ENOENT ? QStringLiteral("File not found")
                                            : QString::fromLocal8Bit(std::strerror(errno)));
    }
    const bool read = readNames(file, path, nullSeparated, names);
    ::close(file);
    return read;
}
