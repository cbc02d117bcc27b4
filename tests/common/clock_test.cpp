#include <gtest/gtest.h>

#include "common/clock.h"

TEST(Clock, ManualTimeMovesWallAndMonotonicTogether)
{
    Clock c;
    c.setManual(QDateTime(QDate(2026, 4, 1), QTime(23, 59, 58)));
    EXPECT_EQ(c.secondsOfDay(), 86398);
    const qint64 m = c.monotonicMs();
    c.advanceMs(2500);
    EXPECT_EQ(c.monotonicMs() - m, 2500);
    EXPECT_EQ(c.secondsOfDay(), 0);
    EXPECT_EQ(c.today(), QDate(2026, 4, 2));
}

TEST(Clock, ElapsedSecondsWrapAtMidnight)
{
    EXPECT_EQ(elapsedSecondsOfDay(86398, 3), 5);
    EXPECT_EQ(elapsedSecondsOfDay(100, 105), 5);
    EXPECT_EQ(elapsedSecondsOfDay(100, 100), 0);
}
