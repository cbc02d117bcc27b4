#pragma once
// Timer_FAZ of the trip-recording settings: the automatic fetch's second half. The polling loop
// asks for the controller status (fresh sample count) and enables the timer; one interval later
// the timer asks for that many samples.
#include "common/program_state.h"
#include "link/link_timers.h"
#include "trip/trip_builder.h"

// The timer's tick: disables the timer, sets TripSampleCount and TripRecordLength from
// TripSamplesAvailable and raises ReadTripRecordsRequest. A manual fetch that is no longer
// waiting (the converter had nothing to send) is forgotten, so this record counts as fetched
// automatically.
void Timer_FAZ_Timer(ProgramState& state, LinkTimers& timers, TripFlags& flags);
