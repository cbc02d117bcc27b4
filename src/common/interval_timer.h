#pragma once
// Timers with the semantics the program's forms rely on:
// - enabling an enabled timer does not restart it; disabling and enabling does;
// - changing the interval does not restart a running timer (the next tick keeps its due time);
// - a late tick fires once: missed ticks coalesce, the next one is due an interval after it;
// - an interval of 0 never fires.
// All timers share one scheduler, which runs on the GUI thread with a QTimer, or in virtual
// time when its clock is manual and a test calls advance().
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "common/clock.h"

class IntervalTimer;

class TimerScheduler : public QObject {
    Q_OBJECT
public:
    explicit TimerScheduler(Clock& clock, QObject* parent = nullptr);
    ~TimerScheduler() override;

    Clock& clock() { return clock_; }

    // Virtual time: moves the manual clock forward by ms, firing every timer that falls due on
    // the way, in due order, with the clock standing at each due time.
    void advance(qint64 ms);
    // Fires every timer whose due time has passed (each at most once).
    void runDue();
    // The earliest due time of an enabled timer; -1 when none will fire.
    qint64 nextDue() const;
    // A timer's handler is running (also while it waits in a nested event loop).
    bool handlerRunning() const { return handlersRunning_ > 0; }

private:
    friend class IntervalTimer;
    void add(IntervalTimer* t);
    void remove(IntervalTimer* t);
    void rearm();
    // t has been moved to a later due time (or enabled) from oldDue.
    void movedLater(IntervalTimer* t, bool wasEnabled, qint64 oldDue);
    IntervalTimer* earliest(qint64 notAfter) const;

    Clock& clock_;
    std::vector<IntervalTimer*> timers_;
    QTimer wake_;
    qint64 armedDue_ = 0;   // the due time wake_ was started for
    quint64 fireSerial_ = 0;
    int handlersRunning_ = 0;
};

class IntervalTimer {
public:
    IntervalTimer(TimerScheduler& scheduler, QString name, int intervalMs,
                  std::function<void()> handler = {});
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    void setEnabled(bool on);
    // Disabled and enabled again in one step: due an interval from now. A restart that moves the
    // timer later than the next wake-up costs no re-arming.
    void restart();
    bool isEnabled() const { return enabled_; }
    void setInterval(int ms);
    int interval() const { return interval_; }
    const QString& name() const { return name_; }
    qint64 dueAt() const { return due_; }

private:
    friend class TimerScheduler;
    TimerScheduler& scheduler_;
    QString name_;
    int interval_;
    bool enabled_ = false;
    qint64 due_ = 0;
    quint64 lastFired_ = 0;
    std::function<void()> handler_;
};
