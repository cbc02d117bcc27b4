/*
 * Describes the distance-calibration page as six edit pairs and one mode option. It also maps each
 * mode to the inputs it enables. The form code shows these rows and greys the inputs of the modes
 * that are not chosen.
 */
#include "pages_travel/calibration_page_table.h"

namespace {
// Caption and unit labels carry their design names, by which the language texts find them.
constexpr PairRow kPairs[] = {
    {.var = Var::ParSheaveDiameter, .captionLabel = "Label9",
     .caption = "Durchm. Treibsch.:", .unitLabel = "Label10",
     .unit = "[mm]", .largeChange = 10},
    {.var = Var::ParGearRatio, .captionLabel = "Label11", .caption = "ü - Getriebe:       1:ü",
     .unitLabel = "Label12", .unit = "[ ü ]", .largeChange = 10},
    {.var = Var::ParSuspensionRatio, .captionLabel = "Label13",
     .caption = "ü - Aufhängung: 1:ü", .unitLabel = "Label14", .unit = "[ ü ]",
     .largeChange = 1},
    {.var = Var::ParCalibrationMotorSpeed, .captionLabel = "Label1",
     .caption = "Motordrehzahl:", .unitLabel = "Label_Motordrehzahl", .unit = "[1/min.]",
     .largeChange = 10},
    {.var = Var::ParCalibrationCarSpeed, .captionLabel = "Label3",
     .caption = "Kabinengeschw.:", .unitLabel = "Label4",
     .unit = "[cm/s]", .largeChange = 100, .smallChange = 10},
    {.var = Var::ParLearningTripDistance, .captionLabel = "Label7", .caption = "Lernfahrt:",
     .unitLabel = "Label8", .unit = "[mm]", .largeChange = 10},
};

// The first caption is nullptr, so mode 0 has no caption; this matches modeInputs, which returns
// nothing for 0.
constexpr OptionRow kOptions[] = {
    {.var = CalibrationPage::Mode, .captions = {nullptr, "Modus 1", "Modus 2", "Modus 3"}},
};
}

namespace CalibrationPage {
const char* const Caption = "Lorvex4 - Streckeneichung";

const PageTable& table()
{
    // The function-local static is built once, on the first call, and every caller gets the same
    // table.
    static const PageTable t{.form = FormName::Streckeneichung, .pairs = kPairs,
                             .options = kOptions};
    return t;
}

std::optional<ModeInputs> modeInputs(std::int64_t mode)
{
    // Each case sets only its own group and leaves every other field false. Example: mode 2
    // enables the motor and car speeds and greys the sheave, gear, suspension and learning-trip
    // inputs.
    switch (mode) {
    case 1:
        return ModeInputs{.sheave = true, .gear = true, .suspension = true};
    case 2:
        return ModeInputs{.motorSpeed = true, .carSpeed = true};
    case 3:
        return ModeInputs{.learningTrip = true, .pulseBox = true, .takeOver = true};
    // Any other value, such as 0, a negative one or 4, gives nullopt, so the caller leaves the
    // inputs as they were.
    default:
        return std::nullopt;
    }
}

// Plain decimal with no grouping; a negative count keeps its minus sign.
QString pulsesText(std::int64_t pulses) { return QString::number(pulses); }
}
