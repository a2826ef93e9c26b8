#pragma once

#include "core/session/KeepClock.h"

// A clock the test moves: a wake-up is due once the time has come.
class ManualClock : public KeepClock {
public:
    void wakeAfter(int ms) override
    {
        wakeAt_ = now_ + ms;
        waiting_ = true;
    }
    void cancel() override { waiting_ = false; }
    bool waiting() const override { return waiting_; }
    qint64 now() const override { return now_; }

    // Moves the time on by `ms`, running each wake-up at its moment.
    void advance(qint64 ms)
    {
        const qint64 end = now_ + ms;
        while (waiting_ && wakeAt_ <= end) {
            now_ = wakeAt_;
            waiting_ = false;
            if (due)
                due();
        }
        now_ = end;
    }

private:
    qint64 now_ = 0;
    qint64 wakeAt_ = 0;
    bool waiting_ = false;
};
