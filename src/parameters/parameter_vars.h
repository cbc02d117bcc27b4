#pragma once
// Every variable of the parameter model, declared once. The list below generates the enum Var
// that names a variable in code (Var::ParSpeedV3: a misspelt name does not compile), the name
// that files, messages and texts spell (varName) and whether the variable holds a number or a
// text (varKind). ParameterModel holds one slot per variable, indexed by Var.
//
// The list follows the field tables group by group (fields_*.cpp): a new row's variable, its
// loadedCopy and an extra variable of FieldTable::numbers / ::texts get a line here, in the group
// of their table. NUMBER for a number (every row kind but Text), TEXT for a text (Text rows).
// The parameters tests check the list against the tables: every name once, each row's
// variable of the kind its row needs, no variable that no table names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#define LORVEX_PARAMETER_VARIABLES(NUMBER, TEXT) \
    /* fields_installation_calibration.cpp: installation and calibration pages */ \
    NUMBER(ParEncoderPulsesPerRev) \
    NUMBER(ParEncoderTracks) \
    NUMBER(ParBrakingDistanceV3) \
    NUMBER(ParBrakingDistanceV2) \
    NUMBER(ParBrakingDistanceV1) \
    NUMBER(ParStoppingDistanceV0) \
    NUMBER(ParDoorZoneCorrection) \
    NUMBER(ParDoorReleaseSpeed) \
    NUMBER(ParSignalDelay) \
    NUMBER(ParSignalChangeTime) \
    NUMBER(ParStopTolerance) \
    NUMBER(ParRatedLoad) \
    NUMBER(ParCarWeight) \
    NUMBER(ParDriveInertia) \
    NUMBER(ParCalibrationMode) \
    NUMBER(ParSheaveDiameter) \
    NUMBER(ParGearRatio) \
    NUMBER(ParSuspensionRatio) \
    NUMBER(ParCalibrationMotorSpeed) \
    NUMBER(ParCalibrationCarSpeed) \
    NUMBER(ParLearningTripDistance) \
    /* fields_motor_device.cpp: motor data and device pages */ \
    NUMBER(ParRatedPower) \
    NUMBER(ParRatedVoltage) \
    NUMBER(ParRatedCurrent) \
    NUMBER(ParRatedPowerFactor) \
    NUMBER(ParRatedFrequency) \
    NUMBER(ParPolePairs) \
    NUMBER(ParRatedSpeed) \
    NUMBER(ParStatorResistance) \
    NUMBER(ParComputeEquivalentData) \
    NUMBER(ParRotorResistance) \
    NUMBER(ParMainInductance) \
    NUMBER(ParStatorInductance) \
    NUMBER(ParRotorInductance) \
    NUMBER(ParExcitationFlux) \
    NUMBER(ParOverspeedLimit) \
    NUMBER(ParMaxSpeedDeviation) \
    NUMBER(ParDecelControlSpeed) \
    NUMBER(ParBrakeReleaseOffset) \
    NUMBER(ParBrakeReleaseOffsetSigned) \
    NUMBER(ParBrakeApplyOffset) \
    NUMBER(ParBrakeApplyOffsetSigned) \
    NUMBER(ParMaxSwitchingFreq) \
    NUMBER(ParSwitchingFreqAtRatedCurrent) \
    NUMBER(ParTripRecordInterval) \
    NUMBER(ParTripRecordMode) \
    NUMBER(ParInvertDoorRelay) \
    NUMBER(ParInvertTachoDirection) \
    NUMBER(ParInvertMotorDirection) \
    NUMBER(ParInvertCorrectionSignal) \
    /* fields_travel_curve.cpp: travel-curve page */ \
    NUMBER(ParSpeedV3) \
    NUMBER(ParSpeedV2) \
    NUMBER(ParSpeedV1) \
    NUMBER(ParStartSpeed) \
    NUMBER(ParSpeedV0) \
    NUMBER(ParSpeedVN) \
    NUMBER(ParSpeedVR) \
    NUMBER(ParAccelerationV3) \
    NUMBER(ParAccelerationV2) \
    NUMBER(ParAccelerationV1) \
    NUMBER(ParStartAcceleration) \
    NUMBER(ParDecelerationV3) \
    NUMBER(ParDecelerationV2) \
    NUMBER(ParDecelerationV1) \
    NUMBER(ParDecelerationV0) \
    NUMBER(ParStartRampTime) \
    NUMBER(ParAccelCurveShape) \
    NUMBER(ParAccelRounding) \
    NUMBER(ParDecelCurveShape) \
    NUMBER(ParDecelRounding) \
    /* fields_controller_faultstop_text.cpp: controller, fault stops, modem */ \
    NUMBER(ParSpeedCtrlKp) \
    NUMBER(ParSpeedCtrlKi) \
    NUMBER(ParSpeedCtrlKd) \
    NUMBER(ParSpeedCtrlJerk) \
    NUMBER(ParSpeedCtrlFriction) \
    NUMBER(ParSpeedCtrlKt) \
    NUMBER(ParSpeedCtrlILimit) \
    NUMBER(ParStartKp) \
    NUMBER(ParStartKi) \
    NUMBER(ParStartTorqueUp) \
    NUMBER(ParStartTorqueUpSigned) \
    NUMBER(ParStartTorqueDown) \
    NUMBER(ParStartTorqueDownSigned) \
    NUMBER(ParFluxBoostF0) \
    NUMBER(ParSensorlessKv) \
    NUMBER(ParSensorlessKd) \
    NUMBER(ParSensorlessJerk) \
    NUMBER(ParSensorlessFluxBoost) \
    NUMBER(ParStopTooSlow) \
    NUMBER(ParStopTooFast) \
    NUMBER(ParStopDecelControl) \
    NUMBER(ParStopStartTimeExceeded) \
    NUMBER(ParStopOverspeed) \
    NUMBER(ParStopOnAnyFault) \
    TEXT(ParModemInitString) \
    TEXT(ParModemDialString) \
    TEXT(ParModemPhoneNumber) \
    /* fields_service.cpp: current-controller and miscellaneous pages */ \
    NUMBER(ParCurrentCtrlIdKp) \
    NUMBER(ParCurrentCtrlIdKi) \
    NUMBER(ParCurrentCtrlIqKp) \
    NUMBER(ParCurrentCtrlIqKi) \
    NUMBER(ParCurrentCtrlILimit) \
    NUMBER(BitmaskBox_0) \
    NUMBER(BitmaskBox_1) \
    NUMBER(BitmaskBox_2) \
    NUMBER(BitmaskBox_3) \
    NUMBER(BitmaskBox_4) \
    NUMBER(BitmaskBox_5) \
    NUMBER(BitmaskBox_6) \
    NUMBER(BitmaskBox_7) \
    NUMBER(BitmaskBox_8) \
    NUMBER(BitmaskBox_9) \
    NUMBER(BitmaskBox_10) \
    NUMBER(BitmaskBox_11) \
    NUMBER(BitmaskBox_12) \
    NUMBER(BitmaskBox_13) \
    NUMBER(BitmaskBox_14) \
    NUMBER(BitmaskBox_15) \
    NUMBER(ParDeadTimeCompensation) \
    NUMBER(ParMaxSlipFrequency) \
    NUMBER(ParGeneratorSlipFactor) \
    NUMBER(ParSlipDeviation) \
    NUMBER(ParStartTorqueRaise) \
    NUMBER(ParMagnetisingDelay) \
    NUMBER(ParDemagnetisingDelay) \
    NUMBER(ParSpecialSF1) \
    NUMBER(ParSpecialSF2) \
    NUMBER(ParSpecialSF3) \
    NUMBER(ParSpecialSF4) \
    NUMBER(ParSpecialSF5) \
    NUMBER(ParSpecialSF6) \
    NUMBER(ParSpecialSF7) \
    NUMBER(ParBitmaskRaw) \
    NUMBER(ParBitmaskSigned) \
    NUMBER(ParSpecialSF8) \
    /* fields_core.cpp: the frame's own fields and the extra variables */ \
    NUMBER(ParSyncSpeed) \
    NUMBER(ParImageByte187) \
    NUMBER(ParImageByte188) \
    TEXT(ConverterPassword) \
    NUMBER(ParCalibrationPulses) \
    NUMBER(ParSlip) \
    TEXT(ParInstallationText) \
    TEXT(InstallationTextBox) \
    /* the serial number, which the loader and the packer keep (parameter_set.cpp) */ \
    TEXT(SerialNumberRead) \
    TEXT(SerialNumberEdit) \
    TEXT(SerialNumberBox)

