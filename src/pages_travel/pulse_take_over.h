#pragma once
// "Impulse übernehmen?" on the distance-calibration page: the encoder pulses of the last trip
// become the page's pulse count (an edit like any other) and the whole set goes to the
// converter in the next tick; the cyclic polling runs again although the page stays open. The
// write itself takes image bytes 92-95 from the status record, not from the page.
#include <cstdint>

class EditSink;
struct ProgramState;

void takeOverPulses(EditSink& sink, ProgramState& state, std::uint32_t lastTripPulses);
