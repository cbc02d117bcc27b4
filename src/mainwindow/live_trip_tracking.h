#pragma once
// The trip as the live-state records follow it, and the request it raises: a record of a
// running trip (travel phase above 0) marks the trip active and the last trip's table and fetch
// as gone; a standstill record after it asks for the automatic trip record while automatic
// recording is on.
#include <cstdint>

#include "common/program_state.h"

// After a record of travel phase `phase`: TripActive, TripTableBuilt, AutoFetchRunning.
void trackTrip(Switches& sw, int phase);

// Whether the record asks for the automatic trip record (AutoTripRecordRequest): at a
// standstill, with automatic recording on (1), the trip's table not built and no fetch running.
bool autoTripRecordDue(const Switches& sw, std::uint8_t autoRecordOn);
