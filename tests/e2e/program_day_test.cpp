// A randomized day of the whole program recording every trip, on the program's clock: rides at
// random intervals, and among them the technician's acts and the line's and the adapter's
// troubles at random moments (day_plan.h, day_driver.h). `make test` runs a few seeds; a seed
// from the environment (LORVEX_DAY_SEED, LORVEX_DAY_MINUTES) replays one day alone, and
// `make soak` runs many.
#include <gtest/gtest.h>

#include "day_driver.h"

namespace day {
namespace {

class Day : public ProgramDay, public ::testing::WithParamInterface<DayParam> {};

TEST_P(Day, EveryRideIsKeptOnceOrSaidAndNothingHappensThatNobodyAsked)
{
    runDay(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Day, Day, ::testing::ValuesIn(daysToRun()),
                         [](const auto& info) { return dayName(info.param); });

}  // namespace
}  // namespace day
