#include "trip/trip_fetch_timer.h"

#include "trip/trip_record.h"

void Timer_FAZ_Timer(ProgramState& state, LinkTimers& timers)
{
    timers.setTimerEnabled(LinkTimer::Timer_FAZ, false);
    const int samples = state.sw.TripSamplesAvailable;
    state.link.TripSampleCount = state.sw.TripSamplesAvailable;
    state.link.TripRecordLength = tripRecordLength(samples);
    state.req.ReadTripRecordsRequest = true;
}
