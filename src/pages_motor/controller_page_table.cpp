#include "pages_motor/controller_page_table.h"

namespace {
constexpr PairRow kPairs[] = {
    // Frame1 "Fahren mit Drehzahlgeber": Kp, Ki, Kd, i - Limit; K-Ruck, friction, flux boost.
    {.var = "ParSpeedCtrlKp", .captionLabel = "Label1", .caption = "Kp",
     .unitLabel = "Label2", .unit = "[%]", .largeChange = 10},
    {.var = "ParSpeedCtrlKi", .captionLabel = "Label3", .caption = "Ki",
     .unitLabel = "Label4", .unit = "[ms]", .largeChange = 20},
    {.var = "ParSpeedCtrlKd", .captionLabel = "Label5", .caption = "Kd",
     .unitLabel = "Label6", .unit = "[%]", .largeChange = 10},
    {.var = "ParSpeedCtrlILimit", .captionLabel = "Label13", .caption = "i - Limit",
     .unitLabel = "Label14", .unit = "[%]", .largeChange = 10},
    {.var = "ParSpeedCtrlJerk", .captionLabel = "Label7", .caption = "K-Ruck",
     .unitLabel = "Label8", .unit = "[%]", .largeChange = 10},
    {.var = "ParSpeedCtrlFriction", .captionLabel = "Label9", .caption = "Reibungskoeffizient",
     .unitLabel = "Label10", .unit = "[%]", .largeChange = 10},
    {.var = "ParFluxBoostF0", .captionLabel = "Label23", .caption = "Flußanhebung bei f=0",
     .unitLabel = "Label24", .unit = "[%]", .largeChange = 10},
    // Frame4 "Anfahrverhalten"
    {.var = "ParStartKp", .captionLabel = "Label15", .caption = "Anfahr - Kp",
     .unitLabel = "Label16", .unit = "[%]", .largeChange = 10},
    {.var = "ParStartKi", .captionLabel = "Label17", .caption = "Anfahr - Ki",
     .unitLabel = "Label18", .unit = "[ms]", .largeChange = 10},
    {.var = "ParStartTorqueUp", .captionLabel = "Label19", .caption = "Startmoment Auf",
     .unitLabel = "Label20", .unit = "[%]", .largeChange = 10},
    {.var = "ParStartTorqueDown", .captionLabel = "Label21", .caption = "Startmoment Ab",
     .unitLabel = "Label22", .unit = "[%]", .largeChange = 10},
    // Frame2 "Fahren ohne Drehzahlgeber"
    {.var = ControllerPage::SensorlessKv, .captionLabel = "Label31", .caption = "Kv",
     .unitLabel = "Label32", .unit = "[%]", .largeChange = 10},
    {.var = "ParSensorlessKd", .captionLabel = "Label25", .caption = "Kd",
     .unitLabel = "Label26", .unit = "[%]", .largeChange = 10},
    {.var = "ParSensorlessJerk", .captionLabel = "Label27", .caption = "K-Ruck",
     .unitLabel = "Label28", .unit = "[%]", .largeChange = 10},
    {.var = "ParSensorlessFluxBoost", .captionLabel = "Label29", .caption = "Flußanhebung (f=0)",
     .unitLabel = "Label30", .unit = "[%]", .largeChange = 10},
};
}

namespace ControllerPage {
const char* const Caption = "Lorvex4 - Drehzahlregler";

const PageTable& table()
{
    static const PageTable t{.form = "Form_Drehzahlregler", .pairs = kPairs};
    return t;
}
}
