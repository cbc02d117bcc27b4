// Fields of the motor data page and the device page, in load order.
// Irregular: the rated speed's upper bound is the synchronous speed of the frequency and pole
// pairs decoded just before it; the synchronous speed itself (18-19) is never decoded, only
// recomputed here and written by the frame's table (fields_core.cpp).
#include <algorithm>

#include "parameters/derived_values.h"
#include "parameters/field_table.h"
#include "parameters/parameter_model.h"

namespace {
constexpr FormId kMotor = FormName::Motorparameter;
constexpr FormId kDevice = FormName::Geräteparameter;

int ratedSpeedMax(const ParameterModel& m) { return synchronousSpeedOf(m); }

constexpr FieldSpec kFields[] = {
    // Motor data page.
    {.var = Var::ParRatedPower, .offset = 492, .width = 2, .min = 100, .max = 20000,
     .divisor = 100, .form = kMotor, .bar = "HScroll_PNenn", .text = "Text_PNenn"},
    {.var = Var::ParRatedVoltage, .offset = 422, .width = 2, .min = 100, .max = 600,
     .form = kMotor, .bar = "HScroll_UNenn", .text = "Text_UNenn"},
    {.var = Var::ParRatedCurrent, .offset = 424, .width = 2, .min = 10, .max = 2000,
     .divisor = 10, .form = kMotor, .bar = "HScroll_INenn", .text = "Text_INenn"},
    {.var = Var::ParRatedPowerFactor, .offset = 430, .width = 2, .min = 50, .max = 99,
     .divisor = 100, .form = kMotor, .bar = "HScroll_cosphi", .text = "Text_cosphi"},
    {.var = Var::ParRatedFrequency, .offset = 426, .width = 1, .min = 10, .max = 100,
     .form = kMotor, .bar = "HScroll_fNenn", .text = "Text_fNenn"},
    {.var = Var::ParPolePairs, .offset = 374, .width = 1, .min = 1, .max = 16, .form = kMotor,
     .bar = "HScroll_Polpaarzahl", .text = "Text_Polpaarzahl"},
    // Max follows the synchronous speed (design Max 6000); see decodeSyncSpeed below for a
    // synchronous speed under Min.
    {.var = Var::ParRatedSpeed, .offset = 428, .width = 2, .min = 100, .max = 6000,
     .maxFrom = ratedSpeedMax, .form = kMotor, .bar = "HScroll_nNenn", .text = "Text_nNenn"},
    {.var = Var::ParStatorResistance, .offset = 340, .width = 2, .min = 10, .max = 10000,
     .form = kMotor, .bar = "HScroll_RStator", .text = "Text_RStator"},
    // Bit 0 of byte 420; bits 1..7 are dropped and written as 0.
    {.var = Var::ParComputeEquivalentData, .offset = 420, .width = 1, .kind = FieldKind::Bit,
     .bitMask = 0x01, .form = kMotor, .check = "Check_Berechnen"},
    {.var = Var::ParRotorResistance, .offset = 342, .width = 2, .min = 10, .max = 10000,
     .form = kMotor, .bar = "HScroll_RRotor", .text = "Text_RRotor"},
    {.var = Var::ParMainInductance, .offset = 344, .width = 2, .min = 10, .max = 32000,
     .divisor = 10, .form = kMotor, .bar = "HScroll_Lm", .text = "Text_Lm"},
    {.var = Var::ParStatorInductance, .offset = 346, .width = 2, .min = 10, .max = 32000,
     .divisor = 10, .form = kMotor, .bar = "HScroll_Ls", .text = "Text_Ls"},
    {.var = Var::ParRotorInductance, .offset = 348, .width = 2, .min = 10, .max = 32000,
     .divisor = 10, .form = kMotor, .bar = "HScroll_Lr", .text = "Text_Lr"},
    {.var = Var::ParExcitationFlux, .offset = 354, .width = 2, .min = 10, .max = 4000,
     .form = kMotor, .bar = "HScroll_Erregerfluss", .text = "Text_Erregerfluss"},

    // Device page. The three speeds: bar in cm/s, variable in mm/s.
    {.var = Var::ParOverspeedLimit, .offset = 46, .width = 2, .min = 0, .max = 450,
     .barScale = 10, .divisor = 10, .form = kDevice, .bar = "HScroll_Überdrehzahl",
     .text = "Text_Überdrehzahl"},
    {.var = Var::ParMaxSpeedDeviation, .offset = 48, .width = 2, .min = 1, .max = 100,
     .barScale = 10, .divisor = 10, .form = kDevice, .bar = "HScroll_vDiffmax",
     .text = "Text_vDiffmax"},
    {.var = Var::ParDecelControlSpeed, .offset = 44, .width = 2, .min = 0, .max = 450,
     .barScale = 10, .divisor = 10, .form = kDevice, .bar = "HScroll_Verzkontrolle",
     .text = "Text_Verzkontrolle"},
    // Brake offsets, -1000..+1000 ms as 16-bit two's complement; anything else reads as 0.
    // The bar stands at offset + 1000.
    {.var = Var::ParBrakeReleaseOffset, .offset = 70, .width = 2, .kind = FieldKind::Signed,
     .min = 0, .max = 2000, .signedLimit = 1000, .loadedCopy = Var::ParBrakeReleaseOffsetSigned,
     .form = kDevice, .bar = "HScroll_Bremselösen", .text = "Text_Bremselösen"},
    {.var = Var::ParBrakeApplyOffset, .offset = 72, .width = 2, .kind = FieldKind::Signed,
     .min = 0, .max = 2000, .signedLimit = 1000, .loadedCopy = Var::ParBrakeApplyOffsetSigned,
     .form = kDevice, .bar = "HScroll_Bremseinfall", .text = "Text_Bremseinfall"},
    {.var = Var::ParMaxSwitchingFreq, .offset = 390, .width = 2, .min = 4000, .max = 16000,
     .form = kDevice, .bar = "HScroll_fTaktmax", .text = "Text_fTaktmax"},
    {.var = Var::ParSwitchingFreqAtRatedCurrent, .offset = 392, .width = 2, .min = 4000,
     .max = 16000, .form = kDevice, .bar = "HScroll_fTaktINenn", .text = "Text_fTaktINenn"},
    // Trip-recording interval: the bar counts 10 ms steps, the variable and the box ms.
    {.var = Var::ParTripRecordInterval, .offset = 68, .width = 2, .min = 1, .max = 10,
     .barScale = 10, .form = kDevice, .bar = "HScroll_Fahrtaufzeichnungszeit",
     .text = "Text_Fahrtaufzeichnungszeit"},
    // A mode above 3 reads as 0.
    {.var = Var::ParTripRecordMode, .offset = 182, .width = 1, .kind = FieldKind::Option,
     .maxCode = 3, .fallback = 0, .form = kDevice,
     .options = {"Option_FAZMode0", "Option_FAZMode1", "Option_FAZMode2", "Option_FAZMode3"}},
    // Byte 172 bits 0..3; bits 4..7 are dropped and written as 0.
    {.var = Var::ParInvertDoorRelay, .offset = 172, .width = 1, .kind = FieldKind::Bit,
     .bitMask = 0x01, .form = kDevice, .check = "Check_Türrelais"},
    {.var = Var::ParInvertTachoDirection, .offset = 172, .width = 1, .kind = FieldKind::Bit,
     .bitMask = 0x02, .form = kDevice, .check = "Check_Tacho"},
    {.var = Var::ParInvertMotorDirection, .offset = 172, .width = 1, .kind = FieldKind::Bit,
     .bitMask = 0x04, .form = kDevice, .check = "Check_Richtung"},
    {.var = Var::ParInvertCorrectionSignal, .offset = 172, .width = 1, .kind = FieldKind::Bit,
     .bitMask = 0x08, .form = kDevice, .check = "Check_Korrektursignal"},
};

// The synchronous speed of the frequency and pole pairs just decoded: the bound the rated
// speed was clamped to, and what the next write puts into bytes 18-19. A synchronous speed
// below the bar's Min of 100 (10 Hz with 7 or more pole pairs) leaves no range from 100 up; the
// rated speed then takes the synchronous speed, whatever was stored (ratedSpeedRange), so that
// loading the set the program wrote gives the same value again (clamping a stored value below
// Min to Min would make it alternate between 100 and the synchronous speed from one write to
// the next). The motor page gives its bar the same range.
void decodeSyncSpeed(ParameterModel& m, const ParameterImage&, LoadKind)
{
    const int sync = synchronousSpeedOf(m);
    m.setValue(Var::ParSyncSpeed, sync);
    const RatedSpeedRange range = ratedSpeedRange(sync);
    const std::int64_t rated = m.value(Var::ParRatedSpeed);
    m.setValue(Var::ParRatedSpeed, std::clamp<std::int64_t>(rated, range.min, range.max));
}

constexpr SpecialField kSpecials[] = {
    {.var = Var::ParSyncSpeed, .decode = decodeSyncSpeed},
};
}

const FieldTable& fieldsMotor()
{
    static const FieldTable t{.name = "motor", .fields = kFields, .specials = kSpecials};
    return t;
}
