/*
 * Holds the speed-controller page's table as constant data. kPairs has static storage, so the
 * PairRow references that each ValuePair keeps stay valid for the whole program. table() builds
 * the PageTable once, on its first call, and every later call returns that same object.
 */
#include "pages_motor/controller_page_table.h"

namespace {
// The rows are grouped as 7 for Frame1, then 4 for Frame4, then 4 for Frame2. The counts in the
// header rely on this order and on Kv coming first in Frame2, so moving a row shifts which
// controls those counts select. The captionLabel and unitLabel strings become the labels' object
// names. Fields that are not given take PairRow's defaults. Only ParSpeedCtrlKi has a large change
// of 20; every other row has 10.
constexpr PairRow kPairs[] = {
    // Frame1 "Fahren mit Drehzahlgeber": Kp, Ki, Kd, i - Limit; K-Ruck, friction, flux boost.
    {.var = Var::ParSpeedCtrlKp, .captionLabel = "Label1", .caption = "Kp",
     .unitLabel = "Label2", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlKi, .captionLabel = "Label3", .caption = "Ki",
     .unitLabel = "Label4", .unit = "[ms]", .largeChange = 20},
    {.var = Var::ParSpeedCtrlKd, .captionLabel = "Label5", .caption = "Kd",
     .unitLabel = "Label6", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlILimit, .captionLabel = "Label13", .caption = "i - Limit",
     .unitLabel = "Label14", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlJerk, .captionLabel = "Label7", .caption = "K-Ruck",
     .unitLabel = "Label8", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlFriction, .captionLabel = "Label9", .caption = "Reibungskoeffizient",
     .unitLabel = "Label10", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParFluxBoostF0, .captionLabel = "Label23", .caption = "Flußanhebung bei f=0",
     .unitLabel = "Label24", .unit = "[%]", .largeChange = 10},
    // Frame4 "Anfahrverhalten"
    {.var = Var::ParStartKp, .captionLabel = "Label15", .caption = "Anfahr - Kp",
     .unitLabel = "Label16", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParStartKi, .captionLabel = "Label17", .caption = "Anfahr - Ki",
     .unitLabel = "Label18", .unit = "[ms]", .largeChange = 10},
    {.var = Var::ParStartTorqueUp, .captionLabel = "Label19", .caption = "Startmoment Auf",
     .unitLabel = "Label20", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParStartTorqueDown, .captionLabel = "Label21", .caption = "Startmoment Ab",
     .unitLabel = "Label22", .unit = "[%]", .largeChange = 10},
    // Frame2 "Fahren ohne Drehzahlgeber"
    {.var = ControllerPage::SensorlessKv, .captionLabel = "Label31", .caption = "Kv",
     .unitLabel = "Label32", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSensorlessKd, .captionLabel = "Label25", .caption = "Kd",
     .unitLabel = "Label26", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSensorlessJerk, .captionLabel = "Label27", .caption = "K-Ruck",
     .unitLabel = "Label28", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSensorlessFluxBoost, .captionLabel = "Label29", .caption = "Flußanhebung (f=0)",
     .unitLabel = "Label30", .unit = "[%]", .largeChange = 10},
};
}

namespace ControllerPage {
const char* const Caption = "Lorvex4 - Drehzahlregler";

const PageTable& table()
{
    // A function-local static is initialised once, even with concurrent first calls, so
    // PageFamilies can keep a reference to it.
    static const PageTable t{.form = FormName::Drehzahlregler, .pairs = kPairs};
    return t;
}
}
