#include "standard_streams.h"

#include "core/name_bytes.h"

#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

QByteArray outputBytes(const QString& text)
{
    return bytesFromName(text).value_or(text.toUtf8());
}

void writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void writeError(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool errorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

int errorTerminalWidth()
{
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
