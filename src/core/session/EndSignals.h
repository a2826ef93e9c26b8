#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, kill, Ctrl+C in the
// terminal) reach the event loop as a call of `ending` instead of ending the
// program at once: the handler only writes the signal's number to a pipe.
// One at a time in a process; the handlers are put back when it goes.
class EndSignals {
public:
    explicit EndSignals(std::function<void(int signal)> ending);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    std::function<void(int)> ending_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
