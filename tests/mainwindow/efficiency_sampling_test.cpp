#include <gtest/gtest.h>

#include "mainwindow/live_status.h"
#include "status_test_support.h"

namespace {
constexpr int Down = 0x20;
constexpr int Up = 0x40;

struct EfficiencyFixture : ::testing::Test {
    LocaleGuard locale{QLocale::English, QLocale::UnitedStates};
    ProgramState st;
    FakePorts fakes;
    LiveStatus ls{st, fakes.ports()};

    EfficiencyFixture()
    {
        fakes.sources.v0 = 100;
    }
    // One record at set speed 1.000 m/s, U 400 V, cos phi 0.85.
    void feed(int vIst, int current, int s0 = Down, int vSoll = 1000)
    {
        StateBytes s;
        s.byte(2, s0).byte(32, 48).u16(30, vIst).u16(38, vSoll).u16(42, 400).u16(44, current)
            .u16(56, 85);
        ls.Statusanzeige_aktualisieren(s.b);
    }
    int count() { return ls.efficiency().EfficiencySampleCounter; }
};
}

TEST_F(EfficiencyFixture, OnlyRecordsNearTheSetSpeedGoingDownAreSampled)
{
    feed(940, 10);   // more than 5 % below
    feed(1051, 10);  // more than 5 % above
    feed(1000, 10, Up);
    feed(1000, 10, Down | Up);  // UP wins the direction box
    EXPECT_EQ(count(), 0);
    feed(960, 10);
    feed(1050, 10);
    feed(950, 10);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(ls.efficiency().EfficiencySpeedSamples[1], 960);
    EXPECT_EQ(ls.efficiency().EfficiencyPowerSamples[1], 5900);  // as shown: 5.9 kW
}

TEST_F(EfficiencyFixture, MustBeFasterThanTwiceV0)
{
    fakes.sources.v0 = 500;
    feed(1000, 10);  // 1000 is not above 2 x 500
    EXPECT_EQ(count(), 0);
    fakes.sources.v0 = 499;
    feed(1000, 10);
    EXPECT_EQ(count(), 1);
}

TEST_F(EfficiencyFixture, SixthSampleWritesTheMeansOfTheFirstFive)
{
    const int speeds[] = {960, 980, 1000, 1020, 1040};
    const int currents[] = {10, 11, 12, 13, 14};  // 5.9, 6.5, 7.1, 7.7, 8.2 kW as shown
    for (int i = 0; i < 5; ++i)
        feed(speeds[i], currents[i]);
    EXPECT_TRUE(fakes.efficiency.writes.isEmpty());
    feed(1000, 40);  // the sixth completes the count and is not averaged
    ASSERT_EQ(fakes.efficiency.writes.size(), 1);
    EXPECT_EQ(fakes.efficiency.writes[0].first, QStringLiteral("7.08"));
    EXPECT_EQ(fakes.efficiency.writes[0].second, QStringLiteral("1"));

    // Every later record writes the same means, sampled or not.
    feed(0, 0, 0);
    feed(990, 30);
    ASSERT_EQ(fakes.efficiency.writes.size(), 3);
    EXPECT_EQ(fakes.efficiency.writes[2], fakes.efficiency.writes[0]);
    EXPECT_EQ(count(), 6);

    ls.efficiency().reset();
    feed(0, 0, 0);
    EXPECT_EQ(fakes.efficiency.writes.size(), 3);
}

TEST_F(EfficiencyFixture, PowerAbove32kWDoesNotOverflow)
{
    // 400 V x 100 A x cos 0.85 = 58.9 kW: too big for a 16-bit sample in W.
    for (int i = 0; i < 6; ++i)
        feed(1000, 100);
    EXPECT_EQ(ls.efficiency().EfficiencyPowerSamples[1], 58900);
    ASSERT_EQ(fakes.efficiency.writes.size(), 1);
    EXPECT_EQ(fakes.efficiency.writes[0].first, QStringLiteral("58.9"));
}

TEST_F(EfficiencyFixture, MeansUseTheLocale)
{
    LocaleGuard german(QLocale::German, QLocale::Germany);
    for (int i = 0; i < 6; ++i)
        feed(1020, 10);
    ASSERT_EQ(fakes.efficiency.writes.size(), 1);
    EXPECT_EQ(fakes.efficiency.writes[0].first, QStringLiteral("5,9"));
    EXPECT_EQ(fakes.efficiency.writes[0].second, QStringLiteral("1,02"));
}
