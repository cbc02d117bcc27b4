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
extern const Var Mode1Fields[3];
extern const Var Mode2Fields[2];
}

namespace WizardPage004 {
// The distances and times in the shaft.
const PageTable& table();
// The braking distance of v1, v2 and v3, the rows the speed boxes enable.
extern const Var BrakingDistances[3];
}

namespace WizardPage005 {
// The motor's rating plate and the measured stator resistance.
const PageTable& table();
constexpr Var Frequency = Var::ParRatedFrequency;
constexpr Var PolePairs = Var::ParPolePairs;
constexpr Var RatedSpeed = Var::ParRatedSpeed;
constexpr Var SyncSpeed = Var::ParSyncSpeed;
}

namespace WizardPage006 {
// The speeds and their ramps.
const PageTable& table();
// The speed, acceleration and deceleration of v1, v2 and v3: the rows page 004's speed boxes
// enable.
extern const Var SpeedRows[3][3];
}

namespace WizardPage007 {
// The speed controller.
const PageTable& table();
// The seven pairs "automatische Voreinstellung" greys, in the order they stand.
extern const Var ControllerFields[7];
}
