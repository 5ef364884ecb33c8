#include "platform/stop_signals.h"

#include <QMetaObject>
#include <QObject>

#include <csignal>
#include <mutex>
#include <windows.h>

namespace {

// The console calls its handler on a thread of its own, so what the handler reads is
// guarded; a listener goes only once no handler is reading it.
std::mutex g_lock;
bool g_requested = false;
// Where the requests go: an object of the thread that made the listener, whose event loop
// then calls `stop`. Null while nobody listens.
QObject* g_receiver = nullptr;
std::function<void(int)>* g_stop = nullptr;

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

BOOL WINAPI onConsoleEvent(DWORD event)
{
    {
        const std::lock_guard guard(g_lock);
        // A second request has its usual effect: the program ends at once.
        if (!g_receiver || g_requested)
            return FALSE;
        g_requested = true;
        std::function<void(int)>* stop = g_stop;
        const int signal = signalOf(event);
        QMetaObject::invokeMethod(g_receiver, [stop, signal] { (*stop)(signal); }, Qt::QueuedConnection);
    }
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    // The console being closed, or the session ending, ends the process as soon as this
    // returns: it waits for the program to stop instead, as long as the system allows.
    ::Sleep(INFINITE);
    return TRUE;
}

void forget()
{
    const std::lock_guard guard(g_lock);
    g_receiver = nullptr;
    g_stop = nullptr;
}

} // namespace

struct StopSignals::Listener
{
    explicit Listener(std::function<void(int)> stopping) : stop(std::move(stopping)) {}
    std::function<void(int)> stop;
    QObject receiver;
};

StopSignals::StopSignals(std::function<void(int)> stop)
    : m_listener(std::make_unique<Listener>(std::move(stop)))
{
    {
        const std::lock_guard guard(g_lock);
        g_receiver = &m_listener->receiver;
        g_stop = &m_listener->stop;
        g_requested = false;
    }
    if (::SetConsoleCtrlHandler(onConsoleEvent, TRUE))
        return;
    forget();
    m_listener.reset();
}

// A request already posted goes with the receiver, unread.
StopSignals::~StopSignals()
{
    if (!m_listener)
        return;
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    forget();
}
