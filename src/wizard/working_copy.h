#pragma once
// The commissioning wizard's working copy: one variable per wizard field, in the units of its
// page variable, with its own width (16-bit copies signed, bytes unsigned, the others signed
// 32-bit). Every entry into the wizard loads it from the parameter model, the wizard pages edit
// only it, and the finish copies it back. One descriptor table lists the fields in load order:
// the copy, its page variable, the page and control that show it, how the control shows it and
// whether the finish writes it back. The load and the commit both walk that table.
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "common/frame_names.h"
#include "common/reporting.h"
#include "parameters/parameter_vars.h"

class ParameterModel;

struct WizardCopies {
    // Encoder, calibration and shaft (pages 002-004).
    std::int16_t WizEncoderPulsesPerRev = 0;
    std::int32_t WizEncoderTracks = 0;
    std::uint8_t WizCalibrationMode = 0;
    std::int16_t WizSheaveDiameter = 0;
    std::int32_t WizGearRatio = 0;
    std::int32_t WizSuspensionRatio = 0;
    std::int32_t WizCalibrationMotorSpeed = 0;
    std::int32_t WizCalibrationCarSpeed = 0;
    std::int32_t WizStoppingDistanceV0 = 0;
    std::int32_t WizBrakingDistanceV1 = 0;
    std::int32_t WizBrakingDistanceV2 = 0;
    std::int32_t WizBrakingDistanceV3 = 0;
    std::int32_t WizDoorZoneCorrection = 0;
    std::int32_t WizDoorReleaseSpeed = 0;
    std::uint8_t WizStopTolerance = 0;
    std::int32_t WizSignalDelay = 0;
    std::int32_t WizSignalChangeTime = 0;
    // Motor nameplate (page 005).
    std::int32_t WizRatedPower = 0;
    std::int32_t WizRatedVoltage = 0;
    std::int32_t WizRatedCurrent = 0;
    std::int32_t WizRatedPowerFactor = 0;
    std::int32_t WizRatedFrequency = 0;
    std::int32_t WizPolePairs = 0;
    std::int32_t WizRatedSpeed = 0;
    std::int32_t WizSyncSpeed = 0;
    std::int32_t WizSlip = 0;
    std::int32_t WizStatorResistance = 0;
    std::uint8_t WizComputeEquivalentData = 0;
    // Speeds and ramps (page 006).
    std::int32_t WizSpeedV0 = 0;
    std::int32_t WizDecelerationV0 = 0;
    std::int32_t WizSpeedV1 = 0;
    std::int32_t WizAccelerationV1 = 0;
    std::int32_t WizDecelerationV1 = 0;
    std::int32_t WizSpeedV2 = 0;
    std::int32_t WizAccelerationV2 = 0;
    std::int32_t WizDecelerationV2 = 0;
    std::int32_t WizSpeedV3 = 0;
    std::int32_t WizAccelerationV3 = 0;
    std::int32_t WizDecelerationV3 = 0;
    std::int32_t WizSpeedVN = 0;
    std::int32_t WizSpeedVR = 0;
    // Speed controller (page 007) and the values passed through unseen.
    std::uint8_t WizSpeedCtrlKp = 0;
    std::int32_t WizSpeedCtrlKi = 0;
    std::uint8_t WizSpeedCtrlKd = 0;
    std::uint8_t WizSpeedCtrlJerk = 0;
    std::uint8_t WizSpeedCtrlFriction = 0;
    std::int32_t WizSpeedCtrlILimit = 0;
    std::uint8_t WizStartKp = 0;
    std::int16_t WizStartKi = 0;
    std::int32_t WizStartTorqueUp = 0;
    std::int32_t WizStartTorqueDown = 0;
    std::uint8_t WizFluxBoostF0 = 0;
    std::uint8_t WizSensorlessKv = 0;
    std::uint8_t WizSensorlessKd = 0;
    std::uint8_t WizSensorlessJerk = 0;
    std::uint8_t WizSensorlessFluxBoost = 0;

    bool operator==(const WizardCopies&) const = default;
};

// How a field's control shows its copy.
enum class CopyShown : std::uint8_t {
    AsIs,          // the bar takes the copy as it is
    Whole,         // the bar takes the copy as a whole 16-bit number
    Tenth,         // the bar takes a tenth of the copy, a half to the even neighbour (cm of mm)
    TrackOptions,  // 2, 1 and 0 choose "zweispurig", "einspurig" and "ohne Geber"
    ModeOptions,   // 1 and 2 choose "Modus 1" and "Modus 2"; mode 3 is loaded as mode 1
    TextTenth,     // a box that only shows a tenth of the copy as a number text
    NotShown,      // no control: the value passes through the wizard unchanged
};

using CopyMember = std::variant<std::int16_t WizardCopies::*, std::int32_t WizardCopies::*,
                                std::uint8_t WizardCopies::*>;

struct CopyStep {
    int step;
    const char* copy;          // "WizEncoderPulsesPerRev"
    CopyMember member;
    Var pageVariable;          // Var::ParEncoderPulsesPerRev
    std::optional<FormId> page;  // FormName::Wizzard_002; none when no page shows it
    // "HScroll_ImpUmdr"; nullptr for an option group (its buttons are those of the page
    // variable's field) and where no control shows the copy.
    const char* control;
    CopyShown shown;
    bool committed;            // the finish writes it back
};

// The 56 fields in load order.
std::span<const CopyStep> workingCopyTable();
// The step of a copy by its name, or by its page variable; nullptr when there is none.
const CopyStep* findCopy(std::string_view copy);
const CopyStep* findCopy(Var pageVariable);

std::int64_t copyValue(const WizardCopies& copies, const CopyStep& step);
// Stores a value, held within the copy's width.
void setCopy(WizardCopies& copies, const CopyStep& step, std::int64_t value);
// What the step's control takes for a copy value: the bar's value, or the option's code;
// nothing for a value a bar cannot take (beyond 16 bits) and for steps without such a control.
std::optional<int> controlValue(const CopyStep& step, std::int64_t copy);

// Fills every copy from its page variable. A converter in calibration mode 3 is loaded (and so
// committed) as mode 1.
void loadWorkingCopy(WizardCopies& copies, const ParameterModel& model);

// The finish: every committed copy goes into its page variable, or none does. Each value is
// first checked against the field its page variable is written to; the first that would not fit
// is returned with its copy's name and nothing is written.
struct CommitFailure {
    QString copy;
    AppError error;
};
std::optional<CommitFailure> commitWorkingCopy(const WizardCopies& copies, ParameterModel& model);
