#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

/// A fixed amount of memory that the threads of a copy run share out among themselves.
class ByteBudget
{
public:
    explicit ByteBudget(qint64 total) : m_total(total), m_free(total) {}

    /// Waits until `bytes` are free and takes them; false once the budget is cancelled.
    bool take(qint64 bytes)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_cancelled || m_free >= bytes; });
        if (m_cancelled)
            return false;
        m_free -= bytes;
        return true;
    }
    void give(qint64 bytes)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_free += bytes;
        }
        m_changed.notify_all();
    }
    /// The bytes taken and not given back.
    qint64 inUse()
    {
        const std::lock_guard lock(m_mutex);
        return m_total - m_free;
    }
    /// Wakes every waiting thread with a refusal, now and later.
    void cancel()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const qint64 m_total;
    qint64 m_free;
    bool m_cancelled = false;
};
