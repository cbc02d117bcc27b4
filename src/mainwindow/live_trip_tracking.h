#pragma once
// The trip as the live-state records follow it: a record of a running trip (travel phase above 0)
// marks the trip active, a standstill record ends it. The link tells the trip recording what it
// saw (it asks for the trip's record at its end).
#include "common/program_state.h"

// After a record of travel phase `phase`: TripActive.
void trackTrip(Switches& sw, int phase);
