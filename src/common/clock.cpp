/*
 * Answers wall time and a monotonic count, either from the system or, in manual mode, from a fixed
 * start plus how far the manual count has moved since setManual or holdAtNow. Wall and monotonic
 * time therefore advance together in manual mode.
 */
#include "common/clock.h"

#include <QElapsedTimer>

namespace {
qint64 systemMonotonicMs()
{
    // The timer starts on the first call, so the system count is milliseconds since the first
    // reading in this process.
    static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
    return timer.elapsed();
}
}

Clock::Clock() = default;

QDateTime Clock::now() const
{
    if (manual_)
        return manualStart_.addMSecs(manualMono_ - manualMonoStart_);
    return QDateTime::currentDateTime();
}

int Clock::secondsOfDay() const
{
    const QTime t = now().time();
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

qint64 Clock::epochSecond() const
{
    if (manual_) {
        const qint64 ms = manualStart_.toMSecsSinceEpoch() + (manualMono_ - manualMonoStart_);
        // Floors for times before 1970: ms = -1500 gives (-1500 - 999) / 1000 = -2, not the
        // truncated -1.
        return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    }
    return QDateTime::currentSecsSinceEpoch();
}

qint64 Clock::monotonicMs() const
{
    return manual_ ? manualMono_.load() : systemMonotonicMs();
}

void Clock::setManual(const QDateTime& start)
{
    manual_ = true;
    manualStart_ = start;
    // The current count becomes the base, so now() reads `start` exactly and monotonicMs() goes on
    // from its value without going back.
    manualMonoStart_ = manualMono_;
}

void Clock::holdAtNow()
{
    const qint64 mono = systemMonotonicMs();
    manualStart_ = QDateTime::currentDateTime();
    manualMono_ = mono;
    manualMonoStart_ = mono;
    // manual_ is set last, after the manual count equals the system count just read, so a reader
    // on another thread sees no jump.
    manual_ = true;
}


void Clock::advanceMs(qint64 ms)
{
    Q_ASSERT(manual_);
    // A zero or negative step is ignored, so the count never goes back.
    if (ms > 0)
        manualMono_ += ms;
}

void Clock::setMonotonicMs(qint64 ms)
{
    Q_ASSERT(manual_);
    if (ms > manualMono_)
        manualMono_ = ms;
}

int elapsedSecondsOfDay(int startSecond, int nowSecond)
{
    // Wraps past midnight: start 86000, now 400 gives (-85600 % 86400 + 86400) % 86400 = 800.
    return ((nowSecond - startSecond) % 86400 + 86400) % 86400;
}
