/*
 * Holds the wizard's working-copy descriptor table and the functions that walk it. Each row ties a
 * WizardCopies member pointer, held in a variant of three widths, to its page variable, page,
 * control and display kind. loadWorkingCopy reads every page variable from the model into its
 * member, clamped to the member's width. controlValue turns a stored copy into what its control
 * takes. commitWorkingCopy checks every committed copy against its field before writing any of
 * them back, in table order.
 */
#include "wizard/working_copy.h"

#include <algorithm>
#include <limits>

#include "common/number_format.h"
#include "parameters/field_table.h"
#include "parameters/parameter_model.h"

namespace {
using S = CopyShown;
using W = WizardCopies;

constexpr FormId P002 = FormName::Wizzard_002;
constexpr FormId P003 = FormName::Wizzard_003;
constexpr FormId P004 = FormName::Wizzard_004;
constexpr FormId P005 = FormName::Wizzard_005;
constexpr FormId P006 = FormName::Wizzard_006;
constexpr FormId P007 = FormName::Wizzard_007;

// COPY expands to the member's name as a string and its member pointer, so a row's name and the
// member it addresses come from one token and cannot drift apart.
#define COPY(name) #name, &W::name

// Rows run in load order with steps 1 to 56. NotShown rows have no page and no control and pass
// through unchanged. The v0 deceleration is only shown as text and is the one row not committed,
// so the finish leaves its page variable as it was loaded.
const CopyStep Steps[] = {
    {1, COPY(WizEncoderPulsesPerRev), Var::ParEncoderPulsesPerRev, P002, "HScroll_ImpUmdr", S::AsIs, true},
    {2, COPY(WizEncoderTracks), Var::ParEncoderTracks, P002, nullptr, S::TrackOptions, true},
    {3, COPY(WizCalibrationMode), Var::ParCalibrationMode, P003, nullptr, S::ModeOptions, true},
    {4, COPY(WizSheaveDiameter), Var::ParSheaveDiameter, P003, "HScroll_DurchmesserTreibscheibe", S::AsIs, true},
    {5, COPY(WizGearRatio), Var::ParGearRatio, P003, "HScroll_üGetriebe", S::Whole, true},
    {6, COPY(WizSuspensionRatio), Var::ParSuspensionRatio, P003, "HScroll_üAufhängung", S::Whole, true},
    {7, COPY(WizCalibrationMotorSpeed), Var::ParCalibrationMotorSpeed, P003, "HScroll_Motordrehzahl", S::Whole, true},
    {8, COPY(WizCalibrationCarSpeed), Var::ParCalibrationCarSpeed, P003, "HScroll_Kabinengeschwindigkeit", S::Whole, true},
    {9, COPY(WizStoppingDistanceV0), Var::ParStoppingDistanceV0, P004, "HScroll_Haltewegv0", S::Whole, true},
    {10, COPY(WizBrakingDistanceV1), Var::ParBrakingDistanceV1, P004, "HScroll_Bremswegv1", S::Tenth, true},
    {11, COPY(WizBrakingDistanceV2), Var::ParBrakingDistanceV2, P004, "HScroll_Bremswegv2", S::Tenth, true},
    {12, COPY(WizBrakingDistanceV3), Var::ParBrakingDistanceV3, P004, "HScroll_Bremswegv3", S::Tenth, true},
    {13, COPY(WizDoorZoneCorrection), Var::ParDoorZoneCorrection, P004, "HScroll_TürzoneKorr", S::Whole, true},
    {14, COPY(WizDoorReleaseSpeed), Var::ParDoorReleaseSpeed, P004, "HScroll_FreigabeTür", S::Tenth, true},
    {15, COPY(WizStopTolerance), Var::ParStopTolerance, P004, "HScroll_Haltetoleranz", S::AsIs, true},
    {16, COPY(WizSignalDelay), Var::ParSignalDelay, P004, "HScroll_Signallaufzeit", S::Whole, true},
    {17, COPY(WizSignalChangeTime), Var::ParSignalChangeTime, P004, "HScroll_Signalwechselzeit", S::Whole, true},
    {18, COPY(WizRatedPower), Var::ParRatedPower, P005, "HScroll_PNenn", S::Whole, true},
    {19, COPY(WizRatedVoltage), Var::ParRatedVoltage, P005, "HScroll_UNenn", S::Whole, true},
    {20, COPY(WizRatedCurrent), Var::ParRatedCurrent, P005, "HScroll_INenn", S::Whole, true},
    {21, COPY(WizRatedPowerFactor), Var::ParRatedPowerFactor, P005, "HScroll_cosphi", S::Whole, true},
    {22, COPY(WizRatedFrequency), Var::ParRatedFrequency, P005, "HScroll_fNenn", S::Whole, true},
    {23, COPY(WizPolePairs), Var::ParPolePairs, P005, "HScroll_Polpaarzahl", S::Whole, true},
    {24, COPY(WizRatedSpeed), Var::ParRatedSpeed, P005, "HScroll_nNenn", S::Whole, true},
    {25, COPY(WizSyncSpeed), Var::ParSyncSpeed, P005, "HScroll_nSync", S::Whole, true},
    {26, COPY(WizSlip), Var::ParSlip, P005, "HScroll_Schlupf", S::Whole, true},
    {27, COPY(WizStatorResistance), Var::ParStatorResistance, P005, "HScroll_RStator", S::Whole, true},
    {28, COPY(WizComputeEquivalentData), Var::ParComputeEquivalentData, std::nullopt, nullptr, S::NotShown, true},
    {29, COPY(WizSpeedV0), Var::ParSpeedV0, P006, "HScroll_Geschwindigkeitv0", S::Whole, true},
    {30, COPY(WizDecelerationV0), Var::ParDecelerationV0, P006, "Text_Verzögerungv0", S::TextTenth, false},
    {31, COPY(WizSpeedV1), Var::ParSpeedV1, P006, "HScroll_Geschwindigkeitv1", S::Tenth, true},
    {32, COPY(WizAccelerationV1), Var::ParAccelerationV1, P006, "HScroll_Beschleunigungv1", S::Tenth, true},
    {33, COPY(WizDecelerationV1), Var::ParDecelerationV1, P006, "HScroll_Verzögerungv1", S::Tenth, true},
    {34, COPY(WizSpeedV2), Var::ParSpeedV2, P006, "HScroll_Geschwindigkeitv2", S::Tenth, true},
    {35, COPY(WizAccelerationV2), Var::ParAccelerationV2, P006, "HScroll_Beschleunigungv2", S::Tenth, true},
    {36, COPY(WizDecelerationV2), Var::ParDecelerationV2, P006, "HScroll_Verzögerungv2", S::Tenth, true},
    {37, COPY(WizSpeedV3), Var::ParSpeedV3, P006, "HScroll_Geschwindigkeitv3", S::Tenth, true},
    {38, COPY(WizAccelerationV3), Var::ParAccelerationV3, P006, "HScroll_Beschleunigungv3", S::Tenth, true},
    {39, COPY(WizDecelerationV3), Var::ParDecelerationV3, P006, "HScroll_Verzögerungv3", S::Tenth, true},
    {40, COPY(WizSpeedVN), Var::ParSpeedVN, P006, "HScroll_GeschwindigkeitvN", S::Whole, true},
    {41, COPY(WizSpeedVR), Var::ParSpeedVR, P006, "HScroll_GeschwindigkeitvR", S::Tenth, true},
    {42, COPY(WizSpeedCtrlKp), Var::ParSpeedCtrlKp, P007, "HScroll_Drehzahlregler_Kp", S::AsIs, true},
    {43, COPY(WizSpeedCtrlKi), Var::ParSpeedCtrlKi, P007, "HScroll_Drehzahlregler_Ki", S::Whole, true},
    {44, COPY(WizSpeedCtrlKd), Var::ParSpeedCtrlKd, P007, "HScroll_Drehzahlregler_Kd", S::AsIs, true},
    {45, COPY(WizSpeedCtrlJerk), Var::ParSpeedCtrlJerk, P007, "HScroll_Drehzahlregler_KRuck", S::AsIs, true},
    {46, COPY(WizSpeedCtrlFriction), Var::ParSpeedCtrlFriction, P007, "HScroll_Drehzahlregler_Reibung", S::AsIs, true},
    {47, COPY(WizSpeedCtrlILimit), Var::ParSpeedCtrlILimit, P007, "HScroll_Drehzahlregler_iLimit", S::Whole, true},
    {48, COPY(WizStartKp), Var::ParStartKp, std::nullopt, nullptr, S::NotShown, true},
    {49, COPY(WizStartKi), Var::ParStartKi, std::nullopt, nullptr, S::NotShown, true},
    {50, COPY(WizStartTorqueUp), Var::ParStartTorqueUp, std::nullopt, nullptr, S::NotShown, true},
    {51, COPY(WizStartTorqueDown), Var::ParStartTorqueDown, std::nullopt, nullptr, S::NotShown, true},
    {52, COPY(WizFluxBoostF0), Var::ParFluxBoostF0, P007, "HScroll_Flußanhebung_f0", S::AsIs, true},
    {53, COPY(WizSensorlessKv), Var::ParSensorlessKv, std::nullopt, nullptr, S::NotShown, true},
    {54, COPY(WizSensorlessKd), Var::ParSensorlessKd, std::nullopt, nullptr, S::NotShown, true},
    {55, COPY(WizSensorlessJerk), Var::ParSensorlessJerk, std::nullopt, nullptr, S::NotShown, true},
    {56, COPY(WizSensorlessFluxBoost), Var::ParSensorlessFluxBoost, std::nullopt, nullptr, S::NotShown, true},
};

#undef COPY

template <typename T>
T heldWithin(std::int64_t v)
{
    // Clamps to the copy's own width instead of wrapping: for a uint8_t copy, 300 is stored as 255
    // and -4 as 0.
    return T(std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(),
                                      std::numeric_limits<T>::max()));
}

