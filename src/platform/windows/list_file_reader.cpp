#include "platform/list_file_reader.h"

#include "native_path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <io.h>

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The largest piece one read takes: its length is an unsigned int.
constexpr qint64 kLargestRead = qint64(1) << 30;

} // namespace

// Standard input is read as bytes: in text mode the C library would turn line ends and
// stop at a Ctrl+Z.
ListFileReader::ListFileReader(const QString& path)
{
    if (path == u"-") {
        m_file = ::_fileno(stdin);
        ::_setmode(m_file, _O_BINARY);
        return;
    }
    const auto native = nativePath(path);
    m_file = native ? ::_wopen(native->c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT) : -1;
    if (m_file < 0) {
        const int error = native ? errno : EINVAL;
        m_problem = error == ENOENT ? QStringLiteral("File not found") : errorText(error);
    }
    m_owned = m_file >= 0;
}

ListFileReader::~ListFileReader()
{
    if (m_owned)
        ::_close(m_file);
}

qint64 ListFileReader::readSome(char* into, qint64 size)
{
    const int got = ::_read(m_file, into, unsigned(std::min(size, kLargestRead)));
    if (got < 0)
        m_problem = errorText(errno);
    return got;
}
