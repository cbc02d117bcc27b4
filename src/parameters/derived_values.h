#pragma once
// Values the program derives from page variables rather than reading them from the image.
#include <cstdint>

class ParameterModel;

// Synchronous speed in 1/min: frequency x 60 / pole pairs, to the nearest whole number, a half
// to the even neighbour; 0 when there are no pole pairs.
int synchronousSpeed(std::int64_t frequencyHz, std::int64_t polePairs);
// The same from ParRatedFrequency and ParPolePairs (the rated speed's upper bound).
int synchronousSpeedOf(const ParameterModel& model);

// The range of the rated speed for a synchronous speed: 100..sync, and sync alone when the
// synchronous speed is under 100 1/min (10 Hz with 7 or more pole pairs), so the rated speed is
// never above the synchronous speed and the range is never empty.
struct RatedSpeedRange {
    int min = 0;
    int max = 0;
};
RatedSpeedRange ratedSpeedRange(int syncSpeed);
// Recomputes ParSyncSpeed after a load.
void recomputeDerived(ParameterModel& model);
