/*
 * Gives a Win32 handle a single, movable owner, so that early returns and exceptions close it too.
 */
#pragma once

#include <windows.h>

#include <utility>

/// Owns an open handle and closes it once.
class Handle
{
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept
    {
        // Emptying the other object first lets a move onto itself keep its handle open.
        reset(std::exchange(other.m_handle, INVALID_HANDLE_VALUE));
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }

    HANDLE get() const { return m_handle; }
    // Both values count as closed, since some Win32 calls report failure with null and others with
    // INVALID_HANDLE_VALUE.
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        if (isOpen())
            ::CloseHandle(m_handle);
        m_handle = handle;
    }
    /// Hands the handle over to the caller, who closes it.
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};
