#include "sim_rides.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sim {

namespace {

// splitmix64: well-mixed numbers from a seed, the same on every machine.
class Noise {
public:
    Noise(int ride, std::uint64_t stream) : state_(mixed(mixed(static_cast<std::uint64_t>(ride)) ^ stream)) {}
    // Evenly in [-1, 1].
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-52 - 1.0; }
    // Evenly in [lo, hi].
    int between(int lo, int hi)
    {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    static std::uint64_t mixed(std::uint64_t z)
    {
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t next()
    {
        const std::uint64_t z = state_;
        state_ += 0x9E3779B97F4A7C15ull;
        return mixed(z);
    }
    std::uint64_t state_;
};

// The seeds' streams: what a ride keeps for the whole trip, its pulses, its positions, and one
// per sample.
constexpr std::uint64_t RideStream = 1;
constexpr std::uint64_t PulseStream = 2;
constexpr std::uint64_t PositionStream = 3;
constexpr std::uint64_t SampleStreams = 0x100;

// What holds for a whole ride: the load in the car, the mains, the rope's stretch.
struct RideTraits {
    double load = 1;       // current and slip
    double mains = 1;      // motor voltage
    double stretch = 1;    // distance
    int dcLinkOffset = 0;  // V: 2 to 5 up or down, odd for odd rides, even for even ones

    explicit RideTraits(int ride)
    {
        Noise n(ride, RideStream);
        load = 1 + 0.04 * n.unit();
        mains = 1 + 0.01 * n.unit();
        stretch = 1 + 0.002 * n.unit();
        dcLinkOffset = (2 * n.between(1, 2) + (ride & 1)) * (n.between(0, 1) ? 1 : -1);
    }
};

// `value` moved to `moved`, within its field and on its side of zero (a zero stays zero).
template <class T>
T nudged(T value, double moved)
{
    if (value == 0)
        return 0;
    const double lo = value > 0 ? 1.0 : static_cast<double>(std::numeric_limits<T>::min());
    const double hi = value > 0 ? static_cast<double>(std::numeric_limits<T>::max()) : -1.0;
    return static_cast<T>(std::clamp(std::round(moved), lo, hi));
}

std::uint32_t clampedU32(qint64 v)
{
    return static_cast<std::uint32_t>(
        std::clamp<qint64>(v, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

LiveState rideSample(const LiveState& profile, int ride, int index)
{
    if (ride == ProfileRide)
        return profile;
    const RideTraits r(ride);
    Noise n(ride, SampleStreams + static_cast<std::uint64_t>(index));
    LiveState s = profile;
    s.speedActual = nudged(profile.speedActual, profile.speedActual + 1.5 * n.unit());
    s.motorSpeed = nudged(profile.motorSpeed, s.speedActual * 1.44 + n.unit());
    s.motorVoltage = nudged(profile.motorVoltage, profile.motorVoltage * r.mains + n.unit());
    s.motorCurrent = nudged(profile.motorCurrent, profile.motorCurrent * r.load + n.unit());
    s.fieldFrequency = nudged(profile.fieldFrequency, profile.fieldFrequency + 0.6 * n.unit());
    s.slipFrequency = nudged(profile.slipFrequency, profile.slipFrequency * r.load + n.unit());
    s.cosPhi = nudged(profile.cosPhi, profile.cosPhi + 1.5 * n.unit());
    // The power follows the varied voltage, current and cos phi (0.1 kW).
    s.motorPower = nudged(profile.motorPower,
                          1.73205080756888 * s.motorVoltage * s.motorCurrent * s.cosPhi / 10000.0);
    s.dcLinkVoltage = nudged(profile.dcLinkVoltage, double(profile.dcLinkVoltage) + r.dcLinkOffset);
    // One factor for the whole ride: the distance still only grows.
    s.distanceMm = nudged(profile.distanceMm, profile.distanceMm * r.stretch);
    return s;
}

std::uint32_t ridePulses(qint64 lengthMs, int ride)
{
    if (ride == ProfileRide)
        return static_cast<std::uint32_t>(lengthMs * 4);
    Noise n(ride, PulseStream);
    return clampedU32(lengthMs * 4 + 2 * n.between(-8, 7) + (ride & 1));
}

StatusInfo rideOutcome(const StatusInfo& before, qint64 lengthMs, int ride)
{
    StatusInfo s = before;
    s.lastTripType = 3;
    s.encoderPulses = ridePulses(lengthMs, ride);
    if (ride == ProfileRide)
        return s;
    Noise n(ride, PositionStream);
    s.stopPosition = clampedU32(qint64(before.stopPosition) + 2 * n.between(0, 3) + (ride & 1));
    s.brakeVanePosition = clampedU32(qint64(before.brakeVanePosition) + n.between(-3, 3));
    return s;
}

}  // namespace sim