// Bars take 16-bit values only, so 40000 gives nothing, while -32768 and 32767 still pass.
std::optional<int> asWhole16(std::int64_t v)
{
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return int(v);
}
}

std::span<const CopyStep> workingCopyTable() { return Steps; }

// Compares by content through string_view, so the argument need not be the table's own pointer;
// the first matching row is returned.
const CopyStep* findCopy(std::string_view copy)
{
    for (const CopyStep& s : Steps)
        if (copy == s.copy)
            return &s;
    return nullptr;
}

// Each row names a different page variable, so at most one row matches.
const CopyStep* findCopy(Var pageVariable)
{
    for (const CopyStep& s : Steps)
        if (s.pageVariable == pageVariable)
            return &s;
    return nullptr;
}

std::int64_t copyValue(const WizardCopies& copies, const CopyStep& step)
{
    // The visit picks the member's width and widens it to int64, so a uint8_t copy comes back as 0
    // to 255, never negative.
    return std::visit([&copies](auto member) { return std::int64_t(copies.*member); }, step.member);
}

void setCopy(WizardCopies& copies, const CopyStep& step, std::int64_t value)
{
    std::visit(
        [&copies, value](auto member) {
            using T = std::remove_reference_t<decltype(copies.*member)>;
            // T is the member's own type, taken from the dereferenced pointer, so the clamp uses
            // that copy's width.
            copies.*member = heldWithin<T>(value);
        },
        step.member);
}

