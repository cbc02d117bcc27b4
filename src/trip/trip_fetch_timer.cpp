#include "trip/trip_fetch_timer.h"

#include <algorithm>

#include "link/main_loop.h"

int maxAutomaticTripSamples() { return std::min(MainLoop::MaxTripSamples, 564); }

void Timer_FAZ_Timer(ProgramState& state, LinkTimers& timers, AutomaticRecording& recording,
                     TripMainWindow& mainWindow)
{
    timers.setTimerEnabled(LinkTimer::Timer_FAZ, false);
    // Under the pause button's pause no trip is recorded: the fetch waits for its end.
    if (!recording.wantsTrip() || state.sw.PausedByButton)
        return;
    const int samples = state.sw.TripSamplesAvailable;
    if (samples > maxAutomaticTripSamples()) {
        mainWindow.setText_Option3(
            QStringLiteral("Fahrtaufzeichnung zu lang: %1 Datensätze (höchstens %2)")
                .arg(samples)
                .arg(maxAutomaticTripSamples()));
        recording.tooLong();
        state.req.raise(Request::ReadState);
        return;
    }
    // The polling loop asks the status once more and fetches the samples it then reports.
    state.req.raise(Request::ReadTripRecords);
}
