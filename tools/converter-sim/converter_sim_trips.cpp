// ConverterSim's trips: a trip switched on or off, a scripted trip that the live state follows
// and that stores its recording and outcome when it ends, and the count of rides.
#include "converter_sim.h"

#include "sim_rides.h"

namespace sim {

void ConverterSim::setTripRunning(bool running)
{
    std::lock_guard<std::mutex> l(mutex_);
    tripStartMs_.reset();
    live_.travelPhase = running ? 48 : 0;
    live_.speedActual = running ? 1000 : 0;
    live_.speedSet = running ? 1000 : 0;
    live_.motorSpeed = running ? 1440 : 0;
}

void ConverterSim::startScriptedTrip(qint64 lengthMs, int samples, TripKind kind)
{
    std::lock_guard<std::mutex> l(mutex_);
    // A trip that is over by now has stored its recording, even if nobody asked meanwhile.
    advanceScriptLocked(nowMs());
    tripStartMs_ = nowMs();
    tripLengthMs_ = lengthMs;
    tripSampleTarget_ = samples;
    tripKind_ = kind;
    live_ = scriptedTripState(0, lengthMs, kind);
}

void ConverterSim::advanceScriptLocked(qint64 now)
{
    if (!tripStartMs_)
        return;
    const qint64 into = now - *tripStartMs_;
    if (into < tripLengthMs_) {
        live_ = scriptedTripState(into, tripLengthMs_, tripKind_);
        return;
    }
    // The trip is over: it is the next ride, its recording is stored and the drive stands.
    ++rides_;
    tripRide_ = identicalRides_ ? ProfileRide : rides_;
    tripSamples_ = scriptedTripSamples(tripSampleTarget_, tripLengthMs_, tripKind_, tripRide_);
    live_ = LiveState{};
    status_ = rideOutcome(statusSet_, tripLengthMs_, tripRide_);
    status_.tooShortBits = tooShortBits(image_, status_.minBrakingDistance);
    tripStartMs_.reset();
}

void ConverterSim::setIdenticalRides(bool on) { std::lock_guard<std::mutex> l(mutex_); identicalRides_ = on; }
bool ConverterSim::identicalRides() const { std::lock_guard<std::mutex> l(mutex_); return identicalRides_; }
int ConverterSim::rides() const { std::lock_guard<std::mutex> l(mutex_); return rides_; }
int ConverterSim::tripRide() const { std::lock_guard<std::mutex> l(mutex_); return tripRide_; }

int ConverterSim::nextRide() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return identicalRides_ ? ProfileRide : rides_ + 1;
}

}  // namespace sim