enum class Var : std::uint16_t {
#define LORVEX_VAR_ENUMERATOR(name) name,
    LORVEX_PARAMETER_VARIABLES(LORVEX_VAR_ENUMERATOR, LORVEX_VAR_ENUMERATOR)
#undef LORVEX_VAR_ENUMERATOR
};

enum class VarKind : std::uint8_t { Number, Text };

// The tables the list generates, behind the functions below.
namespace ParameterVars {
#define LORVEX_VAR_NUMBER(name) VarKind::Number,
#define LORVEX_VAR_TEXT(name) VarKind::Text,
inline constexpr VarKind Kinds[] = {
    LORVEX_PARAMETER_VARIABLES(LORVEX_VAR_NUMBER, LORVEX_VAR_TEXT)};
#undef LORVEX_VAR_NUMBER
#undef LORVEX_VAR_TEXT

#define LORVEX_VAR_NAME(name) #name,
inline constexpr const char* Names[] = {
    LORVEX_PARAMETER_VARIABLES(LORVEX_VAR_NAME, LORVEX_VAR_NAME)};
#undef LORVEX_VAR_NAME

inline constexpr std::size_t Count = std::size(Kinds);

// Each variable's place among the variables of its kind (the model's text slots).
inline constexpr auto Places = [] {
    std::array<std::uint16_t, Count> places{};
    std::uint16_t numbers = 0, texts = 0;
    for (std::size_t i = 0; i < Count; ++i)
        places[i] = Kinds[i] == VarKind::Text ? texts++ : numbers++;
    return places;
}();

constexpr std::size_t countOf(VarKind kind)
{
    std::size_t n = 0;
    for (VarKind k : Kinds)
        n += k == kind ? 1 : 0;
    return n;
}
}

// How many variables there are, and how many of them are texts.
inline constexpr std::size_t VarCount = ParameterVars::Count;
inline constexpr std::size_t TextVarCount = ParameterVars::countOf(VarKind::Text);

constexpr std::size_t varIndex(Var v) { return std::size_t(v); }
constexpr VarKind varKind(Var v) { return ParameterVars::Kinds[varIndex(v)]; }
// The variable's name as written in the list ("ParSpeedV3").
constexpr const char* varName(Var v) { return ParameterVars::Names[varIndex(v)]; }
// The index of a text variable among the texts.
constexpr std::size_t textSlot(Var v) { return ParameterVars::Places[varIndex(v)]; }

// The variable of a name, for the few places that start from a name; nothing for a name that
// is no variable.
std::optional<Var> varFromName(std::string_view name);

// Writes the variable's name (test output, messages).
std::ostream& operator<<(std::ostream& out, Var v);
