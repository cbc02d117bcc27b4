/*
 * Lists the device page's rows: seven edit pairs in three groups, the trip-recording interval
 * pair, four signal-inversion checkboxes and the four-choice trip-recording mode.
 * DevicePage::Interval and DevicePage::Mode are the two variables the page's hooks follow.
 */
#include "pages_travel/device_page_table.h"

namespace {
// The interval row has no caption label or caption because its frame names it, and it alone uses
// the UnitBesideBox layout. Its largeChange is 1, while the two switching frequencies use 20 and
// the others 10.
constexpr PairRow kPairs[] = {
    // Drehzahlüberwachung
    {.var = Var::ParOverspeedLimit, .captionLabel = "Label1", .caption = "Überdrehzahl:",
     .unitLabel = "Label2", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParMaxSpeedDeviation, .captionLabel = "Label3", .caption = "v - diff. max.:",
     .unitLabel = "Label4", .unit = "[cm/s]", .largeChange = 10},
    {.var = Var::ParDecelControlSpeed, .captionLabel = "Label5", .caption = "Verz.-kontrolle:",
     .unitLabel = "Label6", .unit = "[cm/s]", .largeChange = 10},
    // Bremse
    {.var = Var::ParBrakeReleaseOffset, .captionLabel = "Label7", .caption = "Bremse lösen: +/-",
     .unitLabel = "Label8", .unit = "[ms]", .largeChange = 10},
    {.var = Var::ParBrakeApplyOffset, .captionLabel = "Label9", .caption = "Bremseinfall: +/-",
     .unitLabel = "Label10", .unit = "[ms]", .largeChange = 10},
    // Taktung
    {.var = Var::ParMaxSwitchingFreq, .captionLabel = "Label15", .caption = "f - Takt max.:",
     .unitLabel = "Label16", .unit = "[Hz]", .largeChange = 20},
    {.var = Var::ParSwitchingFreqAtRatedCurrent, .captionLabel = "Label17",
     .caption = "f - Takt bei I-Nenn:", .unitLabel = "Label18", .unit = "[Hz]",
     .largeChange = 20},
    // Fahrtaufzeichnungsintervall: the frame names the pair.
    {.var = DevicePage::Interval, .unitLabel = "Label20", .unit = "[ms]", .largeChange = 1,
     .layout = PairLayout::UnitBesideBox},
};

// The checks give only a variable and a caption, with no design label names as the pairs have.
constexpr CheckRow kChecks[] = {
    {.var = Var::ParInvertDoorRelay, .caption = "Türrelais"},
    {.var = Var::ParInvertCorrectionSignal, .caption = "Korrektursignal"},
    {.var = Var::ParInvertTachoDirection, .caption = "Tacho"},
    {.var = Var::ParInvertMotorDirection, .caption = "Richtung"},
};

// The mode captions are the digits 0 to 3. recordingTimeShown shows the recording-time caption
// only for modes 0 and 1.
constexpr OptionRow kOptions[] = {
    {.var = DevicePage::Mode, .captions = {"0", "1", "2", "3"}},
};
}

namespace DevicePage {
const char* const Caption = "Lorvex4 - Geräteparameter";

const PageTable& table()
{
    // Built once on the first call; the members left out of the initializer keep their defaults.
    static const PageTable t{.form = FormName::Geräteparameter, .pairs = kPairs, .checks = kChecks,
                             .options = kOptions};
    return t;
}
}
