#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>
#include <malloc.h>
#include <vector>

/// Milliseconds in `ns` nanoseconds.
inline double msFromNs(qint64 ns)
{
    return double(ns) / 1e6;
}

/// Milliseconds since `timer` was started.
inline double elapsedMs(const QElapsedTimer& timer)
{
    return msFromNs(timer.nsecsElapsed());
}

/// Milliseconds that one call of `work` takes.
template <typename Work> double timeMs(Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return elapsedMs(timer);
}

/// The middle value (the upper middle one for an even count); `values` must not be empty.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Bytes the heap has handed out and not yet taken back.
inline std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}
