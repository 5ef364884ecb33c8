/*
 * Reads a list from a named file or from standard input; the constructor keeps an open failure as
 * text, and readSome hands out the raw bytes piece by piece.
 */
#include "platform/list_file_reader.h"

#include "core/name_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

ListFileReader::ListFileReader(const QString& path)
{
    if (path == u"-") {
        m_file = STDIN_FILENO;
        return;
    }
    const QByteArray bytes = bytesFromName(path).value_or(path.toUtf8());
    m_file = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (m_file < 0)
        m_problem = errno == ENOENT ? QStringLiteral("File not found") : errorText(errno);
    // The standard input branch returns earlier, without claiming its descriptor for the
    // destructor to close.
    m_owned = m_file >= 0;
}

ListFileReader::~ListFileReader()
{
    if (m_owned)
        ::close(m_file);
}

qint64 ListFileReader::readSome(char* into, qint64 size)
{
    for (;;) {
        const ssize_t got = ::read(m_file, into, size_t(size));
        if (got >= 0)
            return got;
        // A read interrupted by a signal has not failed and is tried again.
        if (errno != EINTR) {
            m_problem = errorText(errno);
            return -1;
        }
    }
}
