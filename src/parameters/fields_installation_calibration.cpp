// Fields of the installation page and the distance-calibration page, in load order.
// The encoder pulses of the last trip (92-95) are decoded and written by the frame's table
// (fields_core.cpp): a write replaces them by the last controller-status record's count.
#include "parameters/field_table.h"

namespace {
constexpr FormId kInst = FormName::Anlagenparameter;
constexpr FormId kCal = FormName::Streckeneichung;

constexpr FieldSpec kFields[] = {
    // Installation page.
    {.var = Var::ParEncoderPulsesPerRev, .offset = 16, .width = 2, .min = 60, .max = 5000,
     .form = kInst, .bar = "HScroll_ImpUmdr", .text = "Text_ImpUmdr"},
    // A track count above 2 reads as 2.
    {.var = Var::ParEncoderTracks, .offset = 191, .width = 1, .kind = FieldKind::Option,
     .maxCode = 2, .fallback = 2, .form = kInst,
     .options = {"Option_ohneGeber", "Option_einspurig", "Option_zweispurig", nullptr}},
    // Braking distances: the bar counts whole cm, the variable mm.
    {.var = Var::ParBrakingDistanceV3, .offset = 20, .width = 2, .min = 0, .max = 1000,
     .barScale = 10, .divisor = 10, .form = kInst, .bar = "HScroll_Bremswegv3",
     .text = "Text_Bremswegv3"},
    {.var = Var::ParBrakingDistanceV2, .offset = 22, .width = 2, .min = 0, .max = 1000,
     .barScale = 10, .divisor = 10, .form = kInst, .bar = "HScroll_Bremswegv2",
     .text = "Text_Bremswegv2"},
    {.var = Var::ParBrakingDistanceV1, .offset = 24, .width = 2, .min = 0, .max = 1000,
     .barScale = 10, .divisor = 10, .form = kInst, .bar = "HScroll_Bremswegv1",
     .text = "Text_Bremswegv1"},
    // Stopping distance: bar and variable in mm, shown in cm with one decimal.
    {.var = Var::ParStoppingDistanceV0, .offset = 26, .width = 2, .min = 0, .max = 200,
     .divisor = 10, .form = kInst, .bar = "HScroll_Haltewegv0", .text = "Text_Haltewegv0"},
    {.var = Var::ParDoorZoneCorrection, .offset = 28, .width = 2, .min = 0, .max = 4000,
     .form = kInst, .bar = "HScroll_TürzoneKorr", .text = "Text_TürzoneKorr"},
    // Door-release speed: bar in cm/s, variable in mm/s.
    {.var = Var::ParDoorReleaseSpeed, .offset = 50, .width = 2, .min = 1, .max = 50,
     .barScale = 10, .divisor = 10, .form = kInst, .bar = "HScroll_FreigabeTür",
     .text = "Text_FreigabeTür"},
    {.var = Var::ParSignalDelay, .offset = 180, .width = 1, .min = 0, .max = 100, .form = kInst,
     .bar = "HScroll_Signallaufzeit", .text = "Text_Signallaufzeit"},
    {.var = Var::ParSignalChangeTime, .offset = 190, .width = 1, .min = 0, .max = 200,
     .form = kInst, .bar = "HScroll_Signalwechselzeit", .text = "Text_Signalwechselzeit"},
    {.var = Var::ParStopTolerance, .offset = 181, .width = 1, .min = 0, .max = 10, .form = kInst,
     .bar = "HScroll_Haltetoleranz", .text = "Text_Haltetoleranz"},
    {.var = Var::ParRatedLoad, .offset = 376, .width = 2, .min = 0, .max = 10000, .form = kInst,
     .bar = "HScroll_Nennlast", .text = "Text_Nennlast"},
    {.var = Var::ParCarWeight, .offset = 378, .width = 2, .min = 0, .max = 10000, .form = kInst,
     .bar = "HScroll_Kabinengewicht", .text = "Text_Kabinengewicht"},
    // Inertia in 0.001 kgm², shown in kgm².
    {.var = Var::ParDriveInertia, .offset = 394, .width = 2, .min = 0, .max = 20000,
     .divisor = 1000, .form = kInst, .bar = "HScroll_JMotorAntrieb",
     .text = "Text_JMotorAntrieb"},

    // Distance-calibration page. A mode above 3 reads as 1; mode 0 has no option button and
    // is kept and written back as 0.
    {.var = Var::ParCalibrationMode, .offset = 192, .width = 1, .kind = FieldKind::Option,
     .maxCode = 3, .fallback = 1, .form = kCal,
     .options = {nullptr, "Option_Modus1", "Option_Modus2", "Option_Modus3"}},
    {.var = Var::ParSheaveDiameter, .offset = 108, .width = 2, .min = 100, .max = 2000,
     .form = kCal, .bar = "HScroll_DurchmesserTreibscheibe",
     .text = "Text_DurchmesserTreibscheibe"},
    // Gear ratio 1:ü held as ten times the ratio.
    {.var = Var::ParGearRatio, .offset = 110, .width = 2, .min = 10, .max = 1000, .divisor = 10,
     .form = kCal, .bar = "HScroll_üGetriebe", .text = "Text_üGetriebe"},
    {.var = Var::ParSuspensionRatio, .offset = 112, .width = 2, .min = 1, .max = 10, .form = kCal,
     .bar = "HScroll_üAufhängung", .text = "Text_üAufhängung"},
    {.var = Var::ParCalibrationMotorSpeed, .offset = 116, .width = 2, .min = 100, .max = 6000,
     .form = kCal, .bar = "HScroll_Motordrehzahl", .text = "Text_Motordrehzahl"},
    // Car speed: bar and variable in mm/s, shown in cm/s with one decimal.
    {.var = Var::ParCalibrationCarSpeed, .offset = 114, .width = 2, .min = 10, .max = 4000,
     .divisor = 10, .form = kCal, .bar = "HScroll_Kabinengeschwindigkeit",
     .text = "Text_Kabinengeschwindigkeit"},
    {.var = Var::ParLearningTripDistance, .offset = 96, .width = 2, .min = 100, .max = 10000,
     .form = kCal, .bar = "HScroll_Lernfahrt", .text = "Text_Lernfahrt"},
};
}

const FieldTable& fieldsInstallation()
{
    static const FieldTable t{.name = "installation", .fields = kFields};
    return t;
}
