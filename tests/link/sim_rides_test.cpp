// The simulator's rides: each scripted trip that ends differs a little from the one before in
// its measured values and its status outcome, as a real drive's trips do, and stays the same
// trip profile; with identical rides every trip is the profile.
#include <QList>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

#include "converter_sim.h"
#include "sim_options.h"
#include "sim_rides.h"

namespace {

using sim::getU16;

std::uint32_t getU32(const QByteArray& b, int offset)
{
    return std::uint32_t(getU16(b, offset)) | (std::uint32_t(getU16(b, offset + 2)) << 16);
}
std::int16_t getS16(const QByteArray& b, int offset) { return static_cast<std::int16_t>(getU16(b, offset)); }

// Byte ranges of a sample that belong to the profile: signals (2..5), time (6..9), command byte
// (24), fault code (26), travel phase (32), set speed and acceleration (38..41), switching
// frequency (54..55).
struct Span { int from; int length; };
const Span ProfileBytes[] = {{0, 2}, {2, 4}, {6, 4}, {24, 1}, {26, 1}, {32, 1}, {38, 4}, {54, 2}};

// A measured value of a sample, and how far a ride may take it from the profile's.
struct Measured { const char* name; int offset; bool isSigned; int maxOff; int permille; };
const Measured MeasuredValues[] = {
    {"distance", 10, false, 1, 3},   {"actual speed", 30, true, 2, 0},
    {"motor speed", 36, false, 6, 0}, {"motor voltage", 42, false, 2, 11},
    {"motor current", 44, false, 2, 41}, {"field frequency", 46, false, 1, 0},
    {"slip frequency", 48, true, 2, 41}, {"motor power", 50, true, 3, 300},
    {"DC link voltage", 52, false, 5, 0}, {"cos phi", 56, true, 2, 0},
};

int valueAt(const QByteArray& sample, const Measured& m)
{
    return m.isSigned ? getS16(sample, m.offset) : getU16(sample, m.offset);
}

// Checks ride `ride` against the profile, sample by sample: the profile's bytes kept, each
// measured value near the profile's and zero exactly where the profile's is, the distance
// falling nowhere the profile's does not.
void expectSameTripProfile(const QList<QByteArray>& profile, const QList<QByteArray>& ride,
                           const std::string& what)
{
    ASSERT_EQ(ride.size(), profile.size()) << what;
    for (qsizetype k = 0; k < ride.size(); ++k) {
        const QByteArray& p = profile[k];
        const QByteArray& r = ride[k];
        ASSERT_EQ(r.size(), sim::StateRecordSize) << what;
        for (const Span& s : ProfileBytes)
            EXPECT_EQ(r.mid(s.from, s.length), p.mid(s.from, s.length))
                << what << " sample " << k << " bytes " << s.from;
        for (const Measured& m : MeasuredValues) {
            const int pv = valueAt(p, m);
            const int rv = valueAt(r, m);
            EXPECT_EQ(rv == 0, pv == 0) << what << " sample " << k << " " << m.name;
            EXPECT_LE(std::abs(rv - pv), m.maxOff + std::abs(pv) * m.permille / 1000)
                << what << " sample " << k << " " << m.name << ": " << rv << " for " << pv;
        }
        if (k > 0 && getU16(p, 10) >= getU16(profile[k - 1], 10)) {
            EXPECT_GE(getU16(r, 10), getU16(ride[k - 1], 10)) << what << " sample " << k;
        }
    }
}

// Two rides in a row of one profile: different records, both the profile's trip, and each ride's
// bytes the same whenever it is made.
TEST(SimRides, RidesInARowDifferInTheirMeasuredValuesOnlyAndAreRepeatable)
{
    struct Case { const char* name; int samples; qint64 lengthMs; sim::TripKind kind; };
    const Case cases[] = {
        {"normal", 60, 8000, sim::TripKind::Normal},
        {"fault stop", 100, 8000, sim::TripKind::Fault},
        {"short", 5, 1200, sim::TripKind::Normal},
        {"one standing sample", 1, 2000, sim::TripKind::Normal},
    };
    for (const Case& c : cases) {
        const QList<QByteArray> profile = sim::scriptedTripSamples(c.samples, c.lengthMs, c.kind);
        EXPECT_EQ(sim::scriptedTripSamples(c.samples, c.lengthMs, c.kind, sim::ProfileRide), profile) << c.name;
        for (int ride : {1, 2, 3, 8, 1000}) {
            const std::string what = std::string(c.name) + ", ride " + std::to_string(ride);
            const QList<QByteArray> samples = sim::scriptedTripSamples(c.samples, c.lengthMs, c.kind, ride);
            const QList<QByteArray> next = sim::scriptedTripSamples(c.samples, c.lengthMs, c.kind, ride + 1);
            EXPECT_NE(sim::tripRecord(samples), sim::tripRecord(next)) << what;
            EXPECT_NE(samples, profile) << what;
            EXPECT_EQ(sim::scriptedTripSamples(c.samples, c.lengthMs, c.kind, ride), samples) << what;
            expectSameTripProfile(profile, samples, what);
        }
    }
}

// At the edges of their fields the measured values stay there: nothing wraps round.
TEST(SimRides, ValuesAtTheEdgesOfTheirFieldsStayInThem)
{
    sim::LiveState top;
    top.distanceMm = 65535;
    top.speedActual = std::numeric_limits<std::int16_t>::max();
    top.motorSpeed = 65535;
    top.motorVoltage = 65535;
    top.motorCurrent = 65535;
    top.fieldFrequency = 65535;
    top.slipFrequency = std::numeric_limits<std::int16_t>::max();
    top.motorPower = std::numeric_limits<std::int16_t>::max();
    top.dcLinkVoltage = 65535;
    top.cosPhi = std::numeric_limits<std::int16_t>::max();
    sim::LiveState bottom;
    bottom.distanceMm = 1;
    bottom.speedActual = std::numeric_limits<std::int16_t>::min();
    bottom.motorSpeed = 1;
    bottom.motorVoltage = 1;
    bottom.motorCurrent = 1;
    bottom.fieldFrequency = 1;
    bottom.slipFrequency = std::numeric_limits<std::int16_t>::min();
    bottom.motorPower = std::numeric_limits<std::int16_t>::min();
    bottom.dcLinkVoltage = 1;
    bottom.cosPhi = -1;
    for (int ride = 1; ride <= 40; ++ride) {
        const sim::LiveState t = sim::rideSample(top, ride, 0);
        EXPECT_GE(t.distanceMm, 65000) << ride;
        EXPECT_GE(t.speedActual, 32000) << ride;
        EXPECT_GE(t.motorVoltage, 64000) << ride;
        EXPECT_GE(t.motorCurrent, 62000) << ride;
        EXPECT_GE(t.slipFrequency, 31000) << ride;
        EXPECT_GE(t.dcLinkVoltage, 65530) << ride;
        EXPECT_GE(t.cosPhi, 32760) << ride;
        const sim::LiveState b = sim::rideSample(bottom, ride, 0);
        EXPECT_EQ(b.distanceMm, 1) << ride;
        EXPECT_LE(b.speedActual, -32000) << ride;
        EXPECT_GE(b.motorVoltage, 1) << ride;
        EXPECT_LE(b.motorVoltage, 3) << ride;
        EXPECT_LE(b.slipFrequency, -31000) << ride;
        EXPECT_LE(b.motorPower, -1) << ride;
        EXPECT_GE(b.dcLinkVoltage, 1) << ride;
        EXPECT_LE(b.dcLinkVoltage, 6) << ride;
        EXPECT_LE(b.cosPhi, -1) << ride;
    }
}

// Each ride reports its own outcome, never the one of the ride before; the pulses stay near four
// a millisecond and the positions near the converter's, also at the edges of their fields.
TEST(SimRides, TheStatusOutcomeDiffersFromTheRideBeforeAndStaysNearTheTrips)
{
    sim::StatusInfo before;
    before.stopPosition = 25000;
    before.brakeVanePosition = 24000;
    sim::StatusInfo edge;
    edge.stopPosition = std::numeric_limits<std::uint32_t>::max() - 3;
    edge.brakeVanePosition = 0;
    const auto outcome = [](const sim::StatusInfo& info) { return sim::statusRecord(info, 0, 0).mid(4, 27); };
    for (const sim::StatusInfo& base : {before, edge}) {
        const sim::StatusInfo profile = sim::rideOutcome(base, 8000, sim::ProfileRide);
        EXPECT_EQ(profile.lastTripType, 3);
        EXPECT_EQ(profile.encoderPulses, 32000u);
        EXPECT_EQ(profile.stopPosition, base.stopPosition);
        EXPECT_EQ(profile.brakeVanePosition, base.brakeVanePosition);
        QByteArray last = outcome(sim::rideOutcome(base, 8000, 1));
        for (int ride = 2; ride <= 60; ++ride) {
            const sim::StatusInfo s = sim::rideOutcome(base, 8000, ride);
            EXPECT_NE(outcome(s), last) << ride;
            last = outcome(s);
            EXPECT_EQ(outcome(sim::rideOutcome(base, 8000, ride)), last) << ride;
            EXPECT_EQ(s.lastTripType, 3);
            EXPECT_LE(std::abs(qint64(s.encoderPulses) - 32000), 16) << ride;
            EXPECT_GE(s.stopPosition, base.stopPosition) << ride;
            EXPECT_LE(qint64(s.stopPosition) - qint64(base.stopPosition), 7) << ride;
            EXPECT_LE(std::abs(qint64(s.brakeVanePosition) - qint64(base.brakeVanePosition)), 3) << ride;
        }
    }
}

// The converter numbers the trips that end; its rides differ, unless identical rides are on, and
// the bytes it holds are those of the ride it says.
TEST(SimRides, TheConverterStoresEachRideAsItsNumberSaysOrTheProfileWithIdenticalRides)
{
    struct Case { const char* name; bool identical; };
    for (const Case c : {Case{"varied", false}, Case{"identical", true}}) {
        std::atomic<qint64> now{0};
        sim::ConverterSim converter;
        converter.setTimeSource([&now] { return now.load(); });
        if (c.identical)
            converter.setIdenticalRides(true);
        EXPECT_EQ(converter.identicalRides(), c.identical) << c.name;
        QList<QByteArray> records;
        QList<QByteArray> outcomes;
        for (int trip = 1; trip <= 2; ++trip) {
            converter.startScriptedTrip(1000, 20);
            EXPECT_EQ(converter.nextRide(), c.identical ? sim::ProfileRide : trip) << c.name;
            now += 1000;
            records << converter.replyFor("AZA");
            outcomes << converter.replyFor("AY?").mid(4, 27);
            EXPECT_EQ(converter.rides(), trip) << c.name;
            EXPECT_EQ(converter.tripRide(), c.identical ? sim::ProfileRide : trip) << c.name;
            EXPECT_EQ(records.last(), sim::tripRecord(sim::scriptedTripSamples(
                                          20, 1000, sim::TripKind::Normal, converter.tripRide())))
                << c.name << " trip " << trip;
            EXPECT_EQ(records.last(), sim::tripRecord(converter.tripSamples())) << c.name;
            // The outcome is the ride's, from the converter's status as it was set.
            const sim::StatusInfo expected = sim::rideOutcome(sim::StatusInfo{}, 1000, converter.tripRide());
            EXPECT_EQ(converter.statusInfo().encoderPulses, expected.encoderPulses) << c.name;
            EXPECT_EQ(converter.statusInfo().stopPosition, expected.stopPosition) << c.name;
            EXPECT_EQ(converter.statusInfo().brakeVanePosition, expected.brakeVanePosition) << c.name;
        }
        EXPECT_EQ(records[0] == records[1], c.identical) << c.name;
        EXPECT_EQ(outcomes[0] == outcomes[1], c.identical) << c.name;
        if (c.identical) {
            EXPECT_EQ(records[0], sim::tripRecord(sim::scriptedTripSamples(20, 1000))) << c.name;
            EXPECT_EQ(getU32(converter.replyFor("AY?"), 18), 4000u) << c.name;
        }
        // Samples set by hand are no ride's.
        converter.setTripSamples(sim::scriptedTripSamples(3));
        EXPECT_EQ(converter.tripRide(), sim::ProfileRide) << c.name;
        converter.setTimeSource({});
    }
}

// A trip that a new one replaces before its end never ended: it is no ride.
TEST(SimRides, ATripReplacedBeforeItsEndIsNoRide)
{
    std::atomic<qint64> now{0};
    sim::ConverterSim converter;
    converter.setTimeSource([&now] { return now.load(); });
    converter.startScriptedTrip(1000, 10);
    now += 500;
    converter.startScriptedTrip(1000, 12);
    EXPECT_EQ(converter.nextRide(), 1);
    now += 1000;
    EXPECT_EQ(converter.replyFor("AZA"), sim::tripRecord(sim::scriptedTripSamples(12, 1000, sim::TripKind::Normal, 1)));
    EXPECT_EQ(converter.rides(), 1);
    converter.setTimeSource({});
}

}  // namespace

namespace {

TEST(SimRides, TheSwitchForIdenticalRidesIsReadAndListed)
{
    EXPECT_FALSE(sim::parseSimOptions({"--trip-every", "30"}).identicalRides);
    const sim::SimOptions o = sim::parseSimOptions({"--trip-every", "30", "--identical-rides"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_TRUE(o.identicalRides);
    EXPECT_TRUE(sim::simUsage().contains(QStringLiteral("--identical-rides")));
}

}  // namespace
