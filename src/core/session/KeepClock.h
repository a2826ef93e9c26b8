#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// The clock that decides when changed pages are kept for recovery: one
// wake-up at a time and a time that only goes forward. Tests drive their own.
class KeepClock {
public:
    virtual ~KeepClock() = default;
    // `due` runs once, `ms` from now; a later call replaces an earlier one.
    virtual void wakeAfter(int ms) = 0;
    virtual void cancel() = 0;
    virtual bool waiting() const = 0;
    // Milliseconds since some fixed moment.
    virtual qint64 now() const = 0;

    std::function<void()> due;
};

// The event loop's timer.
class TimerClock : public KeepClock {
public:
    TimerClock();
    void wakeAfter(int ms) override { timer_.start(ms); }
    void cancel() override { timer_.stop(); }
    bool waiting() const override { return timer_.isActive(); }
    qint64 now() const override { return since_.elapsed(); }

private:
    QTimer timer_;
    QElapsedTimer since_;
};
