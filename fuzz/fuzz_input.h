#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

/// The input as bytes, without a copy.
inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// The input cut at every NUL: the fields of inputs that hold several texts (no name or
/// argument can hold a NUL, so it is a separator that takes nothing away).
inline QByteArrayList fuzzFields(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
}

/// Stops the run with the broken law's description, so libFuzzer keeps the input as a crash.
inline void requireLaw(const QString& broken)
{
    if (broken.isEmpty())
        return;
    std::fprintf(stderr, "law broken: %s\n", qPrintable(broken));
    std::abort();
}
