/*
 * Derives the synchronous speed from the model's rated frequency and pole pairs, stores it in
 * ParSyncSpeed, and gives the rated-speed range that speed bounds.
 */
#include "parameters/derived_values.h"

#include "common/number_format.h"
#include "parameters/parameter_model.h"

int synchronousSpeed(std::int64_t frequencyHz, std::int64_t polePairs)
{
    if (polePairs <= 0)
        return 0;
    return int(roundHalfEven(double(frequencyHz) * 60.0 / double(polePairs)));
}

int synchronousSpeedOf(const ParameterModel& model)
{
    return synchronousSpeed(model.value(Var::ParRatedFrequency),
                            model.value(Var::ParPolePairs));
}

RatedSpeedRange ratedSpeedRange(int syncSpeed)
{
    constexpr int DesignMin = 100;
    // Example: sync 86 gives 86..86, and sync 1500 gives 100..1500.
    return {.min = syncSpeed < DesignMin ? syncSpeed : DesignMin, .max = syncSpeed};
}

void recomputeDerived(ParameterModel& model)
{
    model.setValue(Var::ParSyncSpeed, synchronousSpeedOf(model));
}
