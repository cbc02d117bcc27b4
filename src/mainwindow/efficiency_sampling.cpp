/*
 * Collects speed and power samples while the car travels down at close to its set speed. After six
 * samples it gives the means of samples 1 to 5. From then on it returns those means on every call
 * until reset sets the counter back to zero.
 */
#include "mainwindow/efficiency_sampling.h"

#include <algorithm>
#include <limits>

#include "common/number_format.h"

namespace {
// Clamps to the 32-bit range, then rounds half to even. For example, 40.0 kW shown gives 40000.
std::int32_t toSample(double value)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(roundHalfEven(std::clamp(value, lo, hi)));
}
}

std::optional<EfficiencyMeans> EfficiencySampling::record(const Input& in)
{
    const std::int64_t v = in.actualSpeedMmS;
    const std::int64_t s = in.setSpeedMmS;
    // A record qualifies when the speed is above twice v0, lies within 95 to 105 % of the set
    // speed, the car is travelling down, and fewer than six samples are held. For example, v =
    // 1000 and s = 1000 give 95000 ≤ 100000 ≤ 105000. The products are formed in 64 bits.
    const bool qualifies = v > 2 * std::int64_t(in.speedV0MmS) && v * 100 >= 95 * s
                           && v * 100 <= 105 * s && in.travellingDown
                           && EfficiencySampleCounter < SamplesNeeded;
    if (qualifies) {
        ++EfficiencySampleCounter;
        // The counter is raised before storing, so the samples go into indices 1 to 6. Index 0
        // stays unused, and the sixth sample is never averaged.
        EfficiencySpeedSamples[EfficiencySampleCounter] = in.actualSpeedMmS;
        EfficiencyPowerSamples[EfficiencySampleCounter] = toSample(in.powerKwShown * 1000.0);
    }
    if (EfficiencySampleCounter != SamplesNeeded)
        return std::nullopt;
    std::int64_t speedSum = 0, powerSum = 0;
    for (int i = 1; i <= 5; ++i) {
        speedSum += EfficiencySpeedSamples[i];
        powerSum += EfficiencyPowerSamples[i];
    }
    EfficiencyMeans m;
    // Example: speeds summing to 5003 give 1000.6, which rounds to 1001.
    m.powerW = roundHalfEven(double(powerSum) / 5.0);
    m.speedMmS = roundHalfEven(double(speedSum) / 5.0);
    lastMeans = m;
    return m;
}
