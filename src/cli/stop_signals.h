#pragma once

#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <memory>

/// While it lives, Ctrl+C (SIGINT), SIGTERM and SIGHUP ask the program to stop: `stop` is
/// called with the signal's number from the event loop, never from the signal handler, so
/// it may do anything. A second such signal ends the program at once, as it would have.
class StopSignals
{
public:
    explicit StopSignals(std::function<void(int signal)> stop);
    ~StopSignals();

    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void readSignals();

    std::function<void(int)> m_stop;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previous[3] = {};
};
