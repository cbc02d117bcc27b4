#pragma once
// The fault-stop page Form_Störstop: which faults end a trip with a latching stop.
#include "pages/page_table.h"

namespace FaultStopPage {
extern const char* const Caption;
const PageTable& table();
}