// Text boxes and unshown copies get nothing, since they have no bar or option group to take a
// value.
std::optional<int> controlValue(const CopyStep& step, std::int64_t copy)
{
    switch (step.shown) {
    case CopyShown::AsIs:
    case CopyShown::Whole:
        return asWhole16(copy);
    case CopyShown::Tenth:
        // Divides by ten and rounds a half to the even neighbour: 125 shows as 12, 135 as 14 and
        // 127 as 13.
        return asWhole16(roundHalfEven(double(copy) / 10.0));
    case CopyShown::TrackOptions:
        // Only track codes 0, 1 and 2 are options; any other stored value selects no button.
        return copy >= 0 && copy <= 2 ? std::optional<int>(int(copy)) : std::nullopt;
    case CopyShown::ModeOptions:
        // Only modes 1 and 2 have buttons; 0 or any other value selects none.
        return copy == 1 || copy == 2 ? std::optional<int>(int(copy)) : std::nullopt;
    case CopyShown::TextTenth:
    case CopyShown::NotShown:
        break;
    }
    return std::nullopt;
}

void loadWorkingCopy(WizardCopies& copies, const ParameterModel& model)
{
    for (const CopyStep& s : Steps) {
        // Each model value is clamped into its copy, so a value beyond the copy's width is stored
        // at the nearest bound.
        std::int64_t v = model.value(s.pageVariable);
        // Mode 3 has no option button, so it is loaded as mode 1, and the finish then writes 1
        // back.
        if (s.shown == CopyShown::ModeOptions && v == 3)
            v = 1;
        setCopy(copies, s, v);
    }
}

std::optional<CommitFailure> commitWorkingCopy(const WizardCopies& copies, ParameterModel& model)
{
    // The first pass only checks. Each committed copy whose page variable has a field row goes
    // through checkFits, and the first failure returns with the copy's name before anything is
    // written. Copies without a field row are not checked.
    for (const CopyStep& s : Steps) {
        if (!s.committed)
            continue;
        if (const FieldSpec* f = findField(s.pageVariable))
            if (auto e = checkFits(*f, copyValue(copies, s)))
                return CommitFailure{QString::fromUtf8(s.copy), *e};
    }
    // This pass is reached only when every check passed, so the model gets all committed copies or
    // none.
    for (const CopyStep& s : Steps)
        if (s.committed)
            model.setValue(s.pageVariable, copyValue(copies, s));
    return std::nullopt;
}
