/*
 * Sets up the single-shot timer that calls `due` and starts the count that now() reads.
 */
#include "core/session/KeepClock.h"

TimerClock::TimerClock()
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (due)
            due();
    });
    since_.start();
}
