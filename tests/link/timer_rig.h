#pragma once
// The link with its real timers in virtual time, the watchdog's restarts counted.
#include "link/link_timer_set.h"
#include "support/fake_comm_port.h"
#include "support/timed_link.h"

struct TimerRig : TimedLink<FakeCommPort> {
    int restarts = 0;

    TimerRig() : TimedLink(QDateTime(QDate(2026, 3, 2), QTime(10, 0)))
    {
        timers.setProgrammstart0([this] { ++restarts; });
        timers.TimerInit();
    }
    bool on(LinkTimer t) { return timers.isTimerEnabled(t); }
    void advance(qint64 ms) { ctx.scheduler.advance(ms); }
};
