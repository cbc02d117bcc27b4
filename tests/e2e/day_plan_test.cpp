// The day's plan: a seed is the same day again, acts tied to a ride come where they say, the
// identical rides are alike but never two in a row in every byte, the troubles drawn beside an
// act stand with it, and the days `make test` runs reach every compound case.
#include <gtest/gtest.h>

#include <algorithm>

#include <QStringList>
#include <functional>

#include "day_plan.h"
#include "day_plan_reach.h"

namespace day {
namespace {

// Builds the day for a seed by handing makePlan a fresh mt19937_64 seeded with it, so the same
// seed and minutes always give the same stream of draws; minutes defaults to 10.
Plan planOf(std::uint64_t seed, int minutes = 10)
{
    std::mt19937_64 rng(seed);
    return makePlan(rng, minutes);
}

// Renders a plan as text for comparing: every ride, then every act, each with its number, time and
// described line; two plans are equal here only when all these lines match.
QStringList lines(const Plan& plan)
{
    QStringList out;
    for (const Ride& r : plan.rides)
        out << QStringLiteral("ride %1 at %2: %3").arg(r.number).arg(r.startMs).arg(describe(r));
    for (const Act& a : plan.acts)
        out << QStringLiteral("act %1 at %2: %3").arg(a.number).arg(a.atMs).arg(describe(a));
    return out;
}

// Finds a ride by its number, not its index, and returns null when no ride carries that number;
// the tests assert against null before reading it.
const Ride* rideNumbered(const Plan& plan, int number)
{
    for (const Ride& r : plan.rides)
        if (r.number == number)
            return &r;
    return nullptr;
}

// Seeds 1 through 40 are swept by each test; the thresholds below (more than half, more than 40,
// nine in ten) are judged against this count.
constexpr std::uint64_t ManySeeds = 40;

TEST(DayPlan, ASeedIsTheSameDayAgain)
{
    // The same seed gives the same lines twice over, and seeds 7 and 8 must differ in at least one
    // line, so the seed really steers the draws.
    EXPECT_EQ(lines(planOf(7)), lines(planOf(7)));
    EXPECT_NE(lines(planOf(7)), lines(planOf(8)));
}

TEST(DayPlan, ActsTiedToARideComeWhereTheySay)
{
    for (std::uint64_t seed = 1; seed <= ManySeeds; ++seed) {
        const Plan plan = planOf(seed);
        for (const Act& a : plan.acts) {
            // Acts at Any moment are tied to no ride and are skipped.
            if (a.moment == Moment::Any)
                continue;
            const Ride* r = rideNumbered(plan, a.ride);
            ASSERT_NE(r, nullptr) << "seed " << seed << ", act " << a.number;
            // The drawn time must be exactly the one anchoredMs gives from the ride's start and
            // end.
            EXPECT_EQ(a.atMs, anchoredMs(a, r->startMs, r->endMs())) << "seed " << seed << ", act " << a.number;
            // Ride-end and record-coming-in acts count from the ride's end; the others count from
            // its start.
            const qint64 from = a.moment == Moment::RideEnd || a.moment == Moment::RecordComingIn ? r->endMs() : r->startMs;
            if (a.moment == Moment::RideStart || a.moment == Moment::RideEnd) {
                // Acts at a start or end may lie on either side of it, but no further than
                // NearRideMs.
                EXPECT_LE(std::abs(a.atMs - from), NearRideMs) << "seed " << seed << ", act " << a.number;
            }
            if (a.moment == Moment::DuringRide) {
                // A during-ride act falls strictly inside the ride, never on its start or end.
                EXPECT_TRUE(a.atMs > r->startMs && a.atMs < r->endMs()) << "seed " << seed << ", act " << a.number;
            }
        }
    }
}

TEST(DayPlan, IdenticalRidesAreAPairOfOneLengthAndSamplesAndTwoKinds)
{
    // Counts days holding identical rides; first is set once per seed, so each day adds at most
    // one.
    int stretches = 0;
    for (std::uint64_t seed = 1; seed <= ManySeeds; ++seed) {
        const Plan plan = planOf(seed);
        const Ride* first = nullptr;
        for (std::size_t i = 0; i < plan.rides.size(); ++i) {
            const Ride& r = plan.rides[i];
            if (!r.identical)
                continue;
            // The day's first identical ride is the pattern every later one must match in length
            // and samples.
            if (!first) {
                first = &r;
                ++stretches;
            }
            EXPECT_EQ(r.lengthMs, first->lengthMs) << "seed " << seed << ", ride " << r.number;
            EXPECT_EQ(r.samples, first->samples) << "seed " << seed << ", ride " << r.number;
            // Identical rides side by side must differ in kind, so no two in a row are alike in
            // every byte.
            if (i > 0 && plan.rides[i - 1].identical) {
                EXPECT_NE(r.kind, plan.rides[i - 1].kind) << "seed " << seed << ", ride " << r.number;
            }
        }
    }
    // With 40 seeds, more than 20 days must hold a stretch of identical rides.
    EXPECT_GT(stretches, int(ManySeeds) / 2) << "most days hold a stretch of identical rides";
    for (std::uint64_t seed = 1; seed <= ManySeeds; ++seed) {
        const Plan plan = planOf(seed);
        // Counted apart from the loop above: a day holds no identical ride or exactly two.
        const auto n = std::count_if(plan.rides.begin(), plan.rides.end(), [](const Ride& r) { return r.identical; });
        EXPECT_TRUE(n == 0 || n == 2) << "seed " << seed << ": " << n << " identical rides";
    }
}

TEST(DayPlan, ATroubleDrawnBesideAnActStandsWithIt)
{
    // beside holds the number of the act this trouble stands with, counted from 1; zero means
    // none.
    int besides = 0;
    for (std::uint64_t seed = 1; seed <= ManySeeds; ++seed) {
        const Plan plan = planOf(seed);
        for (const Act& f : plan.acts) {
            if (!f.beside)
                continue;
            ++besides;
            ASSERT_GE(f.beside, 1);
            ASSERT_LE(f.beside, int(plan.acts.size()));
            // Acts sit in number order, so act k is found at index k-1; the next check holds that
            // order.
            const Act& a = plan.acts[std::size_t(f.beside - 1)];
            EXPECT_EQ(a.number, f.beside);
            EXPECT_EQ(f.kind, ActKind::ReplyFault);
            // The trouble starts within 3 s of its act, and the check after it makes its hold
            // reach past the act's moment, so the two overlap.
            EXPECT_LE(std::abs(f.atMs - a.atMs), 3000) << "seed " << seed << ", act " << f.number;
            EXPECT_GT(f.atMs + f.holdMs, a.atMs) << "seed " << seed << ", act " << f.number << " ends before act " << a.number;
            // Two reply faults standing together must hit different replies.
            if (a.kind == ActKind::ReplyFault) {
                EXPECT_NE(f.reply, a.reply) << "seed " << seed << ", act " << f.number;
            }
        }
    }
    // More than one beside trouble per day on average over the 40 days.
    EXPECT_GT(besides, int(ManySeeds));
}

TEST(DayPlan, AFetchFailingTwiceLosesTheTripReplyFromTheRidesEndThroughBothTries)
{
    for (std::uint64_t seed = 1; seed <= ManySeeds; ++seed) {
        const Plan plan = planOf(seed);
        for (const Act& a : plan.acts) {
            if (!a.bothTries)
                continue;
            const Ride* r = rideNumbered(plan, a.ride);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(FaultReply(a.reply), FaultReply::Trip);
            EXPECT_NE(FaultKind(a.variant), FaultKind::BadSum);
            // The fault starts no later than 300 ms after the ride's end.
            EXPECT_LE(a.atMs, r->endMs() + 300) << "seed " << seed << ", act " << a.number;
            // Two tries of up to 5 s each, and the line steady between them.
            EXPECT_GE(a.atMs + a.holdMs, r->endMs() + 14000) << "seed " << seed << ", act " << a.number;
            // A stall must come before the record's end: 10 samples, for example, keep the amount
            // below 10 * 58 + 2 = 582.
            if (FaultKind(a.variant) == FaultKind::Stalled) {
                EXPECT_LT(a.amount, r->samples * 58 + 2) << "a stall after the whole record is none";
            }
        }
    }
}

// A ride whose end is put in a tick has what it is put there for: the technician's fetch by
// hand running through the end, or the status damaged from just after it.
TEST(DayPlan, ARideEndingInATickHasAFetchByHandThroughItsEndOrTheStatusDamagedJustAfter)
{
    // Counts days holding all three cases of the Reach check below at once.
    int days = 0;
    for (std::uint64_t seed = 1; seed <= ManySeeds; ++seed) {
        const Plan plan = planOf(seed);
        for (const Ride& r : plan.rides) {
            // Rides whose end stays where it was drawn need nothing here; the others must never be
            // identical.
            if (r.endAt == EndAt::AsDrawn)
                continue;
            EXPECT_FALSE(r.identical) << "seed " << seed << ", ride " << r.number;
            // A fetch by hand for this ride that starts inside it and, at its latest, still falls
            // before the ride's end; a negative lateMostMs does not count.
            const bool byHand = std::any_of(plan.acts.begin(), plan.acts.end(), [&](const Act& a) {
                return a.kind == ActKind::FetchByHand && a.ride == r.number && a.lateMostMs >= 0
                       && a.atMs > r.startMs && a.atMs < r.endMs() && a.atMs + a.lateMostMs < r.endMs();
            });
            // A status fault anchored at this ride's end, from 300 to 700 ms after it.
            const bool statusLost = std::any_of(plan.acts.begin(), plan.acts.end(), [&](const Act& a) {
                return a.kind == ActKind::ReplyFault && FaultReply(a.reply) == FaultReply::Status
                       && a.moment == Moment::RideEnd && a.ride == r.number && a.offsetMs >= 300 && a.offsetMs <= 700;
            });
            // An end put in a tick needs the fetch by hand; any other placing needs the status
            // damaged.
            EXPECT_TRUE(r.endAt == EndAt::InATick ? byHand : statusLost) << "seed " << seed << ", ride " << r.number;
        }
        const Reach reach = reachOf(plan);
        if (reach.onWhileUnseen > 0 && reach.byHandIntoARide + reach.byHandBeforeAnEnd > 0 && reach.statusLostAfterAnEnd > 0)
            ++days;
    }
    // In integer math 40 * 9 / 10 is 36, so at least 36 of the 40 days must hold all three.
    EXPECT_GE(days, int(ManySeeds) * 9 / 10) << "days holding a switch on while unseen, a fetch by hand through an "
                                                "end and the status damaged just after one";
}

// A case to reach: its name for the failure message, how to read its count from a Reach, and the
// least count wanted.
struct CompoundCase {
    const char* name;
    std::function<int(const Reach&)> count;
    int least;   // in each of the days
};

TEST(DayPlan, TheDaysOfMakeTestReachEveryCompoundCase)
{
    // Each of these must reach its least on every one of seeds 1 to 4.
    const CompoundCase cases[] = {
        {"faults on different replies at once", [](const Reach& r) { return r.faultsAtOnce; }, 2},
        {"faults while the adapter is out", [](const Reach& r) { return r.faultsWhileAdapterOut; }, 1},
        {"a window, pause or dialog under a fault", [](const Reach& r) { return r.actsUnderAFault; }, 2},
        {"acts at a ride's start", [](const Reach& r) { return r.nearStart; }, 3},
        {"acts at a ride's end", [](const Reach& r) { return r.nearEnd; }, 3},
        {"a fetch failing twice", [](const Reach& r) { return r.fetchFailsTwice; }, 1},
        {"a save due with the folder unusable", [](const Reach& r) { return r.savesDue; }, 1},
        {"a switch of the recording's mode",
         [](const Reach& r) { return r.faultTripsOnly + r.recordingOff; }, 1},
        {"the recording switched on while the converter is unseen, a ride ending before it is seen again",
         [](const Reach& r) { return r.onWhileUnseen; }, 1},
        {"a fetch by hand asked during a ride whose end falls in a tick",
         [](const Reach& r) { return r.byHandIntoARide + r.byHandBeforeAnEnd; }, 1},
        {"the status damaged from just after a ride's end that falls before a tick's status",
         [](const Reach& r) { return r.statusLostAfterAnEnd; }, 1},
    };
    // ... and over the four days together.
    const CompoundCase somewhere[] = {
        {"recording on with the adapter out", [](const Reach& r) { return r.onWhileUnplugged; }, 1},
        {"recording on, the pause pressed right after", [](const Reach& r) { return r.onThenPaused; }, 1},
        {"recording on with the live state lost", [](const Reach& r) { return r.onWhileLiveLost; }, 1},
        {"two rides ending before the converter is seen again", [](const Reach& r) { return r.onWhileUnseenTwoRides; }, 1},
        {"its first fetch failing as the next ride begins", [](const Reach& r) { return r.onWhileUnseenFetchReplaced; }, 1},
        {"a fetch by hand 0.5 to 1 s into a ride", [](const Reach& r) { return r.byHandIntoARide; }, 1},
        {"a fetch by hand just before a ride's end", [](const Reach& r) { return r.byHandBeforeAnEnd; }, 1},
        {"a fetch by hand's graph open as a later ride ends", [](const Reach& r) { return r.graphOpenAtAnEnd; }, 1},
    };
    // Totals over the four days for cases that have no floor per day.
    int identical = 0, hidden = 0, lookUnanswered = 0, failingInARow = 0;
    // The counts of the somewhere cases, summed over the four days and checked only after the
    // loop.
    std::vector<int> reached(std::size(somewhere), 0);
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const Reach r = reachOf(planOf(seed));
        for (const CompoundCase& c : cases) {
            EXPECT_GE(c.count(r), c.least) << "seed " << seed << ": " << c.name;
        }
        for (std::size_t k = 0; k < std::size(somewhere); ++k)
            reached[k] += somewhere[k].count(r);
        identical += r.identicalRides;
        hidden += r.identicalHidden;
        lookUnanswered += r.lookUnanswered;
        failingInARow += r.fetchFailsTwiceInARow;
    }
    for (std::size_t k = 0; k < std::size(somewhere); ++k) {
        EXPECT_GE(reached[k], somewhere[k].least) << somewhere[k].name;
    }
    // At least six identical rides over four days, for example three days holding a pair each.
    EXPECT_GE(identical, 6);
    EXPECT_GE(hidden, 1) << "an identical ride run wholly unseen";
    EXPECT_GE(lookUnanswered, 1) << "a ride hidden, the status unreadable till the next ends";
    EXPECT_GE(failingInARow, 1) << "two rides in a row whose fetches fail twice";
}

TEST(DayPlan, MakeTestsDaysAndATwoHourSoakBringEveryKindOfActNearARidesStartAndEnd)
{
    std::set<ActKind> nearStart, nearEnd;
    std::vector<std::uint64_t> seeds = {1, 2, 3, 4};
    // The twelve seeds 1000 to 1011 join the four days.
    for (std::uint64_t seed = 1000; seed < 1012; ++seed)   // tools/soak.sh BUILD 2 10 ...
        seeds.push_back(seed);
    for (const std::uint64_t seed : seeds) {
        const Reach r = reachOf(planOf(seed));
        nearStart.insert(r.kindsNearStart.begin(), r.kindsNearStart.end());
        nearEnd.insert(r.kindsNearEnd.begin(), r.kindsNearEnd.end());
    }
    // Steps through the enum by its int value from Dialog to FolderUnusable, so each value in
    // between must show up near some ride's start and near some ride's end.
    for (ActKind k = ActKind::Dialog; k <= ActKind::FolderUnusable; k = ActKind(int(k) + 1)) {
        EXPECT_TRUE(nearStart.count(k)) << actName(k) << " never at a ride's start";
        EXPECT_TRUE(nearEnd.count(k)) << actName(k) << " never at a ride's end";
    }
}

}  // namespace
}  // namespace day
