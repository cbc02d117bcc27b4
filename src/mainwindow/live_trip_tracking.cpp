#include "mainwindow/live_trip_tracking.h"

void trackTrip(Switches& sw, int phase)
{
    if (phase > 0) {
        sw.TripActive = true;
        sw.TripSeenRunning = true;
        sw.TripTableBuilt = 0;
        sw.AutoFetchRunning = 0;
    } else {
        sw.TripActive = false;
    }
}

bool autoTripRecordDue(const Switches& sw, std::uint8_t autoRecordOn)
{
    return autoRecordOn == 1 && sw.TripTableBuilt == 0 && sw.AutoFetchRunning == 0
           && !sw.TripActive;
}
