// Fields of the travel-curve page, in load order. The two fixed bytes 187 and 188 (2 and 100
// after a set is read from outside) are rows of the frame's table (fields_core.cpp).
#include "parameters/field_table.h"

namespace {
constexpr FormId kForm = FormName::Fahrparameter;

// A value pair whose bar counts whole cm/s or cm/s² while the variable holds mm/s or mm/s².
constexpr FieldSpec tens(Var var, int offset, int min, int max, const char* bar,
                         const char* text)
{
    return {.var = var, .offset = offset, .width = 2, .min = min, .max = max, .barScale = 10,
            .divisor = 10, .form = kForm, .bar = bar, .text = text};
}

// A value pair whose bar and variable hold mm/s, shown in cm/s with one decimal.
constexpr FieldSpec tenths(Var var, int offset, int max, const char* bar,
                           const char* text)
{
    return {.var = var, .offset = offset, .width = 2, .min = 0, .max = max, .divisor = 10,
            .form = kForm, .bar = bar, .text = text};
}

// A curve shape 0..3; a code above 3 reads as shape 2.
constexpr FieldSpec shape(Var var, int offset, const char* o0, const char* o1,
                          const char* o2, const char* o3)
{
    return {.var = var, .offset = offset, .width = 1, .kind = FieldKind::Option, .maxCode = 3,
            .fallback = 2, .form = kForm, .options = {o0, o1, o2, o3}};
}

constexpr FieldSpec kFields[] = {
    tens(Var::ParSpeedV3, 30, 0, 400, "HScroll_Geschwindigkeitv3", "Text_Geschwindigkeitv3"),
    tens(Var::ParSpeedV2, 32, 0, 400, "HScroll_Geschwindigkeitv2", "Text_Geschwindigkeitv2"),
    tens(Var::ParSpeedV1, 34, 0, 400, "HScroll_Geschwindigkeitv1", "Text_Geschwindigkeitv1"),
    tenths(Var::ParStartSpeed, 54, 100, "HScroll_GeschwindigkeitvStart",
           "Text_GeschwindigkeitvStart"),
    tenths(Var::ParSpeedV0, 36, 1000, "HScroll_Geschwindigkeitv0", "Text_Geschwindigkeitv0"),
    tenths(Var::ParSpeedVN, 40, 1000, "HScroll_GeschwindigkeitvN", "Text_GeschwindigkeitvN"),
    tens(Var::ParSpeedVR, 42, 0, 63, "HScroll_GeschwindigkeitvR", "Text_GeschwindigkeitvR"),
    tens(Var::ParAccelerationV3, 80, 0, 150, "HScroll_Beschleunigungv3", "Text_Beschleunigungv3"),
    tens(Var::ParAccelerationV2, 84, 0, 150, "HScroll_Beschleunigungv2", "Text_Beschleunigungv2"),
    tens(Var::ParAccelerationV1, 90, 0, 150, "HScroll_Beschleunigungv1", "Text_Beschleunigungv1"),
    tens(Var::ParStartAcceleration, 86, 1, 100, "HScroll_Startbeschleunigung",
         "Text_Startbeschleunigung"),
    tens(Var::ParDecelerationV3, 88, 0, 150, "HScroll_Verzögerungv3", "Text_Verzögerungv3"),
    tens(Var::ParDecelerationV2, 104, 0, 150, "HScroll_Verzögerungv2", "Text_Verzögerungv2"),
    tens(Var::ParDecelerationV1, 106, 0, 150, "HScroll_Verzögerungv1", "Text_Verzögerungv1"),
    // Shown only, as stored and without a range; its disabled bar is never set.
    {.var = Var::ParDecelerationV0, .offset = 82, .width = 2, .kind = FieldKind::Raw,
     .divisor = 10, .form = kForm, .text = "Text_Verzögerungv0"},
    {.var = Var::ParStartRampTime, .offset = 76, .width = 2, .min = 0, .max = 4000,
     .form = kForm, .bar = "HScroll_tStartrampe", .text = "Text_tStartrampe"},
    shape(Var::ParAccelCurveShape, 183, "Option_Beschleunigungskurve0",
          "Option_Beschleunigungskurve1", "Option_Beschleunigungskurve2",
          "Option_Beschleunigungskurve3"),
    {.var = Var::ParAccelRounding, .offset = 184, .width = 1, .min = 0, .max = 100,
     .form = kForm, .bar = "HScroll_VerrundungBeschleunigung",
     .text = "Text_VerrundungBeschleunigung"},
    shape(Var::ParDecelCurveShape, 185, "Option_Verzögerungskurve0", "Option_Verzögerungskurve1",
          "Option_Verzögerungskurve2", "Option_Verzögerungskurve3"),
    {.var = Var::ParDecelRounding, .offset = 186, .width = 1, .min = 0, .max = 100,
     .form = kForm, .bar = "HScroll_VerrundungVerzögerung",
     .text = "Text_VerrundungVerzögerung"},
};
}

const FieldTable& fieldsTravel()
{
    static const FieldTable t{.name = "travel", .fields = kFields};
    return t;
}
