#include "trip/trip_fetch_timer.h"

#include "trip/trip_record.h"

void Timer_FAZ_Timer(ProgramState& state, LinkTimers& timers, TripFlags& flags)
{
    timers.setTimerEnabled(LinkTimer::Timer_FAZ, false);
    if (!state.req.ReadTripRecordsRequest && !timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze))
        flags.ManualFetchNoSave = 0;
    const int samples = state.sw.TripSamplesAvailable;
    state.link.TripSampleCount = state.sw.TripSamplesAvailable;
    state.link.TripRecordLength = tripRecordLength(samples);
    state.req.ReadTripRecordsRequest = true;
}
