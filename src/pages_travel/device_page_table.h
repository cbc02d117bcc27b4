#pragma once
// The device page Form_Geräteparameter: speed monitoring, brake offsets, switching frequencies,
// the converter's trip recording and four signal inversions.
#include "pages/page_table.h"

namespace DevicePage {
extern const char* const Caption;
const PageTable& table();

// The variables its hooks follow.
constexpr Var Interval = Var::ParTripRecordInterval;
constexpr Var Mode = Var::ParTripRecordMode;
}
