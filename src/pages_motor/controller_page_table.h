#pragma once
// The speed-controller page (Form_Drehzahlregler): the gains for travel with an encoder and the
// start behaviour (the closed-loop set), and the gains for travel without one (the open-loop
// set). Which set can be edited follows the encoder tracks and the open-loop Kv.
#include <span>

#include "pages/page_table.h"

namespace ControllerPage {
extern const char* const Caption;
constexpr Var SensorlessKv = Var::ParSensorlessKv;
// The table's pairs by frame, in table order.
constexpr int WithEncoderPairs = 7;      // Frame1
constexpr int StartPairs = 4;            // Frame4
constexpr int WithoutEncoderPairs = 4;   // Frame2: Kv first
const PageTable& table();
}
