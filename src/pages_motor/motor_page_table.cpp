/*
 * Holds the motor data page's rows as constant tables and hands them out as one PageTable. Each
 * pair row ties a parameter to the object names and texts of its caption and unit labels and to
 * the bar's large step. The single check row ties the equivalent-data switch to its caption.
 */
#include "pages_motor/motor_page_table.h"

namespace {
// The rating plate comes first, then the stator resistance, then the five equivalent-circuit rows
// in the same order as MotorPage::EquivalentData. Pole pairs step by 1 on a large change, the
// other plate rows by 10, and the inductances and flux by 100. The power factor row has no unit
// label.
constexpr PairRow kPairs[] = {
    // Frame3 "Typenschilddaten:"
    {.var = Var::ParRatedPower, .captionLabel = "Label26", .caption = "P - Nenn:",
     .unitLabel = "Label27", .unit = "[kW]", .largeChange = 10},
    {.var = Var::ParRatedVoltage, .captionLabel = "Label1", .caption = "U - Nenn:",
     .unitLabel = "Label2", .unit = "[V]", .largeChange = 10},
    {.var = Var::ParRatedCurrent, .captionLabel = "Label3", .caption = "I - Nenn:",
     .unitLabel = "Label4", .unit = "[A]", .largeChange = 10},
    // Set with the bar alone: its box only shows the value.
    {.var = Var::ParRatedPowerFactor, .captionLabel = "Label5", .caption = "cos(phi) - Nenn:",
     .largeChange = 10, .check = CheckPolicy::DisplayOnly},
    {.var = MotorPage::Frequency, .captionLabel = "Label7", .caption = "f-Nenn:",
     .unitLabel = "Label8", .unit = "[Hz]", .largeChange = 10},
    {.var = MotorPage::PolePairs, .captionLabel = "Label9", .caption = "Polpaarzahl:",
     .unitLabel = "Label10", .unit = "[p]", .largeChange = 1},
    {.var = MotorPage::RatedSpeed, .captionLabel = "Label13", .caption = "n - Nenn:",
     .unitLabel = "Label14", .unit = "[1/min.]", .largeChange = 10},
    // Frame4 "Meßwert:"
    {.var = Var::ParStatorResistance, .captionLabel = "Label29", .caption = "R - Stator:",
     .unitLabel = "Label30", .unit = "[mOhm]", .largeChange = 10},
    // Frame2 "Ersatzdaten:"
    {.var = Var::ParRotorResistance, .captionLabel = "Label16", .caption = "R - Rotor:",
     .unitLabel = "Label17", .unit = "[mOhm]", .largeChange = 10},
    {.var = Var::ParMainInductance, .captionLabel = "Label18", .caption = "Koppelind. Lm",
     .unitLabel = "Label19", .unit = "[mH]", .largeChange = 100},
    {.var = Var::ParStatorInductance, .captionLabel = "Label20", .caption = "Statorind.  LS",
     .unitLabel = "Label21", .unit = "[mH]", .largeChange = 100},
    {.var = Var::ParRotorInductance, .captionLabel = "Label22", .caption = "Rotorind.  LR",
     .unitLabel = "Label23", .unit = "[mH]", .largeChange = 100},
    {.var = Var::ParExcitationFlux, .captionLabel = "Label24", .caption = "Erregerfluß:",
     .unitLabel = "Label25", .unit = "[mVs]", .largeChange = 100},
};

constexpr CheckRow kChecks[] = {
    {.var = MotorPage::ComputeEquivalentData, .caption = "Ersatzdaten berechnen !"},
};
}

namespace MotorPage {
const char* const Caption = "Lorvex4 - Motorparameter";

const PageTable& table()
{
    // Built on the first call. Every later caller receives the same object.
    static const PageTable t{.form = FormName::Motorparameter, .pairs = kPairs, .checks = kChecks};
    return t;
}
}
