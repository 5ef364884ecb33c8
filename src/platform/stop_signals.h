#pragma once

#include <functional>
#include <memory>

/// While it lives, the requests to stop that reach a program from its terminal or from the
/// system (Ctrl+C, and on POSIX SIGTERM and SIGHUP) ask the program to stop: `stop` is called
/// with the signal's number from the event loop, never from the handler, so it may do
/// anything. A second such request ends the program at once, as it would have.
class StopSignals
{
public:
    explicit StopSignals(std::function<void(int signal)> stop);
    ~StopSignals();

    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct Listener;
    std::unique_ptr<Listener> m_listener;
};
