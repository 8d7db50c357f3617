/*
 * Carries a signal from the handler through a pipe to the event loop, where the notifier's slot
 * emits the Qt signal.
 */
#include "signal_listener.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Global because a handler receives no object; a second listener would overwrite these
// descriptors.
int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

} // namespace

SignalListener::SignalListener(QObject* parent) : QObject(parent)
{
    // Non-blocking, so a full pipe cannot hang the handler and readPipe()'s loop ends once the
    // pipe is empty.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SignalListener::readPipe);
    struct sigaction action
    {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

SignalListener::~SignalListener()
{
    // The handlers go first, so that no later signal writes to a closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    m_notifier.reset();
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SignalListener::readPipe()
{
    char buffer[16];
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {}
    emit terminationRequested();
}
