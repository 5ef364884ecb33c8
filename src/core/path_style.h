#pragma once

#include <QChar>

/// How a platform writes paths: its separator, what a leading run of separators becomes,
/// and the longest path it accepts.
struct PathStyle
{
    QChar separator;
    /// A leading run of separators becomes exactly this many (a network prefix keeps two).
    int leadingSeparators;
    /// Paths of this many characters or more are not used.
    int pathLimit;

    static constexpr PathStyle windows() { return {QChar(u'\\'), 2, 260}; }
    static constexpr PathStyle posix() { return {QChar(u'/'), 1, 4096}; }
    /// The style of the platform the program was built for.
    static constexpr PathStyle native()
    {
#ifdef Q_OS_WIN
        return windows();
#else
        return posix();
#endif
    }
};
