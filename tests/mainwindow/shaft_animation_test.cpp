/*
 * Drives the shaft animation through a manually advanced scheduler. Opening places the car at 3000
 * and starts a timer. Each 300 ms step moves the car by 200 in the direction named in status box
 * 3, provided box 1 shows 'v0' and the Online switch is set. Each move is reported to the onMoved
 * callback.
 */
#include <gtest/gtest.h>

#include "mainwindow/shaft_animation.h"

namespace {
struct ShaftFixture : ::testing::Test {
    Clock clock;
    // Both pointers are created in SetUp and deleted in TearDown, shaft first because it holds the
    // scheduler.
    TimerScheduler* sched = nullptr;
    StatusDisplayModel display;
    Switches sw;
    ShaftAnimation* shaft = nullptr;
    std::vector<int> moves;

    void SetUp() override
    {
        clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0)));
        sched = new TimerScheduler(clock);
        shaft = new ShaftAnimation(*sched, display, sw);
        shaft->setOnMoved([this](int p) { moves.push_back(p); });
        sw.Online = true;
    }
    void TearDown() override
    {
        delete shaft;
        delete sched;
    }
    void show(const char* s1, const char* s3)
    {
        display.setText(StatusBox::signal(1), QString::fromLatin1(s1));
        display.setText(StatusBox::signal(3), QString::fromLatin1(s3));
    }
};
}

TEST_F(ShaftFixture, OpeningPutsTheCarAt3000AndStartsTheTimer)
{
    EXPECT_FALSE(shaft->timerRunning());
    shaft->open();
    EXPECT_EQ(shaft->position(), 3000);
    EXPECT_TRUE(shaft->timerRunning());
}

TEST_F(ShaftFixture, GoingDownEvery300msAndWrappingToTheTop)
{
    show("v0", "DN");
    shaft->open();
    // The step fires on the 300 ms boundary, not one millisecond earlier.
    sched->advance(300);
    EXPECT_EQ(shaft->position(), 3200);
    sched->advance(299);
    EXPECT_EQ(shaft->position(), 3200);
    sched->advance(1);
    EXPECT_EQ(shaft->position(), 3400);
    while (shaft->position() != 7000)
        sched->advance(300);
    sched->advance(300);
    EXPECT_EQ(shaft->position(), 7200);
    sched->advance(300);
    // Past 7200 a downward step lands at 600; upward, past 200 a step lands at 6800.
    EXPECT_EQ(shaft->position(), 600);
}

TEST_F(ShaftFixture, GoingUpAndWrappingToTheBottom)
{
    show("v0", "UP");
    shaft->open();
    shaft->step();
    EXPECT_EQ(shaft->position(), 2800);
    while (shaft->position() != 400)
        shaft->step();
    shaft->step();
    EXPECT_EQ(shaft->position(), 200);
    shaft->step();
    EXPECT_EQ(shaft->position(), 6800);
}

TEST_F(ShaftFixture, StandsWithoutV0OrDirection)
{
    shaft->open();
    // Each pair lacks either 'v0' or a direction.
    for (auto [s1, s3] : {std::pair{"v1", "DN"}, {"", "UP"}, {"v0", ""}}) {
        show(s1, s3);
        shaft->step();
        EXPECT_EQ(shaft->position(), 3000) << s1 << s3;
    }
}

TEST_F(ShaftFixture, StandsOnStaleDataWhileOfflineInBothDirections)
{
    shaft->open();
    sw.Online = false;
    show("v0", "DN");
    shaft->step();
    EXPECT_EQ(shaft->position(), 3000);
    show("v0", "UP");
    shaft->step();
    EXPECT_EQ(shaft->position(), 3000);
    sw.Online = true;
    shaft->step();
    EXPECT_EQ(shaft->position(), 2800);
}

TEST_F(ShaftFixture, ReopeningResetsTheCar)
{
    show("v0", "DN");
    shaft->open();
    // 900 ms is three steps: 3000 + 3 × 200 = 3600.
    sched->advance(900);
    EXPECT_EQ(shaft->position(), 3600);
    shaft->open();
    EXPECT_EQ(shaft->position(), 3000);
    EXPECT_EQ(moves.back(), 3000);
}
