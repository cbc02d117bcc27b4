#pragma once
// The distance-calibration page Form_Streckeneichung: one of three calibration modes and the
// inputs of each (mode 1 from the mechanics, mode 2 from a pair of speeds, mode 3 from a
// learning trip with the pulses of the last trip). The inputs of the other modes are greyed.
#include <QString>
#include <cstdint>
#include <optional>

#include "pages/page_table.h"

namespace CalibrationPage {
extern const char* const Caption;
const PageTable& table();

constexpr Var Mode = Var::ParCalibrationMode;
constexpr Var Pulses = Var::ParCalibrationPulses;

// The inputs a mode enables (the others are disabled; each keeps its value).
struct ModeInputs {
    bool sheave = false;        // mode 1: sheave diameter, gear ratio, suspension
    bool gear = false;
    bool suspension = false;
    bool motorSpeed = false;    // mode 2: a motor speed and its car speed
    bool carSpeed = false;
    bool learningTrip = false;  // mode 3: learning trip, pulse box and the take-over
    bool pulseBox = false;
    bool takeOver = false;
    bool operator==(const ModeInputs&) const = default;
};

// The inputs of mode 1, 2 or 3; nothing for a mode without an option (0), which leaves the
// inputs as they were.
std::optional<ModeInputs> modeInputs(std::int64_t mode);

// The pulse box: the count as a whole number.
QString pulsesText(std::int64_t pulses);
}
