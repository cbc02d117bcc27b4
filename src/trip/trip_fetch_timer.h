#pragma once
// Timer_FAZ of the trip-recording settings: the automatic fetch's second half. The polling loop
// asks for the controller status (fresh sample count) and, when the recording wants the record,
// enables the timer; one interval later the timer asks for that many samples.
#include "common/program_state.h"
#include "link/link_timers.h"
#include "trip/automatic_recording.h"
#include "trip/trip_clients.h"

// The most samples an automatic fetch asks for: what the link can receive in one record (a
// record's length is a 16-bit count and would overflow beyond 564 samples anyway).
int maxAutomaticTripSamples();

// The timer's tick: disables the timer and, while the recording still wants the converter's
// last trip (not once it is coming in or no longer there), raises ReadTripRecordsRequest (the
// polling loop decides the fetch's length from the status it reads then). A count beyond the
// most a record can hold is refused on the status line, and the recording does not ask for
// that trip again.
void Timer_FAZ_Timer(ProgramState& state, LinkTimers& timers, AutomaticRecording& recording,
                     TripMainWindow& mainWindow);
