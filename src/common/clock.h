#pragma once
// The program's one clock: wall time of day, date and a monotonic count.
// Tests switch it to manual mode and move it forward themselves.
#include <QDateTime>
#include <QtGlobal>
#include <atomic>

class Clock {
public:
    Clock();

    QDateTime now() const;          // local date and time
    QDate today() const { return now().date(); }
    int secondsOfDay() const;       // hours*3600 + minutes*60 + seconds, whole seconds
    qint64 epochSecond() const;     // whole seconds since 1970 UTC; cheap, unlike now()
    qint64 monotonicMs() const;     // never goes back; unaffected by wall-clock changes

    // Manual mode for tests: time stands still until advanced.
    void setManual(const QDateTime& start);
    // Manual mode from the present wall and monotonic time: nothing jumps, time just stands.
    void holdAtNow();
    bool isManual() const { return manual_; }
    void advanceMs(qint64 ms);      // manual mode only: wall and monotonic time move together
    void setMonotonicMs(qint64 ms); // manual mode only: move forward to an absolute count

private:
    // The monotonic count may be read from other threads (a simulator on this clock).
    std::atomic<bool> manual_{false};
    QDateTime manualStart_;
    qint64 manualMonoStart_ = 0;
    std::atomic<qint64> manualMono_{0};
};

// Seconds elapsed between two seconds-of-day readings, taken modulo one day.
int elapsedSecondsOfDay(int startSecond, int nowSecond);
