/*
 * The signal handler and the event loop meet in a socket pair: onSignal writes one byte to the
 * first end, and a notifier on the second reads it and calls `ending_`. The ends and the earlier
 * handlers are file-level state, since a signal handler is given no object to work on.
 */
#include "core/session/EndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int pipeEnds[2] = {-1, -1};
struct sigaction before[std::size(kSignals)];

extern "C" void onSignal(int signal)
{
    // Only what is safe in a signal handler: one write, errno kept.
    const int saved = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[0], &number, 1);
    errno = saved;
}
}  // namespace

EndSignals::EndSignals(std::function<void(int)> ending) : ending_(std::move(ending))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char number = 0;
        // Several signals may be waiting at one wake-up; the non-blocking read fails once none is
        // left, which ends the loop.
        while (::read(pipeEnds[1], &number, 1) == 1) {
            if (ending_)
                ending_(int(number));
        }
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &before[i]);
}

EndSignals::~EndSignals()
{
    // Without a notifier the socket pair failed, and no handler was installed.
    if (!notifier_)
        return;
    // The handlers go back before the ends close, so that onSignal cannot write to a closed
    // descriptor.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &before[i], nullptr);
    notifier_.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
