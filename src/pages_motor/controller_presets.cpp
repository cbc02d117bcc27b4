/*
 * Maps a rated slip in percent to starting values for the speed controller. Values below 2 % fall
 * back to BelowTwoPercent. bandPresetValues and startPresetValues list the variable and value
 * pairs in the order they are to be set.
 */
#include "pages_motor/controller_presets.h"

#include "common/number_format.h"
#include "common/reporting.h"

namespace {
struct Band {
    double from;   // lower bound, included
    SlipBandPreset preset;
};
// Tested from below: the first band whose successor starts above the slip.
constexpr Band Bands[] = {
    {2.0, {20, 80, 20}},
    {4.0, {30, 80, 20}},
    {6.0, {40, 80, 20}},
    {8.0, {50, 80, 30}},
    {10.0, {50, 60, 40}},
};
constexpr SlipBandPreset BelowTwoPercent{10, 80, 10};

constexpr PresetValue StartValues[] = {
    {Var::ParStartKp, 0},
    {Var::ParStartKi, 0},
    {Var::ParStartTorqueUp, 0},
    {Var::ParStartTorqueDown, 0},
};
}

// Every band is tested and the last one whose lower bound is met wins, so the bands must stay in
// ascending order. For example, 5.0 matches 2.0 and 4.0, giving {30, 80, 20}. 12.0 gives {50, 60,
// 40}. 1.5, a negative slip or NaN matches no band and gives {10, 80, 10}.
SlipBandPreset slipBandPreset(double slipPercent)
{
    SlipBandPreset chosen = BelowTwoPercent;
    for (const Band& band : Bands)
        if (slipPercent >= band.from)
            chosen = band.preset;
    return chosen;
}

std::array<PresetValue, 6> bandPresetValues(double slipPercent)
{
    const SlipBandPreset p = slipBandPreset(slipPercent);
    return {{{Var::ParSpeedCtrlKp, p.kp},
             {Var::ParSpeedCtrlKi, p.ki},
             {Var::ParFluxBoostF0, p.fluxBoostF0},
             {Var::ParSpeedCtrlJerk, 0},
             {Var::ParSpeedCtrlFriction, 0},
             {Var::ParSpeedCtrlKd, 0}}};
}

std::span<const PresetValue> startPresetValues() { return StartValues; }

std::optional<double> slipPercentOfText(const QString& text)
{
    double v = 0;
    // A text that parseDecimal rejects yields nothing, and the caller then sets no values.
    if (!parseDecimal(text, &v))
        return std::nullopt;
    return v;
}

QString presetFailureTitle() { return QStringLiteral("Modul Wizard"); }

QString presetFailureText(const QString& procedure, bool english)
{
    // The failure is always reported as a type mismatch.
    return failureText(procedure, AppError::typeMismatch(), english);
}
