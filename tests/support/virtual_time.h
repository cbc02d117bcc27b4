#pragma once
// Driving a link or the whole program in virtual time against the converter simulator: the
// clock stands until moved, the simulator follows the same clock, and each step moves the
// clock to the next timer only once the line has settled (the simulator has answered all it
// was sent and its answer has arrived at the port).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <functional>

#include "common/clock.h"
#include "common/interval_timer.h"
#include "link/posix_comm_port.h"

namespace virtual_time {

constexpr int SettleLimitMs = 5000;   // real time, for a line that never settles
// How long a settled line must stay settled (real time). The line's counts are exact (the
// peer counts what it has read and written); the moment only covers bytes in the pty's buffers
// between the two ends. It is looked at again at every change meanwhile and once it is over.
constexpr int SettleAgainUs = 100;
// Between two looks the wait sleeps until bytes arrive or the peer's state changes; this long
// at the most (real time): for a peer that cannot say when it changes, and one that can.
constexpr int LookAgainUs = 200;
constexpr int LookAgainWithNoticeUs = 10000;

// Waits (real time) until the line has settled, serving the program's events between looks
// when `serveEvents`.
inline void awaitLine(PosixCommPort& port, bool serveEvents)
{
    QElapsedTimer real;
    real.start();
    for (;;) {
        if (serveEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (port.lineSettledThrough(SettleAgainUs))
            break;
        if (real.elapsed() > SettleLimitMs) {
            qWarning("the line did not settle within %d ms (real time)", SettleLimitMs);
            break;
        }
        port.awaitLineChange(port.linePeerSaysChanges() ? LookAgainWithNoticeUs : LookAgainUs);
    }
}

// Serves the events, then waits (real time) until the line has settled.
inline void settleLine(PosixCommPort& port)
{
    awaitLine(port, true);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Moves the manual clock from timer to timer until `done` or `timeoutMs` of virtual time have
// passed; the line settles before each look at `done`, and again after each move of the clock
// before the timers run, so that they find every byte the simulator sends up to that moment
// (a look at a reply paced on the clock would otherwise race the simulator's thread).
// `afterStep`, when given, runs after the timers of each step have run (a check of what must
// hold at every moment).
inline bool runUntil(TimerScheduler& scheduler, PosixCommPort& port,
                     const std::function<bool()>& done, int timeoutMs,
                     const std::function<void()>& afterStep = {})
{
    Clock& clock = scheduler.clock();
    const qint64 end = clock.monotonicMs() + timeoutMs;
    for (;;) {
        settleLine(port);
        if (done())
            return true;
        const qint64 now = clock.monotonicMs();
        if (now >= end)
            return false;
        const qint64 due = scheduler.nextDue();
        clock.setMonotonicMs(due < 0 ? end : std::clamp(due, now, end));
        port.clockMoved();
        awaitLine(port, false);
        scheduler.runDue();
        if (afterStep)
            afterStep();
    }
}

}  // namespace virtual_time
