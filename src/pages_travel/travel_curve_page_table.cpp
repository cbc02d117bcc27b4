/*
 * Describes the travel-curve page as constant data: seventeen value pairs and two curve-shape
 * option groups. Each pair binds one variable to its caption, its unit, the design names of both
 * labels and its large step. The array order is not the screen order, because Form_Fahrparameter
 * places each pair by its variable. Both rounding pairs have the same caption "Verrundung" and
 * differ only in their variables and label names. table() joins the form name with both arrays.
 */
#include "pages_travel/travel_curve_page_table.h"

namespace {
// Caption and unit labels carry their design names, by which the language texts find them.
constexpr PairRow kPairs[] = {
    {.var = Var::ParSpeedV1, .captionLabel = "Label5", .caption = "Geschw. v1",
     .unitLabel = "Label6", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParSpeedV2, .captionLabel = "Label3", .caption = "Geschw. v2",
     .unitLabel = "Label4", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParSpeedV3, .captionLabel = "Label1", .caption = "Geschw. v3",
     .unitLabel = "Label2", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParAccelerationV1, .captionLabel = "Label22", .caption = "Beschl. v1",
     .unitLabel = "Label23", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParAccelerationV2, .captionLabel = "Label20", .caption = "Beschl. v2",
     .unitLabel = "Label21", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParAccelerationV3, .captionLabel = "Label18", .caption = "Beschl. v3",
     .unitLabel = "Label19", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParDecelerationV1, .captionLabel = "Label33", .caption = "Verz. v1",
     .unitLabel = "Label34", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParDecelerationV2, .captionLabel = "Label31", .caption = "Verz. v2",
     .unitLabel = "Label32", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParDecelerationV3, .captionLabel = "Label29", .caption = "Verz. v3",
     .unitLabel = "Label30", .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParSpeedV0, .captionLabel = "Label9", .caption = "v0",
     .unitLabel = "Label10", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParSpeedVN, .captionLabel = "Label14", .caption = "vN",
     .unitLabel = "Label15", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParSpeedVR, .captionLabel = "Label16", .caption = "vR",
     .unitLabel = "Label17", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParStartSpeed, .captionLabel = "Label7",
     .caption = "v - Start", .unitLabel = "Label8", .unit = "[cm/s]",
     .largeChange = 10},
    {.var = TravelCurvePage::StartAcceleration, .captionLabel = "Label24",
     .caption = "Startbeschl.", .unitLabel = "Label25",
     .unit = "[cm/s²]", .largeChange = 10},
    {.var = Var::ParStartRampTime, .captionLabel = "Label35", .caption = "t - Startrampe",
     .unitLabel = "Label36", .unit = "[ms]", .largeChange = 20},
    {.var = TravelCurvePage::AccelRounding, .captionLabel = "Label26",
     .caption = "Verrundung", .unitLabel = "Label27", .unit = "[%]",
     .largeChange = 10},
    {.var = TravelCurvePage::DecelRounding, .captionLabel = "Label28",
     .caption = "Verrundung", .unitLabel = "Label37", .unit = "[%]",
     .largeChange = 10},
};

// Each shape group has four options whose captions are just the codes 0 to 3. Form_Fahrparameter
// checks code 2 before a set is loaded, so each group needs at least three captions.
constexpr OptionRow kOptions[] = {
    {.var = TravelCurvePage::AccelShape, .captions = {"0", "1", "2", "3"}},
    {.var = TravelCurvePage::DecelShape, .captions = {"0", "1", "2", "3"}},
};
}

namespace TravelCurvePage {
// The window title that Form_Fahrparameter passes to setUpPageWindow.
const char* const Caption = "Lorvex4 - Fahrkurven";

const PageTable& table()
{
    // A function-local static: it is built on the first call and returned by reference after that,
    // so every caller shares one table.
    static const PageTable t{.form = FormName::Fahrparameter, .pairs = kPairs, .options = kOptions};
    return t;
}
}
