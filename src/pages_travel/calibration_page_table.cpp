#include "pages_travel/calibration_page_table.h"

namespace {
// Caption labels are named Label_ and unit labels Einheit_ after their bar.
constexpr PairRow kPairs[] = {
    {.var = "ParSheaveDiameter", .captionLabel = "Label_DurchmesserTreibscheibe",
     .caption = "Durchm. Treibsch.:", .unitLabel = "Einheit_DurchmesserTreibscheibe",
     .unit = "[mm]", .largeChange = 10},
    {.var = "ParGearRatio", .captionLabel = "Label_üGetriebe", .caption = "ü - Getriebe:       1:ü",
     .unitLabel = "Einheit_üGetriebe", .unit = "[ ü ]", .largeChange = 10},
    {.var = "ParSuspensionRatio", .captionLabel = "Label_üAufhängung",
     .caption = "ü - Aufhängung: 1:ü", .unitLabel = "Einheit_üAufhängung", .unit = "[ ü ]",
     .largeChange = 1},
    {.var = "ParCalibrationMotorSpeed", .captionLabel = "Label_Motordrehzahl",
     .caption = "Motordrehzahl:", .unitLabel = "Einheit_Motordrehzahl", .unit = "[1/min.]",
     .largeChange = 10},
    {.var = "ParCalibrationCarSpeed", .captionLabel = "Label_Kabinengeschwindigkeit",
     .caption = "Kabinengeschw.:", .unitLabel = "Einheit_Kabinengeschwindigkeit",
     .unit = "[cm/s]", .largeChange = 100, .smallChange = 10},
    {.var = "ParLearningTripDistance", .captionLabel = "Label_Lernfahrt", .caption = "Lernfahrt:",
     .unitLabel = "Einheit_Lernfahrt", .unit = "[mm]", .largeChange = 10},
};

constexpr OptionRow kOptions[] = {
    {.var = CalibrationPage::Mode, .captions = {nullptr, "Modus 1", "Modus 2", "Modus 3"}},
};
}

namespace CalibrationPage {
const char* const Caption = "Lorvex4 - Streckeneichung";

const PageTable& table()
{
    static const PageTable t{.form = "Form_Streckeneichung", .pairs = kPairs,
                             .options = kOptions};
    return t;
}

std::optional<ModeInputs> modeInputs(std::int64_t mode)
{
    switch (mode) {
    case 1:
        return ModeInputs{.sheave = true, .gear = true, .suspension = true};
    case 2:
        return ModeInputs{.motorSpeed = true, .carSpeed = true};
    case 3:
        return ModeInputs{.learningTrip = true, .pulseBox = true, .takeOver = true};
    default:
        return std::nullopt;
    }
}

QString pulsesText(std::int64_t pulses) { return QString::number(pulses); }
}
