#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "common/interval_timer.h"

namespace {
struct TimerFixture : ::testing::Test {
    Clock clock;
    TimerScheduler* sched = nullptr;
    void SetUp() override
    {
        clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)));
        sched = new TimerScheduler(clock);
    }
    void TearDown() override { delete sched; }
};
}

TEST_F(TimerFixture, EnablingAnEnabledTimerDoesNotRestartIt)
{
    int ticks = 0;
    IntervalTimer t(*sched, "t", 100, [&] { ++ticks; });
    t.setEnabled(true);
    sched->advance(60);
    t.setEnabled(true);
    sched->advance(40);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerFixture, DisableThenEnableRestarts)
{
    int ticks = 0;
    IntervalTimer t(*sched, "t", 100, [&] { ++ticks; });
    t.setEnabled(true);
    sched->advance(60);
    t.setEnabled(false);
    t.setEnabled(true);
    sched->advance(60);
    EXPECT_EQ(ticks, 0);
    sched->advance(40);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerFixture, RestartIsDisableThenEnable)
{
    // Running or not, a restart makes the timer due one interval from now.
    for (bool runningBefore : {true, false}) {
        int ticks = 0;
        IntervalTimer t(*sched, "t", 100, [&] { ++ticks; });
        t.setEnabled(runningBefore);
        sched->advance(60);
        t.restart();
        EXPECT_TRUE(t.isEnabled());
        sched->advance(99);
        EXPECT_EQ(ticks, 0) << runningBefore;
        sched->advance(1);
        EXPECT_EQ(ticks, 1) << runningBefore;
    }
}

TEST_F(TimerFixture, IntervalChangeKeepsTheDueTime)
{
    std::vector<qint64> at;
    IntervalTimer t(*sched, "t", 100, [&] { at.push_back(clock.monotonicMs()); });
    const qint64 start = clock.monotonicMs();
    t.setEnabled(true);
    sched->advance(50);
    t.setInterval(500);
    sched->advance(600);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0] - start, 100);
    EXPECT_EQ(at[1] - start, 600);
}

TEST_F(TimerFixture, MissedTicksCoalesce)
{
    int ticks = 0;
    IntervalTimer t(*sched, "t", 100, [&] { ++ticks; });
    t.setEnabled(true);
    clock.advanceMs(1000);  // the GUI thread was blocked for ten intervals
    sched->runDue();
    EXPECT_EQ(ticks, 1);
    sched->advance(99);
    EXPECT_EQ(ticks, 1);
    sched->advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerFixture, OneShotDisablesItselfAndZeroIntervalNeverFires)
{
    int once = 0, never = 0;
    IntervalTimer* self = nullptr;
    IntervalTimer oneShot(*sched, "once", 50, [&] { self->setEnabled(false); ++once; });
    self = &oneShot;
    IntervalTimer zero(*sched, "zero", 0, [&] { ++never; });
    oneShot.setEnabled(true);
    zero.setEnabled(true);
    sched->advance(1000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(never, 0);
}

TEST_F(TimerFixture, TimersFireInDueOrder)
{
    QString order;
    IntervalTimer a(*sched, "a", 300, [&] { order += 'a'; });
    IntervalTimer b(*sched, "b", 200, [&] { order += 'b'; });
    a.setEnabled(true);
    b.setEnabled(true);
    sched->advance(600);
    EXPECT_EQ(order, "babab");  // b@200, a@300, b@400, then a and b both @600 in start order
}

TEST(TimerRealTime, OtherTimersFireWhileAHandlerRunsANestedEventLoop)
{
    Clock clock;
    TimerScheduler sched(clock);
    int inner = 0;
    int innerDuringOuter = 0;
    bool outerDone = false;
    IntervalTimer innerTimer(sched, "inner", 20, [&] { ++inner; });
    IntervalTimer outer(sched, "outer", 10, [&] {
        if (outerDone)
            return;
        outerDone = true;   // touches no timer, so nothing else re-arms the scheduler
        QEventLoop loop;   // what a modal message box does
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
        innerDuringOuter = inner;
    });
    innerTimer.setEnabled(true);
    outer.setEnabled(true);
    QEventLoop wait;
    QTimer::singleShot(250, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_GE(innerDuringOuter, 2);
}

TEST(TimerRealTime, RestartsOfTheEarliestAndOfALaterTimerKeepEveryDueTime)
{
    // A restart that leaves the wake-up where it is must not lose a timer that is due first,
    // nor one that was due first and now is later.
    Clock clock;
    TimerScheduler sched(clock);
    QElapsedTimer since;
    qint64 shortAt = -1, longAt = -1;
    IntervalTimer shortOne(sched, "short", 40, [&] { if (shortAt < 0) shortAt = since.elapsed(); });
    IntervalTimer longOne(sched, "long", 30, [&] { if (longAt < 0) longAt = since.elapsed(); });
    since.start();
    shortOne.setEnabled(true);
    longOne.setEnabled(true);   // due first
    longOne.setInterval(120);
    longOne.restart();          // now due after the short one
    shortOne.restart();
    QEventLoop wait;
    QTimer::singleShot(400, &wait, &QEventLoop::quit);
    wait.exec();
    // Both fired, neither before its time, the short one first. The program's clock counts
    // whole milliseconds, so a due time can fall up to 1 ms before this test's own count.
    EXPECT_GE(shortAt, 40 - 1);
    EXPECT_GE(longAt, 120 - 1);
    EXPECT_LT(shortAt, longAt);
}

TEST(TimerRealTime, ATimerRestartedOnEveryTickNeitherHoldsBackTheTickNorFires)
{
    // The polling tick resets the watchdog on every run: the tick keeps its pace and the
    // watchdog, always restarted before its time, never fires.
    for (bool viaRestart : {false, true}) {
        Clock clock;
        TimerScheduler sched(clock);
        int ticks = 0;
        int watchdogFired = 0;
        IntervalTimer watchdog(sched, "watchdog", 2000, [&] { ++watchdogFired; });
        IntervalTimer tick(sched, "tick", 20, [&] {
            ++ticks;
            if (viaRestart) {
                watchdog.restart();
            } else {
                watchdog.setEnabled(false);
                watchdog.setEnabled(true);
            }
        });
        watchdog.setEnabled(true);
        tick.setEnabled(true);
        QEventLoop wait;
        QTimer::singleShot(400, &wait, &QEventLoop::quit);
        wait.exec();
        EXPECT_GE(ticks, 5) << viaRestart;
        EXPECT_EQ(watchdogFired, 0) << viaRestart;
        EXPECT_TRUE(watchdog.isEnabled());
    }
}

namespace {
TEST_F(TimerFixture, NextDueIsTheEarliestEnabledTimer)
{
    EXPECT_EQ(sched->nextDue(), -1);
    IntervalTimer slow(*sched, QStringLiteral("slow"), 500);
    IntervalTimer fast(*sched, QStringLiteral("fast"), 120);
    IntervalTimer never(*sched, QStringLiteral("never"), 0);
    never.setEnabled(true);
    EXPECT_EQ(sched->nextDue(), -1);   // interval 0 never fires
    const qint64 t0 = clock.monotonicMs();
    slow.setEnabled(true);
    EXPECT_EQ(sched->nextDue(), t0 + 500);
    fast.setEnabled(true);
    EXPECT_EQ(sched->nextDue(), t0 + 120);
    clock.setMonotonicMs(sched->nextDue());
    sched->runDue();
    EXPECT_EQ(sched->nextDue(), t0 + 240);
    fast.setEnabled(false);
    EXPECT_EQ(sched->nextDue(), t0 + 500);
}
}
