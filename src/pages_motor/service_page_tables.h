#pragma once
// The two service pages: the current controller (Form_KSM_Stromregler) and the miscellaneous
// drive settings with the special parameters and the display mask (Form_KSM_Sonstiges).
#include "pages/page_table.h"

namespace CurrentControllerPage {
extern const char* const Caption;
extern const char* const FrameCaption;
const PageTable& table();
}

namespace MiscServicePage {
extern const char* const Caption;
// Frame1 holds the mask; the bit numbers stand over their boxes.
extern const char* const MaskFrameCaption;
const PageTable& table();
// The pairs of Frame4 (the drive settings) come first in the table, then those of Frame3 (the
// special parameters).
constexpr int DriveSettingPairs = 8;
}
