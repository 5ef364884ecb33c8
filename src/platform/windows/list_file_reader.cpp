#include "platform/list_file_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Bytes as they are: a list's lines end in CR LF or LF, and the list reader knows both.
ListFileReader::ListFileReader(const QString& path)
{
    if (path == u"-") {
        m_file = _fileno(stdin);
        _setmode(m_file, _O_BINARY);
        return;
    }
    m_file = _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (m_file < 0)
        m_problem = errno == ENOENT ? QStringLiteral("File not found") : errorText(errno);
    m_owned = m_file >= 0;
}

ListFileReader::~ListFileReader()
{
    if (m_owned)
        _close(m_file);
}

// A pipe hands over its bytes a few at a time.
qint64 ListFileReader::read(QByteArray& piece)
{
    qint64 filled = 0;
    while (filled < piece.size()) {
        const int got = _read(m_file, piece.data() + filled, unsigned(piece.size() - filled));
        if (got < 0) {
            m_problem = errorText(errno);
            return -1;
        }
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}
