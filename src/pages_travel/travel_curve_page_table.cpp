#include "pages_travel/travel_curve_page_table.h"

namespace {
// Caption labels are named Label_ and unit labels Einheit_ after their bar.
constexpr PairRow kPairs[] = {
    {.var = "ParSpeedV1", .captionLabel = "Label_Geschwindigkeitv1", .caption = "Geschw. v1",
     .unitLabel = "Einheit_Geschwindigkeitv1", .unit = "[cm/s]", .largeChange = 10},
    {.var = "ParSpeedV2", .captionLabel = "Label_Geschwindigkeitv2", .caption = "Geschw. v2",
     .unitLabel = "Einheit_Geschwindigkeitv2", .unit = "[cm/s]", .largeChange = 10},
    {.var = "ParSpeedV3", .captionLabel = "Label_Geschwindigkeitv3", .caption = "Geschw. v3",
     .unitLabel = "Einheit_Geschwindigkeitv3", .unit = "[cm/s]", .largeChange = 10},
    {.var = "ParAccelerationV1", .captionLabel = "Label_Beschleunigungv1", .caption = "Beschl. v1",
     .unitLabel = "Einheit_Beschleunigungv1", .unit = "[cm/s²]", .largeChange = 10},
    {.var = "ParAccelerationV2", .captionLabel = "Label_Beschleunigungv2", .caption = "Beschl. v2",
     .unitLabel = "Einheit_Beschleunigungv2", .unit = "[cm/s²]", .largeChange = 10},
    {.var = "ParAccelerationV3", .captionLabel = "Label_Beschleunigungv3", .caption = "Beschl. v3",
     .unitLabel = "Einheit_Beschleunigungv3", .unit = "[cm/s²]", .largeChange = 10},
    {.var = "ParDecelerationV1", .captionLabel = "Label_Verzögerungv1", .caption = "Verz. v1",
     .unitLabel = "Einheit_Verzögerungv1", .unit = "[cm/s²]", .largeChange = 10},
    {.var = "ParDecelerationV2", .captionLabel = "Label_Verzögerungv2", .caption = "Verz. v2",
     .unitLabel = "Einheit_Verzögerungv2", .unit = "[cm/s²]", .largeChange = 10},
    {.var = "ParDecelerationV3", .captionLabel = "Label_Verzögerungv3", .caption = "Verz. v3",
     .unitLabel = "Einheit_Verzögerungv3", .unit = "[cm/s²]", .largeChange = 10},
    {.var = "ParSpeedV0", .captionLabel = "Label_Geschwindigkeitv0", .caption = "v0",
     .unitLabel = "Einheit_Geschwindigkeitv0", .unit = "[cm/s]", .largeChange = 10},
    {.var = "ParSpeedVN", .captionLabel = "Label_GeschwindigkeitvN", .caption = "vN",
     .unitLabel = "Einheit_GeschwindigkeitvN", .unit = "[cm/s]", .largeChange = 10},
    {.var = "ParSpeedVR", .captionLabel = "Label_GeschwindigkeitvR", .caption = "vR",
     .unitLabel = "Einheit_GeschwindigkeitvR", .unit = "[cm/s]", .largeChange = 10},
    {.var = "ParStartSpeed", .captionLabel = "Label_GeschwindigkeitvStart",
     .caption = "v - Start", .unitLabel = "Einheit_GeschwindigkeitvStart", .unit = "[cm/s]",
     .largeChange = 10},
    {.var = TravelCurvePage::StartAcceleration, .captionLabel = "Label_Startbeschleunigung",
     .caption = "Startbeschl.", .unitLabel = "Einheit_Startbeschleunigung",
     .unit = "[cm/s²]", .largeChange = 10},
    {.var = "ParStartRampTime", .captionLabel = "Label_tStartrampe", .caption = "t - Startrampe",
     .unitLabel = "Einheit_tStartrampe", .unit = "[ms]", .largeChange = 20},
    {.var = TravelCurvePage::AccelRounding, .captionLabel = "Label_VerrundungBeschleunigung",
     .caption = "Verrundung", .unitLabel = "Einheit_VerrundungBeschleunigung", .unit = "[%]",
     .largeChange = 10},
    {.var = TravelCurvePage::DecelRounding, .captionLabel = "Label_VerrundungVerzögerung",
     .caption = "Verrundung", .unitLabel = "Einheit_VerrundungVerzögerung", .unit = "[%]",
     .largeChange = 10},
};

constexpr OptionRow kOptions[] = {
    {.var = TravelCurvePage::AccelShape, .captions = {"0", "1", "2", "3"}},
    {.var = TravelCurvePage::DecelShape, .captions = {"0", "1", "2", "3"}},
};
}

namespace TravelCurvePage {
const char* const Caption = "Lorvex4 - Fahrkurven";

const PageTable& table()
{
    static const PageTable t{.form = "Form_Fahrparameter", .pairs = kPairs, .options = kOptions};
    return t;
}
}
