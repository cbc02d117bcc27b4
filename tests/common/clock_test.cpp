/*
 * Tests the clock's manual time, which moves only through advanceMs, and the midnight wrap of
 * elapsed seconds.
 */
#include <gtest/gtest.h>

#include "common/clock.h"

TEST(Clock, ManualTimeMovesWallAndMonotonicTogether)
{
    Clock c;
    c.setManual(QDateTime(QDate(2026, 4, 1), QTime(23, 59, 58)));
    // 23:59:58 is 86398 seconds into the day; 2500 ms later the count wraps past midnight to 0 and
    // the date moves on.
    EXPECT_EQ(c.secondsOfDay(), 86398);
    const qint64 m = c.monotonicMs();
    c.advanceMs(2500);
    EXPECT_EQ(c.monotonicMs() - m, 2500);
    EXPECT_EQ(c.secondsOfDay(), 0);
    EXPECT_EQ(c.today(), QDate(2026, 4, 2));
}

TEST(Clock, ElapsedSecondsWrapAtMidnight)
{
    // 86398 to 3 crosses midnight: 2 seconds up to 86400, plus 3 after it, gives 5.
    EXPECT_EQ(elapsedSecondsOfDay(86398, 3), 5);
    EXPECT_EQ(elapsedSecondsOfDay(100, 105), 5);
    EXPECT_EQ(elapsedSecondsOfDay(100, 100), 0);
}

TEST(Clock, HeldAtNowStandsWithoutAJumpAndMovesOnlyWhenAdvanced)
{
    Clock c;
    const QDateTime wallBefore = QDateTime::currentDateTime();
    const qint64 monoBefore = c.monotonicMs();
    c.holdAtNow();
    EXPECT_TRUE(c.isManual());
    const qint64 held = c.monotonicMs();
    EXPECT_GE(held, monoBefore);
    EXPECT_LT(held - monoBefore, 1000);
    EXPECT_LE(qAbs(c.now().msecsTo(wallBefore)), 1000);
    c.advanceMs(250);
    EXPECT_EQ(c.monotonicMs(), held + 250);
}

