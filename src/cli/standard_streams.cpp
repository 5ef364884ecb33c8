#include "standard_streams.h"

#include "core/name_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The first failure to write standard output: errno is gone by the time it is asked for.
int g_outputError = 0;

} // namespace

QByteArray outputBytes(const QString& text)
{
    return bytesFromName(text).value_or(text.toUtf8());
}

void writeOut(const QByteArray& bytes)
{
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) &&
        g_outputError == 0)
        g_outputError = errno;
}

void writeError(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

QString standardOutputProblem()
{
    if (std::fflush(stdout) != 0 && g_outputError == 0)
        g_outputError = errno;
    return g_outputError == 0 ? QString() : QString::fromLocal8Bit(std::strerror(g_outputError));
}
