#pragma once
// Speed and power samples taken at constant travel downwards, from which the efficiency page
// takes the means of the last trip. Samples are 32-bit, so a drive above 32.767 kW or a speed
// above 32.767 m/s does not overflow; the sums are formed in 64 bits.
#include <array>
#include <cstdint>
#include <optional>

struct EfficiencyMeans {
    std::int64_t powerW = 0;
    std::int64_t speedMmS = 0;
};

class EfficiencySampling {
public:
    static constexpr int SamplesNeeded = 6;  // the sixth completes the count, the means use 1..5

    // One record: takes it as a sample when it qualifies. Returns the means on every record
    // while the count stands at six.
    struct Input {
        std::int32_t actualSpeedMmS;
        std::int32_t setSpeedMmS;
        std::int32_t speedV0MmS;
        bool travellingDown;    // the direction box shows "DN"
        double powerKwShown;    // the motor power as shown
    };
    std::optional<EfficiencyMeans> record(const Input& in);

    // The efficiency page's buttons and the main window's efficiency button.
    void reset() { EfficiencySampleCounter = 0; }

    std::uint8_t EfficiencySampleCounter = 0;
    std::array<std::int32_t, 11> EfficiencySpeedSamples{};
    std::array<std::int32_t, 11> EfficiencyPowerSamples{};
    std::optional<EfficiencyMeans> lastMeans;
};
