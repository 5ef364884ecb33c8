#include "platform/stop_signals.h"

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <windows.h>

namespace {

// Whether the next console event is the program's to handle; the handler runs on a thread
// the system starts for it.
std::atomic<bool> g_armed{false};
// What a request calls; set, cleared and called on the program's main thread only.
const std::function<void(int)>* g_stop = nullptr;

// Ctrl+C and Ctrl+Break as the signals a POSIX terminal sends for them; closing the console,
// logging off and shutting down as a request to end.
int signalOf(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
        return SIGINT;
    case CTRL_BREAK_EVENT:
        return SIGBREAK;
    default:
        return SIGTERM;
    }
}

// The first request goes to the event loop; the next gets the system's own handling, which
// ends the program at once.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (!g_armed.exchange(false))
        return FALSE;
    const int signal = signalOf(event);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [signal] {
            if (g_stop)
                (*g_stop)(signal);
        },
        Qt::QueuedConnection);
    return TRUE;
}

} // namespace

struct StopSignals::Listener
{
    std::function<void(int)> stop;
};

StopSignals::StopSignals(std::function<void(int)> stop)
    : m_listener(std::make_unique<Listener>(Listener{std::move(stop)}))
{
    if (!::SetConsoleCtrlHandler(onConsoleEvent, TRUE)) {
        m_listener.reset();
        return;
    }
    g_stop = &m_listener->stop;
    g_armed = true;
}

StopSignals::~StopSignals()
{
    if (!m_listener)
        return;
    g_armed = false;
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    g_stop = nullptr;
}
