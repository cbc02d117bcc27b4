// ConverterSim's clock: the time source its own timing follows (the steady clock, or the
// program's virtual clock in tests), and the waits on it and on the steady clock that a reply
// makes while its bytes are paced.
#include "converter_sim.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include "sim_steady_clock.h"

namespace sim {

std::int64_t ConverterSim::clockNs() const
{
    std::lock_guard<std::mutex> l(timeMutex_);
    if (!timeSource_)
        return monoNs();
    return timeSource_() * 1000000 + timeOffsetNs_;
}

void ConverterSim::setTimeSource(std::function<qint64()> monotonicMs)
{
    const std::int64_t before = clockNs();
    std::lock_guard<std::mutex> l(timeMutex_);
    timeSource_ = std::move(monotonicMs);
    timeOffsetNs_ = timeSource_ ? before - timeSource_() * 1000000 : 0;
}

qint64 ConverterSim::nowMs() const
{
    return (clockNs() - startNs_) / 1000000;
}

void ConverterSim::clockMoved() const
{
    // Only a reply that waits for the clock, or a reader with a ring come due, listens; it is
    // woken at once instead of at its next look.
    if (clockFds_[1] < 0)
        return;
    bool wake = waitingOnClock_;
    if (!wake && running_) {
        const qint64 now = nowMs();
        std::lock_guard<std::mutex> l(mutex_);
        wake = modem_ && modem_->ringIsDue(now);
    }
    if (wake) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(clockFds_[1], &b, 1);
    }
}

void ConverterSim::drainClockPipe()
{
    char drop[64];
    while (::read(clockFds_[0], drop, sizeof drop) > 0) {
    }
}

bool ConverterSim::sleepUntil(std::int64_t deadlineNs)
{
    for (;;) {
        const std::int64_t left = deadlineNs - monoNs();
        if (left <= 0)
            return running_;
        timespec ts{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        pollfd p{wakeFds_[0], POLLIN, 0};
        const int r = ::ppoll(&p, 1, &ts, nullptr);
        if (r > 0 || !running_)
            return false;
    }
}

bool ConverterSim::waitForClock(std::int64_t deadlineNs)
{
    clockWaitNs_ = deadlineNs;
    waitingOnClock_ = true;
    signalChange();   // idle until the clock moves on
    bool go = true;
    while (go && clockNs() < deadlineNs) {
        pollfd p[3] = {{wakeFds_[0], POLLIN, 0}, {masterFd_, POLLIN, 0}, {clockFds_[0], POLLIN, 0}};
        const int r = ::poll(p, 3, 1);
        if (!running_ || (r > 0 && (p[0].revents & POLLIN)))
            go = false;
        else if (r > 0 && (p[1].revents & POLLIN)) {
            takeInput();   // a command sent meanwhile is answered after this reply
            signalChange();
        }
        if (r > 0 && (p[2].revents & POLLIN))
            drainClockPipe();
    }
    waitingOnClock_ = false;
    return go && running_;
}

}  // namespace sim
