#pragma once
// Starting values of the speed controller chosen by the motor's rated slip, for the speed-
// controller page's "Default" button and the commissioning wizard alike. The slip comes as the
// text the slip box shows ("#0.0", regional), so the band is chosen on the slip as shown:
// 3.96 % shows as 4.0 and falls into the band from 4 %.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "parameters/parameter_vars.h"

// One band of the table: closed below, open above.
struct SlipBandPreset {
    int kp = 0;           // %
    int ki = 0;           // ms
    int fluxBoostF0 = 0;  // %
    bool operator==(const SlipBandPreset&) const = default;
};
SlipBandPreset slipBandPreset(double slipPercent);

// A value the presets set, by the field-table variable of its pair (the stored value).
struct PresetValue {
    Var var;
    std::int64_t value;
};
// Kp, Ki and the flux boost at standstill of the slip's band, then K-Ruck, the friction
// coefficient and Kd at 0, in the order they are set.
std::array<PresetValue, 6> bandPresetValues(double slipPercent);
// Set by the page's "Default" button only, after the band values: the start gains at 0 and both
// start torques at 0 %.
std::span<const PresetValue> startPresetValues();

// The slip of a slip box's text read by the regional rules; nothing for a text that is no number.
std::optional<double> slipPercentOfText(const QString& text);

// A slip text that is no number is reported under this title, with the procedure's name, the
// error number and its description; nothing is set then.
QString presetFailureTitle();
QString presetFailureText(const QString& procedure, bool english);
