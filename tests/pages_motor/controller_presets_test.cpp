// The speed-controller presets by slip band: the band edges, the order and the zeros the band
// values come in, the start values, and the slip read from the slip box's text.
#include <gtest/gtest.h>

#include "pages_motor/controller_presets.h"
#include "pages/page_test_support.h"

// A slip band includes its lower edge and excludes its upper one: 1.9 stays in the first band and
// 2.0 opens the second. A negative slip falls into the lowest band and 83.3 into the top one. Ki
// stays 80 until the band from 10 % lowers it to 60.
TEST(ControllerPresets, BandsAreClosedBelowAndOpenAbove)
{
    const struct {
        double slip;
        SlipBandPreset preset;
    } cases[] = {
        {-3.0, {10, 80, 10}}, {0.0, {10, 80, 10}},  {1.9, {10, 80, 10}}, {2.0, {20, 80, 20}},
        {3.9, {20, 80, 20}},  {4.0, {30, 80, 20}},  {5.9, {30, 80, 20}}, {6.0, {40, 80, 20}},
        {7.9, {40, 80, 20}},  {8.0, {50, 80, 30}},  {9.9, {50, 80, 30}}, {10.0, {50, 60, 40}},
        {83.3, {50, 60, 40}},
    };
    for (const auto& c : cases) {
        const SlipBandPreset p = slipBandPreset(c.slip);
        EXPECT_EQ(p, c.preset) << c.slip << " -> " << p.kp << "/" << p.ki << "/" << p.fluxBoostF0;
    }
}

TEST(ControllerPresets, BandValuesComeInTheirOrderWithJerkFrictionAndKdAtZero)
{
    // 8.0 sits on the lower edge of the band from 8 %, giving Kp 50, Ki 80 and flux boost 30,
    // followed by jerk, friction and Kd at 0.
    const auto values = bandPresetValues(8.0);
    const Var vars[] = {Var::ParSpeedCtrlKp,   Var::ParSpeedCtrlKi,       Var::ParFluxBoostF0,
                        Var::ParSpeedCtrlJerk, Var::ParSpeedCtrlFriction, Var::ParSpeedCtrlKd};
    const std::int64_t expected[] = {50, 80, 30, 0, 0, 0};
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].var, vars[i]) << i;
        EXPECT_EQ(values[i].value, expected[i]) << vars[i];
    }
    const Var startVars[] = {Var::ParStartKp, Var::ParStartKi, Var::ParStartTorqueUp,
                             Var::ParStartTorqueDown};
    // There are exactly four start values, all 0, in this order.
    ASSERT_EQ(startPresetValues().size(), std::size(startVars));
    for (std::size_t i = 0; i < std::size(startVars); ++i) {
        EXPECT_EQ(startPresetValues()[i].var, startVars[i]);
        EXPECT_EQ(startPresetValues()[i].value, 0) << startVars[i];
    }
}

// The slip as shown decides: a slip of 3.96 % shows 4,0 and falls into the band from 4 %.
TEST(ControllerPresets, SlipIsReadFromTheTextAsShown)
{
    // The German locale makes the comma the decimal separator that 4,0 needs.
    const LocaleScope locale = german();
    const std::optional<double> shown = slipPercentOfText(QStringLiteral("4,0"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(slipBandPreset(*shown), (SlipBandPreset{30, 80, 20}));
    EXPECT_EQ(slipBandPreset(*slipPercentOfText(QStringLiteral("1,9"))), (SlipBandPreset{10, 80, 10}));
    // Blanks, or a unit after the number, make the text unreadable.
    for (const char* bad : {"", " ", "abc", "4,0 %"})
        EXPECT_FALSE(slipPercentOfText(QString::fromUtf8(bad))) << bad;
}

TEST(ControllerPresets, AFailureNamesTheProcedureUnderTheWizardsTitle)
{
    EXPECT_EQ(presetFailureTitle(), QStringLiteral("Modul Wizard"));
    // The text joins the procedure's name, 13 and a message with CRLF. The flag picks the English
    // message when true and the German one when false.
    EXPECT_EQ(presetFailureText(QStringLiteral("Default DRegler"), false),
              QStringLiteral("Default DRegler\r\n13\r\nTypen unverträglich"));
    EXPECT_EQ(presetFailureText(QStringLiteral("Default DRegler"), true),
              QStringLiteral("Default DRegler\r\n13\r\nType mismatch"));
}
