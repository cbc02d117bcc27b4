#pragma once
// The tables of the wizard pages with fields: which value pairs and option groups each page is
// made of, with their labels, large changes and the page's bad-entry message. Ranges, scales and
// control names come from the wizard's field rows.
#include "pages/page_table.h"

namespace WizardPage002 {
// The encoder: pulses per revolution and the number of tracks.
const PageTable& table();
}

namespace WizardPage003 {
// The travel calibration: sheave, gears and suspension (mode 1), motor and car speed (mode 2).
const PageTable& table();
// The fields of each calibration mode, in the order they stand.
extern const char* const Mode1Fields[3];
extern const char* const Mode2Fields[2];
}

namespace WizardPage004 {
// The distances and times in the shaft.
const PageTable& table();
// The braking distance of v1, v2 and v3, the rows the speed boxes enable.
extern const char* const BrakingDistances[3];
}

namespace WizardPage005 {
// The motor's rating plate and the measured stator resistance.
const PageTable& table();
constexpr const char* Frequency = "WizRatedFrequency";
constexpr const char* PolePairs = "WizPolePairs";
constexpr const char* RatedSpeed = "WizRatedSpeed";
constexpr const char* SyncSpeed = "WizSyncSpeed";
}

namespace WizardPage006 {
// The speeds and their ramps.
const PageTable& table();
// The speed, acceleration and deceleration of v1, v2 and v3: the rows page 004's speed boxes
// enable.
extern const char* const SpeedRows[3][3];
}

namespace WizardPage007 {
// The speed controller.
const PageTable& table();
// The seven pairs "automatische Voreinstellung" greys, in the order they stand.
extern const char* const ControllerFields[7];
}
