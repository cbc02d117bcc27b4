#include "trip/trip_fetch_timer.h"

#include <algorithm>

#include "link/main_loop.h"
#include "trip/trip_record.h"

int maxAutomaticTripSamples() { return std::min(MainLoop::MaxTripSamples, 564); }

void Timer_FAZ_Timer(ProgramState& state, LinkTimers& timers, bool tripRecordComingIn,
                     TripMainWindow& mainWindow)
{
    timers.setTimerEnabled(LinkTimer::Timer_FAZ, false);
    // The trip has been fetched meanwhile, or its record is coming in (the build saves it
    // either way): asking again would fetch and save it a second time.
    if (state.sw.TripTableBuilt == 1 || tripRecordComingIn)
        return;
    const int samples = state.sw.TripSamplesAvailable;
    if (samples > maxAutomaticTripSamples()) {
        mainWindow.setText_Option3(
            QStringLiteral("Fahrtaufzeichnung zu lang: %1 Datensätze (höchstens %2)")
                .arg(samples)
                .arg(maxAutomaticTripSamples()));
        state.sw.TripTableBuilt = 1;
        state.req.withdraw(Request::AutoTripRecord);
        state.req.raise(Request::ReadState);
        return;
    }
    state.link.TripSampleCount = state.sw.TripSamplesAvailable;
    state.link.TripRecordLength = tripRecordLength(samples);
    state.req.raise(Request::ReadTripRecords);
}
