#pragma once
// Timer_FAZ of the trip-recording settings: the automatic fetch's second half. The polling loop
// asks for the controller status (fresh sample count) and enables the timer; one interval later
// the timer asks for that many samples.
#include "common/program_state.h"
#include "link/link_timers.h"
#include "trip/trip_clients.h"

// The most samples an automatic fetch asks for: what the link can receive in one record (a
// record's length is a 16-bit count and would overflow beyond 564 samples anyway).
int maxAutomaticTripSamples();

// The timer's tick: disables the timer, sets TripSampleCount and TripRecordLength from
// TripSamplesAvailable and raises ReadTripRecordsRequest. Once the trip has been fetched, or
// while a trip record is coming in (`tripRecordComingIn`), nothing more is asked for. A count
// beyond the most a record can hold is refused on the status line and the trip counts as
// handled, so it is not asked for again before the next trip.
void Timer_FAZ_Timer(ProgramState& state, LinkTimers& timers, bool tripRecordComingIn,
                     TripMainWindow& mainWindow);
