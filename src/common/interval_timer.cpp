#include "common/interval_timer.h"

#include <algorithm>
#include <limits>

TimerScheduler::TimerScheduler(Clock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    wake_.setSingleShot(true);
    // A coarse timer may wake early, and the early wake would only arm it again.
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [this] { runDue(); });
}

TimerScheduler::~TimerScheduler() = default;

void TimerScheduler::add(IntervalTimer* t) { timers_.push_back(t); }

void TimerScheduler::remove(IntervalTimer* t)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
    rearm();
}

IntervalTimer* TimerScheduler::earliest(qint64 notAfter) const
{
    IntervalTimer* best = nullptr;
    for (IntervalTimer* t : timers_) {
        if (!t->enabled_ || t->interval_ <= 0 || t->due_ > notAfter)
            continue;
        if (!best || t->due_ < best->due_)
            best = t;
    }
    return best;
}

qint64 TimerScheduler::nextDue() const
{
    const IntervalTimer* t = earliest(std::numeric_limits<qint64>::max());
    return t ? t->due_ : -1;
}

void TimerScheduler::runDue()
{
    const quint64 serial = ++fireSerial_;
    for (;;) {
        const qint64 now = clock_.monotonicMs();
        IntervalTimer* t = nullptr;
        for (IntervalTimer* c : timers_) {
            if (!c->enabled_ || c->interval_ <= 0 || c->due_ > now || c->lastFired_ == serial)
                continue;
            if (!t || c->due_ < t->due_)
                t = c;
        }
        if (!t)
            break;
        t->lastFired_ = serial;
        t->due_ = now + t->interval_;
        rearm();   // a handler that runs a nested event loop (a modal box) lets other timers fire
        if (t->handler_) {
            auto handler = t->handler_;   // the handler may replace or delete its timer
            struct Running {
                int& count;
                explicit Running(int& c) : count(c) { ++count; }
                ~Running() { --count; }
            } running(handlersRunning_);
            handler();
        }
    }
    rearm();
}

void TimerScheduler::advance(qint64 ms)
{
    Q_ASSERT(clock_.isManual());
    const qint64 target = clock_.monotonicMs() + ms;
    for (;;) {
        IntervalTimer* t = earliest(target);
        if (!t)
            break;
        clock_.setMonotonicMs(t->due_);
        runDue();
    }
    clock_.setMonotonicMs(target);
    runDue();
}

void TimerScheduler::rearm()
{
    if (clock_.isManual()) {
        wake_.stop();
        return;
    }
    IntervalTimer* t = earliest(std::numeric_limits<qint64>::max());
    if (!t) {
        wake_.stop();
        return;
    }
    // Timers are enabled and disabled many times a poll: the wake-up stays as it is while the
    // earliest due time has not moved.
    if (wake_.isActive() && armedDue_ == t->due_)
        return;
    armedDue_ = t->due_;
    const qint64 wait = std::max<qint64>(0, t->due_ - clock_.monotonicMs());
    wake_.start(int(std::min<qint64>(wait, std::numeric_limits<int>::max())));
}

void TimerScheduler::movedLater(IntervalTimer* t, bool wasEnabled, qint64 oldDue)
{
    // The wake-up stands for another timer that is due first: it stays as it is.
    if (!clock_.isManual() && wake_.isActive() && t->due_ >= armedDue_
        && (!wasEnabled || t->interval_ <= 0 || oldDue != armedDue_))
        return;
    rearm();
}

IntervalTimer::IntervalTimer(TimerScheduler& scheduler, QString name, int intervalMs,
                             std::function<void()> handler)
    : scheduler_(scheduler), name_(std::move(name)), interval_(intervalMs),
      handler_(std::move(handler))
{
    scheduler_.add(this);
}

IntervalTimer::~IntervalTimer() { scheduler_.remove(this); }

void IntervalTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        due_ = scheduler_.clock().monotonicMs() + interval_;
    scheduler_.rearm();
}

void IntervalTimer::restart()
{
    const bool was = enabled_;
    const qint64 oldDue = due_;
    enabled_ = true;
    due_ = scheduler_.clock().monotonicMs() + interval_;
    scheduler_.movedLater(this, was, oldDue);
}

void IntervalTimer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    const bool wasFiring = interval_ > 0;
    interval_ = ms;
    // A timer that could not fire (interval 0) starts counting now.
    if (enabled_ && !wasFiring)
        due_ = scheduler_.clock().monotonicMs() + interval_;
    scheduler_.rearm();
}
