/*
 * A signal handler may call very little, so it only writes the signal's number as one byte to a
 * pipe. A socket notifier on the read end wakes the event loop, which drains the pipe and calls
 * the callback once per byte. The write end is a global because a plain handler receives no
 * context pointer.
 */
#include "platform/stop_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Where the handler writes the number of each signal for the event loop to read.
int g_signalPipe = -1;

void onSignal(int signal)
{
    // The write can change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe, &number, 1);
    errno = savedErrno;
}

} // namespace

struct StopSignals::Listener
{
    explicit Listener(std::function<void(int)> stopping) : stop(std::move(stopping)) {}
    ~Listener();
    bool listen();
    void readSignals();

    std::function<void(int)> stop;
    int pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous[std::size(kSignals)] = {};
};

StopSignals::StopSignals(std::function<void(int)> stop)
    : m_listener(std::make_unique<Listener>(std::move(stop)))
{
    if (!m_listener->listen())
        m_listener.reset();
}

StopSignals::~StopSignals() = default;

bool StopSignals::Listener::listen()
{
    // Non-blocking, so the handler cannot hang on a full pipe and readSignals ends once the pipe
    // is empty.
    if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    g_signalPipe = pipe[1];
    notifier = std::make_unique<QSocketNotifier>(pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { readSignals(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Once handled, a signal has its usual effect again: a second Ctrl+C ends the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &previous[i]);
    return true;
}

StopSignals::Listener::~Listener()
{
    // Without a notifier, no handler was installed and no pipe was opened.
    if (!notifier)
        return;
    // The earlier handlers return before the pipe closes, so later signals do not write to it.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    g_signalPipe = -1;
    notifier.reset();
    ::close(pipe[0]);
    ::close(pipe[1]);
}

void StopSignals::Listener::readSignals()
{
    unsigned char number = 0;
    while (::read(pipe[0], &number, 1) == 1)
        stop(number);
}
