/*
 * Defines the rows of the two service pages as constant tables and hands each out as a PageTable
 * built once on first use. The current controller page has pairs only. The miscellaneous page has
 * pairs plus sixteen caption-less check rows for the display mask.
 */
#include "pages_motor/service_page_tables.h"

namespace {
// The Kp rows and the limit step by 10 on a large change, the Ki rows by 20. The label names run
// Label1 to Label10, caption then unit for each row.
constexpr PairRow kCurrentPairs[] = {
    {.var = Var::ParCurrentCtrlIdKp, .captionLabel = "Label1", .caption = "Id - Kp",
     .unitLabel = "Label2", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParCurrentCtrlIdKi, .captionLabel = "Label3", .caption = "Id - Ki",
     .unitLabel = "Label4", .unit = "[ms]", .largeChange = 20},
    {.var = Var::ParCurrentCtrlIqKp, .captionLabel = "Label5", .caption = "Iq - Kp",
     .unitLabel = "Label6", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParCurrentCtrlIqKi, .captionLabel = "Label7", .caption = "Iq - Ki",
     .unitLabel = "Label8", .unit = "[ms]", .largeChange = 20},
    {.var = Var::ParCurrentCtrlILimit, .captionLabel = "Label9", .caption = "i - Limit",
     .unitLabel = "Label10", .unit = "[%]", .largeChange = 10},
};

// The first eight rows are Frame4's drive settings, the count MiscServicePage::DriveSettingPairs
// states. The form places them 3, 3 and 2 per column, then Frame3's seven special parameters 3, 3
// and 1. Label names restart on this form and are not in row order: the slip deviation, with
// Label1 and Label2, stands fourth. Every special parameter steps by 50. SF6 and SF7 carry
// captions of their own, and SF7 counts in ms, not digits.
constexpr PairRow kMiscPairs[] = {
    // Frame4, column by column.
    {.var = Var::ParDeadTimeCompensation, .captionLabel = "Label3",
     .caption = "Totzeit Kompensation", .unitLabel = "Label4", .unit = "[%]", .largeChange = 20},
    {.var = Var::ParMaxSlipFrequency, .captionLabel = "Label5", .caption = "f - Schlupf max.",
     .unitLabel = "Label6", .unit = "[Hz]", .largeChange = 10},
    {.var = Var::ParGeneratorSlipFactor, .captionLabel = "Label7", .caption = "Gen. Schlupffaktor",
     .unitLabel = "Label8", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSlipDeviation, .captionLabel = "Label1", .caption = "ds((I/I-Nenn)=2)",
     .unitLabel = "Label2", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParSpeedCtrlKt, .captionLabel = "Label25", .caption = "Dehzahlregler-Kt",
     .unitLabel = "Label26", .unit = "[ms]", .largeChange = 20},
    {.var = Var::ParStartTorqueRaise, .captionLabel = "Label27", .caption = "Startmoment",
     .unitLabel = "Label28", .unit = "[%]", .largeChange = 10},
    {.var = Var::ParMagnetisingDelay, .captionLabel = "Label29", .caption = "Delay Start",
     .unitLabel = "Label30", .unit = "[ms]", .largeChange = 10},
    {.var = Var::ParDemagnetisingDelay, .captionLabel = "Label31", .caption = "Delay Stop",
     .unitLabel = "Label32", .unit = "[ms]", .largeChange = 10},
    // Frame3: the special parameters.
    {.var = Var::ParSpecialSF1, .captionLabel = "Label9", .caption = "SF1 (F50)",
     .unitLabel = "Label10", .unit = "[digit]", .largeChange = 50},
    {.var = Var::ParSpecialSF2, .captionLabel = "Label11", .caption = "SF2 (F51)",
     .unitLabel = "Label12", .unit = "[digit]", .largeChange = 50},
    {.var = Var::ParSpecialSF3, .captionLabel = "Label13", .caption = "SF3 (F52)",
     .unitLabel = "Label14", .unit = "[digit]", .largeChange = 50},
    {.var = Var::ParSpecialSF4, .captionLabel = "Label15", .caption = "SF4 (F53)",
     .unitLabel = "Label16", .unit = "[digit]", .largeChange = 50},
    {.var = Var::ParSpecialSF5, .captionLabel = "Label17", .caption = "SF5 (F54)",
     .unitLabel = "Label18", .unit = "[digit]", .largeChange = 50},
    {.var = Var::ParSpecialSF6, .captionLabel = "Label19", .caption = "cosphi-Korr. [480]",
     .unitLabel = "Label20", .unit = "[digit]", .largeChange = 50},
    {.var = Var::ParSpecialSF7, .captionLabel = "Label21", .caption = "DSP2PC",
     .unitLabel = "Label22", .unit = "[ms]", .largeChange = 50},
};

// The display mask's boxes have no captions; the frame's caption numbers them.
constexpr CheckRow kMaskBoxes[] = {
    {.var = Var::BitmaskBox_0},  {.var = Var::BitmaskBox_1},  {.var = Var::BitmaskBox_2},
    {.var = Var::BitmaskBox_3},  {.var = Var::BitmaskBox_4},  {.var = Var::BitmaskBox_5},
    {.var = Var::BitmaskBox_6},  {.var = Var::BitmaskBox_7},  {.var = Var::BitmaskBox_8},
    {.var = Var::BitmaskBox_9},  {.var = Var::BitmaskBox_10}, {.var = Var::BitmaskBox_11},
    {.var = Var::BitmaskBox_12}, {.var = Var::BitmaskBox_13}, {.var = Var::BitmaskBox_14},
    {.var = Var::BitmaskBox_15},
};
}

namespace CurrentControllerPage {
const char* const Caption = "Lorvex4 - Korbelmatik Service Menü - Stromregler";
const char* const FrameCaption = "Stromregler";

const PageTable& table()
{
    // The current controller page sets no check rows, so .checks keeps its default.
    static const PageTable t{.form = FormName::KSM_Stromregler, .pairs = kCurrentPairs};
    return t;
}
}

namespace MiscServicePage {
const char* const Caption = "Lorvex4 - Korbelmatik Service Menü - Sonstiges";

const char* const MaskFrameCaption = "Bitmask Display";

const PageTable& table()
{
    // The mask boxes are the page's checks, in bit order 0 to 15. The form lays them out from bit
    // 15 at the left to bit 0 at the right.
    static const PageTable t{.form = FormName::KSM_Sonstiges, .pairs = kMiscPairs,
                             .checks = kMaskBoxes};
    return t;
}
}
