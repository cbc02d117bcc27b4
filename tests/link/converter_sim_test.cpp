// The simulator's own rules that the link and end-to-end tests rely on.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSet>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/reporting.h"
#include "link/posix_comm_port.h"
#include "sim_options.h"
#include "support/sim_fixture.h"

namespace {

using sim::sum8;

// Lays out a write frame as two command bytes, the counter as one raw byte, a marker byte and then
// the image. With the 512-byte default image that is 4 + 512 = 516 bytes, the size the bad-sum
// test reads back from lastWriteFrame. The tests use a blank marker, or '*' when the serial number
// is meant to change.
QByteArray writeFrame(std::uint8_t counter, const QByteArray& image, char marker = ' ')
{
    QByteArray f;
    f.append('A');
    f.append('p');
    f.append(static_cast<char>(counter));
    f.append(marker);
    f.append(image);
    return f;
}

// Gives each test its own port on its own clock, talking to the sim that SimFixture owns; the
// request, send and wait helpers below all go through that one port.
class ConverterSimTest : public SimFixture {
protected:
    // Passes straight to simRoundTrip. The 2000 ms default suits full replies; tests that expect
    // silence pass a short timeout such as 200 so that waiting for a reply that never comes stays
    // cheap.
    QByteArray request(const QByteArray& command, int expected, int timeoutMs = 2000)
    {
        return simRoundTrip(port, clock, command, expected, timeoutMs);
    }
    // Writes the bytes with the port opened just now: an open port is closed first, so
    // setPortOpen(true) always runs from the closed state.
    void send(const QByteArray& bytes)
    {
        if (port.portOpen())
            port.setPortOpen(false);
        port.setPortOpen(true);
        port.output(bytes);
    }
    // Waits (in wall time, generously: a loaded machine is slow) until the program's side holds
    // `expected` bytes, then until the simulator is idle, and gives the count then: more than
    // expected shows bytes sent before their time.
    int settledCount(int expected)
    {
        // One timer bounds both loops together, so the whole wait is at most about ten seconds of
        // wall time.
        QElapsedTimer real;
        real.start();
        // Polls every millisecond instead of blocking, because the bytes are written by the
        // simulator's side.
        while (port.inBufferCount() < expected && real.elapsed() < 10000)
            QThread::msleep(1);
        // Reaching the expected count is not enough: the simulator may still be about to write
        // more, and only an idle simulator makes a larger count meaningful.
        while (!sim.idle() && real.elapsed() < 10000)
            QThread::msleep(1);
        // If the time ran out, the failure is recorded here but the count is still returned, so
        // the caller's own check shows how far the line got.
        EXPECT_TRUE(sim.idle());
        QThread::msleep(20);   // what was written has passed the pty
        return port.inBufferCount();
    }
    // Waits until the simulator has handled `count` commands in all.
    void awaitCommands(int count) { ASSERT_TRUE(sim.waitForCommandCount(count, 3000)); }
    // For a test of the replies alone: the port's waits end on the line, not the wall clock.
    void waitOnTheLine() { ::waitOnTheLine(clock, port, peer); }

    // Must stay declared before port, because members are built in declaration order and port is
    // constructed from clock.
    Clock clock;
    PosixCommPort port{clock};
    // Takes sim from the SimFixture base, which is fully built before any of these members.
    SimLinePeer peer{sim};
};

// --- layouts ----------------------------------------------------------------------------

TEST(SimRecords, DefaultImageHasAValidSumAndPlausibleContents)
{
    // The default image is 512 bytes, and its bytes sum to zero modulo 256 through sum8, which is
    // the rule every stored image keeps.
    const QByteArray img = sim::defaultParameterImage();
    ASSERT_EQ(img.size(), 512);
    EXPECT_EQ(sum8(img), 0);
    EXPECT_EQ(img[193], 0);
    EXPECT_EQ(img.mid(220, 4), QByteArray("QQQQ"));
    const QByteArray serial = img.mid(212, 8);
    // The eight bytes from offset 212 are the serial number; each must be an ASCII digit.
    for (char c : serial)
        EXPECT_TRUE(c >= '0' && c <= '9') << serial.constData();
    EXPECT_EQ(img.mid(224, 16), QByteArray("Simulator       "));   // padded with blanks
}

TEST(SimRecords, ImageCheckByteMendsAnySum)
{
    // An image of all zeros already sums to zero, so mending it must leave byte 4 at zero.
    QByteArray img(512, '\0');
    EXPECT_EQ(sum8(img), 0);
    sim::fixImageCheckByte(img);
    EXPECT_EQ(img[4], 0);   // all zeros: check byte 0
    // Fills the image with i*7+3 cut to a byte (for example i = 40 gives 283, stored as 27), so
    // the sum is arbitrary and fixImageCheckByte has to correct it.
    for (int i = 0; i < 512; ++i)
        img[i] = static_cast<char>(i * 7 + 3);
    sim::fixImageCheckByte(img);
    EXPECT_TRUE(sim::imageSumValid(img));
}

TEST(SimRecords, StatusRecordCarriesCounterAndSampleCountWithAValidSum)
{
    // Only the low 16 bits of encoderPulses reach the record: 0x01020304 shows up as 0x0304 at
    // offset 18.
    sim::StatusInfo info;
    info.encoderPulses = 0x01020304;
    info.tooShortBits = 0x0A;
    // 65436 is 65536 - 100, which checks that the top of the 16-bit range goes through unchanged.
    info.correctionDistance = 65436;
    // Counters 0, 7, 254 and 255 cover both ends of the byte range; at each of them the record
    // still has to sum to zero.
    for (int counter : {0, 7, 254, 255}) {
        const QByteArray r = sim::statusRecord(info, static_cast<std::uint8_t>(counter), 400);
        ASSERT_EQ(r.size(), 37);
        EXPECT_EQ(r.left(2), QByteArray("@Y"));
        EXPECT_EQ(sum8(r), 0) << counter;
        EXPECT_EQ(static_cast<std::uint8_t>(r[32]), counter);
        EXPECT_EQ(sim::getU16(r, 33), 400);
        EXPECT_EQ(sim::getU16(r, 18), 0x0304);
        EXPECT_EQ(static_cast<std::uint8_t>(r[30]), 0x0A);
        EXPECT_EQ(sim::getU16(r, 35), 65436);
    }
}

TEST(SimRecords, StateRecordPlacesFieldsByTheLayout)
{
    // Signed fields are stored as 16-bit two's complement: speedActual -250 reads back as 65536 -
    // 250 = 65286, and cosPhi -5 as 65531.
    sim::LiveState s;
    s.travelPhase = 144;
    s.speedActual = -250;
    s.speedSet = 1600;
    s.faultCode = 18;
    s.distanceMm = 4321;
    s.cosPhi = -5;
    s.signals0 = 0x48;
    const QByteArray r = sim::stateRecord(s);
    ASSERT_EQ(r.size(), 58);
    EXPECT_EQ(static_cast<std::uint8_t>(r[32]), 144);
    EXPECT_EQ(sim::getU16(r, 30), 65536 - 250);
    EXPECT_EQ(sim::getU16(r, 38), 1600);
    EXPECT_EQ(r[26], 18);
    EXPECT_EQ(sim::getU16(r, 10), 4321);
    EXPECT_EQ(sim::getU16(r, 56), 65536 - 5);
    EXPECT_EQ(r[2], 0x48);
}

TEST(SimRecords, VersionReplyPlacesBothTexts)
{
    // Each text is padded with blanks to its field: the 11-character version fills 15 bytes from
    // offset 4, and the 9-character second text fills 16 bytes from offset 20.
    const QByteArray r = sim::versionReply("V  4.05.193", "ADSP 2.10");
    ASSERT_EQ(r.size(), 40);
    EXPECT_EQ(r.mid(4, 15), QByteArray("V  4.05.193    "));
    EXPECT_EQ(r.mid(20, 16), QByteArray("ADSP 2.10       "));
}

TEST(SimRecords, EventTimeIsPackedIntoItsBitFields)
{
    // For 5 March 2024 at 07:31:01, the packed word holds seconds in bits 0-5, minutes in bits
    // 6-11, hours in 12-16, day in 17-21, month in 22-25 and, from bit 26 up, a year field that
    // reads 26.
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 31, 1));
    const std::uint32_t p = sim::packEventTime(t);
    EXPECT_EQ(p & 0x3F, 1u);
    EXPECT_EQ((p >> 6) & 0x3F, 31u);
    EXPECT_EQ((p >> 12) & 0x1F, 7u);
    EXPECT_EQ((p >> 17) & 0x1F, 5u);
    EXPECT_EQ((p >> 22) & 0x0F, 3u);
    EXPECT_EQ(p >> 26, 26u);
}

TEST(SimRecords, ScriptedTripRunsThroughItsPhasesAndEnds)
{
    // Forty samples with 8000 as the second argument. Byte 32 of each sample is its travel phase.
    const QList<QByteArray> samples = sim::scriptedTripSamples(40, 8000);
    ASSERT_EQ(samples.size(), 40);
    QList<int> phases;
    // Keeps a phase only when it differs from the last one kept, so the list is the order of
    // phases, not one entry per sample.
    for (const QByteArray& s : samples)
        if (phases.isEmpty() || phases.last() != static_cast<std::uint8_t>(s[32]))
            phases << static_cast<std::uint8_t>(s[32]);
    EXPECT_EQ(phases, (QList<int>{16, 33, 112, 48, 128, 144, 80, sim::ScriptedEndPhase}));
    // Sample 15 falls in full-speed travel, where the 16-bit speed at offset 30 reads 1000.
    EXPECT_EQ(sim::getU16(samples[15], 30), 1000);   // top speed while driving
}

// --- over the pty -------------------------------------------------------------------------

TEST_F(ConverterSimTest, ParameterReplyIsTheImageBehindTwoHeaderBytes)
{
    waitOnTheLine();
    // 514 = two header bytes "@P" + the 512-byte image. The image part on its own must still sum
    // to zero.
    const QByteArray r = request("AP?", 514);
    ASSERT_EQ(r.size(), 514);
    EXPECT_EQ(r.left(2), QByteArray("@P"));
    EXPECT_EQ(r.mid(2), sim.image());
    EXPECT_EQ(sum8(r.mid(2)), 0);
}

TEST_F(ConverterSimTest, WriteFrameWithAGoodSumIsStoredAndItsCounterReported)
{
    waitOnTheLine();
    // Counters 1, 8 and 255 include the largest one-byte value.
    for (int counter : {1, 8, 255}) {
        QByteArray img = sim.image();
        // Changing bytes 0 and 300 makes each pass store an image different from the last; the
        // check byte is then mended, since any change breaks the zero sum.
        img[0] = 0x5A;
        img[300] = static_cast<char>(counter);
        sim::fixImageCheckByte(img);
        send(writeFrame(static_cast<std::uint8_t>(counter), img));
        // A write frame gets no reply of its own, so the stored counter is read back as byte 32 of
        // the status record.
        const QByteArray status = request("AY?", 37);
        ASSERT_EQ(status.size(), 37);
        EXPECT_EQ(static_cast<std::uint8_t>(status[32]), counter);
        EXPECT_EQ(sum8(status), 0);
        EXPECT_EQ(sim.image(), img);
        EXPECT_EQ(request("AP?", 514).mid(2), img);
    }
    // One stored write per pass of the loop, so three in all. The first entry in the log names the
    // counter and the blank marker.
    EXPECT_EQ(sim.storedWriteCount(), 3);
    EXPECT_EQ(sim.commands().first(), QStringLiteral("Ap<1> stored"));
}

TEST_F(ConverterSimTest, WriteFrameWithABadSumKeepsTheOldImageAndCounter)
{
    waitOnTheLine();
    // Presets counter 7, so a rejected frame numbered 8 can be seen to leave it unchanged.
    sim.setTransferCounter(7);
    const QByteArray before = sim.image();
    QByteArray img = before;
    // Raising one byte by one moves the sum off zero, so the frame has to be rejected.
    img[100] = static_cast<char>(img[100] + 1);   // sum now 1 mod 256
    send(writeFrame(8, img));
    // With no reply to wait for, the test waits until the simulator has handled one command before
    // it reads the simulator's state.
    awaitCommands(1);
    EXPECT_EQ(sim.commands().last(), QStringLiteral("Ap<8> bad sum"));
    EXPECT_EQ(sim.image(), before);
    EXPECT_EQ(sim.transferCounter(), 7);
    // The frame is kept even though it was rejected: 4 header bytes + 512 = 516.
    EXPECT_EQ(sim.lastWriteFrame().size(), 516);
    const QByteArray status = request("AY?", 37);
    EXPECT_EQ(static_cast<std::uint8_t>(status[32]), 7);
}

TEST_F(ConverterSimTest, SerialNumberChangesOnlyWithAStarredFrame)
{
    // The new image differs from the stored one only in its serial and its mended check byte.
    const QByteArray oldSerial = sim.image().mid(212, 8);
    QByteArray img = sim.image();
    img.replace(212, 8, "99887766");
    sim::fixImageCheckByte(img);

    // A frame with a blank marker is stored with the old serial kept. The stored image must still
    // sum to zero, even though it is not byte for byte the image that was sent.
    send(writeFrame(1, img, ' '));
    awaitCommands(1);
    EXPECT_EQ(sim.image().mid(212, 8), oldSerial);
    EXPECT_TRUE(sim::imageSumValid(sim.image()));

    // The same image sent with a '*' marker replaces the serial, and the log entry shows the star
    // after the counter.
    send(writeFrame(2, img, '*'));
    awaitCommands(2);
    EXPECT_EQ(sim.image().mid(212, 8), QByteArray("99887766"));
    EXPECT_EQ(sim.commands().last(), QStringLiteral("Ap<2*> stored"));
}

TEST_F(ConverterSimTest, WriteFrameSplitAcrossWritesIsCollectedWhole)
{
    QByteArray img = sim.image();
    img[50] = 0x11;
    sim::fixImageCheckByte(img);
    const QByteArray frame = writeFrame(3, img);
    // Sends the first 100 bytes, pauses, then sends the other 416 with port.output directly. Going
    // through send again would reopen the port between the two parts.
    send(frame.left(100));
    QThread::msleep(50);
    port.output(frame.mid(100));
    awaitCommands(1);
    EXPECT_EQ(sim.image(), img);
    EXPECT_EQ(sim.transferCounter(), 3);
}

TEST_F(ConverterSimTest, StatusRecordReportsStoredSamples)
{
    waitOnTheLine();
    // With no count of its own set, the status reports how many samples are stored: 12 here.
    sim.setTripSamples(sim::scriptedTripSamples(12));
    EXPECT_EQ(sim::getU16(request("AY?", 37), 33), 12);
    // A count set on purpose overrides the stored samples: 600 is reported while only 12 are
    // stored.
    sim.setReportedSampleCount(600);
    EXPECT_EQ(sim::getU16(request("AY?", 37), 33), 600);
}

TEST_F(ConverterSimTest, TripRecordHoldsTheStoredSamples)
{
    waitOnTheLine();
    const QList<QByteArray> samples = sim::scriptedTripSamples(25);
    sim.setTripSamples(samples);
    // 2 header bytes + 25 samples of 58 bytes = 1452 bytes. Each sample comes back unchanged at
    // offset 2 + 58k.
    const QByteArray r = request("AZA", 2 + 25 * 58);
    ASSERT_EQ(r.size(), 2 + 25 * 58);
    EXPECT_EQ(r.left(2), QByteArray("@I"));
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(r.mid(2 + 58 * k, 58), samples[k]) << k;
}

TEST_F(ConverterSimTest, LiveStateFollowsTheTripSwitch)
{
    waitOnTheLine();
    // Byte 32 of the 58-byte state record is the travel phase: 0 while no trip runs, 48 with the
    // trip switch on, and any phase set directly while running.
    EXPECT_EQ(request("AZ?", 58)[32], 0);
    sim.setTripRunning(true);
    const QByteArray running = request("AZ?", 58);
    EXPECT_EQ(static_cast<std::uint8_t>(running[32]), 48);
    // At speed the 16-bit value at offset 30 reads 1000, the same as in the scripted samples.
    EXPECT_EQ(sim::getU16(running, 30), 1000);
    sim.setTravelPhase(240);
    EXPECT_EQ(static_cast<std::uint8_t>(request("AZ?", 58)[32]), 240);
    sim.setTripRunning(false);
    EXPECT_EQ(request("AZ?", 58)[32], 0);
}

TEST_F(ConverterSimTest, ScriptedTripStoresItsRecordingAtTheEnd)
{
    waitOnTheLine();
    // Clears the stored samples so that only this trip's 20 can be counted afterwards.
    sim.setTripSamples({});
    sim.startScriptedTrip(300, 20);
    EXPECT_NE(request("AZ?", 58)[32], 0);
    // The 350 ms sleep outlasts the 300 given to the trip. The next state request then finds the
    // trip over.
    QThread::msleep(350);
    EXPECT_EQ(request("AZ?", 58)[32], 0);
    EXPECT_EQ(sim::getU16(request("AY?", 37), 33), 20);
    const QByteArray rec = request("AZA", 2 + 20 * 58);
    ASSERT_EQ(rec.size(), 2 + 20 * 58);
    // The last sample's phase byte sits at 2 + 19*58 + 32 = 1136 in the reply.
    EXPECT_EQ(static_cast<std::uint8_t>(rec[2 + 19 * 58 + 32]), sim::ScriptedEndPhase);
}

// A normal trip never passes a fault phase (225 to 240) and carries no fault code; a fault
// trip stops in phase 225 with its fault code and its car at rest.
TEST(ScriptedTrips, NormalTripHasNoFaultPhaseAndFaultTripStopsWithOne)
{
    // Each case names a trip kind and what its samples must show: whether a phase from 225 to 240
    // appears, and the phase and fault code of the last sample.
    struct Case {
        sim::TripKind kind;
        bool faultPhaseSeen;
        int lastPhase;
        int lastFault;
    };
    const Case cases[] = {{sim::TripKind::Normal, false, sim::ScriptedEndPhase, 0},
                          {sim::TripKind::Fault, true, sim::ScriptedAbortPhase, sim::ScriptedFaultCode}};
    for (const Case& c : cases) {
        // A hundred samples, so each kind has room to reach full-speed travel before it ends.
        const QList<QByteArray> samples = sim::scriptedTripSamples(100, 8000, c.kind);
        bool faultPhase = false;
        QSet<int> phases;
        for (const QByteArray& s : samples) {
            const int phase = static_cast<std::uint8_t>(s[32]);
            phases.insert(phase);
            faultPhase = faultPhase || (phase >= 225 && phase <= 240);
        }
        EXPECT_EQ(faultPhase, c.faultPhaseSeen);
        EXPECT_TRUE(phases.contains(48));   // both reach full-speed travel
        EXPECT_EQ(static_cast<std::uint8_t>(samples.last()[32]), c.lastPhase);
        EXPECT_EQ(static_cast<std::uint8_t>(samples.last()[26]), c.lastFault);
        if (c.kind == sim::TripKind::Fault) {
            // Only the fault trip is checked for zero speed at offset 30 in its last sample.
            EXPECT_EQ(sim::getU16(samples.last(), 30), 0);
        }
    }
}

TEST_F(ConverterSimTest, ATripReportsTheDistancesShorterThanTheMinimums)
{
    waitOnTheLine();
    QByteArray img = sim::defaultParameterImage();
    // The 16-bit value at offset 22 is set below the 1300 minimum given in tooShortBits' third
    // place, and the one at offset 26 exactly equal to the minimum in its first place.
    sim::putU16(img, 22, 1000);   // v2 below its minimum of 1300 mm
    sim::putU16(img, 26, 120);    // v0 exactly at its minimum
    sim::fixImageCheckByte(img);
    sim.setImage(img);
    // Bit byte 30 of the status stays zero until a trip has run.
    EXPECT_EQ(request("AY?", 37)[30], 0);   // nothing until a trip has run
    sim.startScriptedTrip(100, 5);
    QThread::msleep(150);
    // Only the reply is of no interest here; the command itself is what lets the simulator close
    // the finished trip.
    request("AZ?", 58);   // the trip ends with the next command
    const QByteArray status = request("AY?", 37);
    // Only bit 2 is set, so a distance equal to its minimum does not count as too short. The
    // status also carries 1300 at offset 26.
    EXPECT_EQ(status[30], 0x04);
    EXPECT_EQ(sim::getU16(status, 26), 1300);
    // Bit k belongs to the k-th minimum in the list. The second call sets bits 0, 1 and 3 (0x0B)
    // but leaves bit 2 clear, because 1000 equals the value at offset 22.
    EXPECT_EQ(sim::tooShortBits(img, {120, 800, 1300, 1900}), 0x04);
    EXPECT_EQ(sim::tooShortBits(img, {121, 801, 1000, 1901}), 0x0B);
}

// A trip that ended while nobody asked has stored its recording when the next one begins.
TEST_F(ConverterSimTest, ATripEndedUnseenIsStoredWhenTheNextBegins)
{
    // An atomic, because the simulator reads this time from its own thread.
    std::atomic<qint64> now{0};
    sim.setTimeSource([&now] { return now.load(); });
    // A trip lasting 100 ms at time 0. By time 200 it is over, but nothing has asked about it yet.
    sim.startScriptedTrip(100, 5);
    now = 200;
    // Starting a second trip stores the first trip's 5 samples before the new one runs.
    sim.startScriptedTrip(100, 7);
    EXPECT_EQ(sim.tripSamples().size(), 5);
    now = 400;
    // At 400 the second trip, started at 200, is past its 100 ms; the next command stores its 7
    // samples.
    request("AZ?", 58);   // the second ends with the next command
    EXPECT_EQ(sim.tripSamples().size(), 7);
    sim.setTimeSource({});
}

TEST_F(ConverterSimTest, EventLogRecordsCarryIndexAndCount)
{
    waitOnTheLine();
    QList<sim::EventEntry> log;
    for (int i = 0; i < 5; ++i) {
        sim::EventEntry e;
        e.code = static_cast<std::uint16_t>(i + 1);
        e.resetCounter = static_cast<std::uint16_t>(100 + i);
        log << e;
    }
    sim.setEventLog(log);
    // Five records of 29 bytes each. Byte 2 of a record is its index, byte 3 the total count, and
    // the 16-bit values at offsets 5 and 7 hold the code and the reset counter.
    const QByteArray r = request("AEA", 5 * 29);
    ASSERT_EQ(r.size(), 5 * 29);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r[29 * i + 2], i);
        EXPECT_EQ(r[29 * i + 3], 5);
        EXPECT_EQ(sim::getU16(r, 29 * i + 5), i + 1);
        EXPECT_EQ(sim::getU16(r, 29 * i + 7), 100 + i);
    }
}

TEST_F(ConverterSimTest, NewestPartHoldsAtMostFortyRecords)
{
    waitOnTheLine();
    QList<sim::EventEntry> log;
    // Fifty entries whose reset counters run from 0 to 49.
    for (int i = 0; i < 50; ++i) {
        sim::EventEntry e;
        e.resetCounter = static_cast<std::uint16_t>(i);
        log << e;
    }
    sim.setEventLog(log);
    // "AEB" answers with at most 40 records, so 40*29 = 1160 bytes. Bytes that arrive after the
    // request returns are read from the port 50 ms later.
    const QByteArray r = request("AEB", 1160);
    QThread::msleep(50);
    const QByteArray rest = port.input();
    ASSERT_EQ(r.size() + rest.size(), 1160);
    EXPECT_EQ(r[3], 40);
    // The newest forty of fifty are entries 10 to 49, so the first record holds reset counter 10.
    EXPECT_EQ(sim::getU16(r, 7), 10);   // the oldest of the newest forty
    // "AEA" is not capped and still returns all 50 records.
    EXPECT_EQ(request("AEA", 50 * 29).size(), 50 * 29);
}

TEST_F(ConverterSimTest, EventRecordsFollowTheFirmwaresLayout)
{
    waitOnTheLine();
    sim::EventEntry e;
    e.travelPhase = 0x0102;
    e.speedSet = 1600;
    e.speedActual = 1590;
    e.fourHourUnits = 250;
    // 3600000 does not fit in 16 bits: it is 0x0036EE80, so the older layout carries 0xEE80 at
    // offset 11 and 0x36 at offset 13.
    e.msInUnit = 3600000;
    sim.setEventLog({e});
    struct Case {
        QByteArray version;
        std::uint16_t at9, at11, at13;
    };
    // Versions 4.05.193 and 5.00.001 place the phase and the two speeds at offsets 9, 11 and 13;
    // versions 4.05.192 and 4.04.300 place the four-hour units and the split milliseconds there.
    const Case cases[] = {
        {"V  4.05.193", 0x0102, 1600, 1590},
        {"V  5.00.001", 0x0102, 1600, 1590},
        {"V  4.05.192", 250, 3600000 & 0xFFFF, 3600000 >> 16},
        {"V  4.04.300", 250, 3600000 & 0xFFFF, 3600000 >> 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        // The record layout follows the version text, so changing it between requests is enough to
        // switch layouts.
        sim.setVersionTexts(c.version, "ADSP");
        const QByteArray r = request("AEA", 29);
        ASSERT_EQ(r.size(), 29);
        EXPECT_EQ(sim::getU16(r, 9), c.at9);
        EXPECT_EQ(sim::getU16(r, 11), c.at11);
        EXPECT_EQ(sim::getU16(r, 13), c.at13);
    }
}

TEST_F(ConverterSimTest, EventCountFromNoneToTheMost)
{
    waitOnTheLine();
    sim.setEventCount(0);
    // With no entries there is no reply at all. One byte over 200 ms is all the test waits for.
    EXPECT_TRUE(request("AEA", 1, 200).isEmpty());
    sim.setEventCount(255);
    sim.setPacing(false);   // the count matters here, not the line's pace
    // 255 * 29 = 7395 bytes. Pacing is off, so the length of the reply does not depend on the
    // line's pace.
    const QByteArray r = request("AEA", 255 * 29, 4000);
    ASSERT_EQ(r.size(), 255 * 29);
    // The last record has index 254 and count 255: the index starts at zero and the count fills a
    // full byte.
    EXPECT_EQ(std::uint8_t(r[254 * 29 + 2]), 254);
    EXPECT_EQ(std::uint8_t(r[254 * 29 + 3]), 255);
    sim.setEventCount(300);
    // A requested 300 is held to 255, the most a one-byte count allows.
    EXPECT_EQ(sim.eventLog().size(), 255);
}

TEST_F(ConverterSimTest, EventLogReplyCutShortOnRequest)
{
    waitOnTheLine();
    sim.setEventCount(4);
    sim::Faults f;
    f.truncateBy = 40;
    f.onlyFor = QStringLiteral("AEA");
    sim.setFaults(f);
    const QByteArray r = request("AEA", 4 * 29, 500);
    // 4 * 29 - 40 = 76 bytes. The cut takes bytes away from the end, so byte 3 near the start
    // still says four.
    EXPECT_EQ(r.size(), 4 * 29 - 40);
    EXPECT_EQ(r[3], 4);   // the count still says four
}

TEST(SimOptions, EventLogSwitches)
{
    const sim::SimOptions o = sim::parseSimOptions({"--events", "255", "--firmware", "V  4.05.192"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.events, 255);
    EXPECT_EQ(o.firmware, QStringLiteral("V  4.05.192"));
    // 256 does not fit the one-byte count and is rejected.
    EXPECT_FALSE(sim::parseSimOptions({"--events", "256"}).error.isEmpty());
}

TEST_F(ConverterSimTest, ClearingTheEventLogSendsNothingAndEmptiesIt)
{
    waitOnTheLine();
    ASSERT_FALSE(sim.eventLog().isEmpty());
    const int records = static_cast<int>(sim.eventLog().size());
    EXPECT_EQ(request("AEA", records * 29).size(), records * 29);
    // Clearing sends no reply. The command count is awaited because an empty reply gives no sign
    // that the command was handled.
    EXPECT_TRUE(request("AEC", 1, 200).isEmpty());
    awaitCommands(2);
    EXPECT_TRUE(sim.eventLog().isEmpty());
    EXPECT_TRUE(request("AEA", 1, 200).isEmpty());
    // The log records all three commands, including the one that had no reply.
    EXPECT_EQ(sim.commands(), (QStringList{"AEA", "AEC", "AEA"}));
}

TEST_F(ConverterSimTest, NoiseBeforeACommandIsSkipped)
{
    // "xx" is logged as "? xx" and skipped. The command that follows is split across two writes 30
    // ms apart and still read whole.
    send("xx");
    port.output("A");
    QThread::msleep(30);
    port.output("V?");
    // Waits for the 30-byte version reply, up to 2000 ms on the port's clock.
    EXPECT_EQ(port.waitForCount(30, clock.monotonicMs() + 2000), 30);
    EXPECT_EQ(port.input().left(6), QByteArray("@VNYR4"));
    EXPECT_EQ(sim.commands(), (QStringList{"? xx", "AV?"}));
}

// --- fault switches -------------------------------------------------------------------------

struct FaultCase {
    // Printed with each failure, so the case that failed can be told apart.
    const char* name;
    // Applied to a fresh Faults value, so each case sets only its own switches.
    std::function<void(sim::Faults&)> set;
    QByteArray command;
    int expectedSize;
    std::function<bool(const QByteArray&)> check;
};

TEST_F(ConverterSimTest, FaultSwitchesShapeTheReply)
{
    waitOnTheLine();
    // Worked sizes: truncating by 3 leaves 30 - 3 = 27 bytes; extending by 4 makes 58 + 4 = 62;
    // five stray 0xAA bytes before the reply make 30 + 5 = 35. A fault limited to "AY?" leaves
    // "AV?" at its full 30 bytes.
    const FaultCase cases[] = {
        {"silent", [](sim::Faults& f) { f.silent = true; }, "AV?", 0, nullptr},
        {"truncated", [](sim::Faults& f) { f.truncateBy = 3; }, "AV?", 27,
         [](const QByteArray& r) { return r.startsWith("@VNYR4"); }},
        {"over-long", [](sim::Faults& f) { f.extendBy = 4; }, "AZ?", 62, nullptr},
        {"stray bytes first", [](sim::Faults& f) { f.strayBefore = 5; }, "AV?", 35,
         [](const QByteArray& r) { return r.startsWith(QByteArray(5, '\xAA') + "@VNYR4"); }},
        {"wrong identification", [](sim::Faults& f) { f.wrongIdent = true; }, "AV?", 30,
         [](const QByteArray& r) { return r.startsWith("@V") && !r.startsWith("@VNYR4"); }},
        {"wrong header", [](sim::Faults& f) { f.wrongHeader = true; }, "AY?", 37,
         [](const QByteArray& r) { return r[0] == '@' && r[1] != 'Y'; }},
        {"bad status sum", [](sim::Faults& f) { f.badSum = true; }, "AY?", 37,
         [](const QByteArray& r) { return r.startsWith("@Y") && sum8(r) != 0; }},
        {"bad image sum", [](sim::Faults& f) { f.badSum = true; }, "AP?", 514,
         [](const QByteArray& r) { return sum8(r.mid(2)) != 0; }},
        {"stalled", [](sim::Faults& f) { f.stallAfter = 100; }, "AP?", 100,
         [](const QByteArray& r) { return r.startsWith("@P"); }},
        {"only another command", [](sim::Faults& f) { f.silent = true; f.onlyFor = "AY?"; }, "AV?", 30,
         nullptr},
        {"only this command", [](sim::Faults& f) { f.truncateBy = 1; f.onlyFor = "AY?"; }, "AY?", 36,
         nullptr},
    };
    for (const FaultCase& c : cases) {
        sim::Faults f;
        c.set(f);
        // Replaces the previous case's faults entirely, so no switch carries over from one case to
        // the next.
        sim.setFaults(f);
        // Wait beyond the expected size so that extra bytes would show.
        QByteArray r = request(c.command, c.expectedSize + 1, 250);
        EXPECT_EQ(r.size(), c.expectedSize) << c.name;
        if (c.check) {
            EXPECT_TRUE(c.check(r)) << c.name;
        }
    }
    // Once the faults are cleared, the plain version reply comes back.
    sim.clearFaults();
    EXPECT_EQ(request("AV?", 30).left(6), QByteArray("@VNYR4"));
}

TEST_F(ConverterSimTest, DelayedReplyArrivesAfterItsDelay)
{
    sim::Faults f;
    f.delayMs = 400;
    sim.setFaults(f);
    port.setPortOpen(true);
    port.output("AZ?");
    // A delay of 400 ms means nothing has arrived within 150 ms, while the whole 58-byte reply
    // arrives within 3000.
    EXPECT_EQ(port.waitForCount(58, clock.monotonicMs() + 150), 0);
    EXPECT_EQ(port.waitForCount(58, clock.monotonicMs() + 3000), 58);
}

TEST_F(ConverterSimTest, SlowReplyEndsAtTheGivenTime)
{
    sim::Faults f;
    f.slowMs = 500;
    sim.setFaults(f);
    port.setPortOpen(true);
    port.output("AY?");
    // A slow reply of 500 ms spreads its bytes out: after 200 ms part of it, but not all 37 bytes,
    // must have arrived.
    const int early = port.waitForCount(37, clock.monotonicMs() + 200);
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 37);
    EXPECT_EQ(port.waitForCount(37, clock.monotonicMs() + 3000), 37);
}

TEST_F(ConverterSimTest, PacedReplyTakesAtLeastItsWireTime)
{
    sim.setPacing(true);
    port.setPortOpen(true);
    QElapsedTimer t;
    t.start();
    port.output("AP?");
    ASSERT_EQ(port.waitForCount(514, clock.monotonicMs() + 5000), 514);
    // The lower bound is the reply's wire time, 514 bytes times DefaultByteTimeUs, in
    // milliseconds, with 5 ms of slack for timer rounding.
    EXPECT_GE(t.elapsed(), 514 * sim::ConverterSim::DefaultByteTimeUs / 1000 - 5);
}

TEST_F(ConverterSimTest, CommandLogHasTimestampsInOrder)
{
    request("AV?", 30);
    request("Av?", 40);
    const QList<sim::ReceivedCommand> log = sim.commandLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].text, QStringLiteral("AV?"));
    EXPECT_EQ(log[1].text, QStringLiteral("Av?"));
    // The raw bytes are logged next to the text. Times are kept in the order of arrival, and
    // clearCommands empties the log.
    EXPECT_EQ(log[1].raw, QByteArray("Av?"));
    EXPECT_LE(log[0].msSinceStart, log[1].msSinceStart);
    EXPECT_TRUE(log[0].when.isValid());
    sim.clearCommands();
    EXPECT_TRUE(sim.commands().isEmpty());
}

TEST_F(ConverterSimTest, FaultsSetForSomeCommandsEndAfterThem)
{
    waitOnTheLine();
    sim::Faults f;
    f.silent = true;
    f.onlyFor = QStringLiteral("AP?");
    // Two uses, counted only for "AP?": the "AZ?" reply in between does not use one up.
    f.times = 2;
    sim.setFaults(f);
    EXPECT_EQ(request("AZ?", 58).size(), 58);           // another command: not counted
    EXPECT_TRUE(request("AP?", 514, 250).isEmpty());
    EXPECT_TRUE(request("AP?", 514, 250).isEmpty());
    EXPECT_EQ(request("AP?", 514).size(), 514);          // no answer to the first two only
    // Once its count is spent the whole fault set is gone, not just ignored.
    EXPECT_FALSE(sim.faults().silent);
}

TEST_F(ConverterSimTest, FaultsSetForAWhileEndWithIt)
{
    waitOnTheLine();
    sim::Faults f;
    f.wrongIdent = true;
    f.onlyFor = QStringLiteral("AV?");
    // A window of 300 ms of wall time, since no time source is set. The 350 ms sleep takes the
    // request past it.
    f.forMs = 300;
    sim.setFaults(f);
    EXPECT_EQ(request("AV?", 30).mid(2, 4), QByteArray("NXR4"));
    QThread::msleep(350);
    EXPECT_EQ(request("AV?", 30).mid(2, 4), QByteArray("NYR4"));
    EXPECT_FALSE(sim.faults().wrongIdent);
}

TEST_F(ConverterSimTest, AnUnpluggedDeviceIsGoneFromItsNameUntilReplugged)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyUSB0"));
    // Unplugs before moving the device to a link inside a temporary directory, so the link only
    // appears on replug.
    sim.unplug();
    sim.setDeviceLink(link);
    sim.replug();
    // Counter 41 is set so the test can show that state survives unplugging and replugging.
    sim.setTransferCounter(41);
    ScopedComEnv com(1, link);
    port.setCommPort(1);
    EXPECT_EQ(request("AV?", 30).left(6), QByteArray("@VNYR4"));

    // Unplugging removes the link, so opening the device by its number, or reopening the port,
    // throws AppError.
    sim.unplug();
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_THROW(port.setCommPort(1), AppError);   // the device is missing
    port.setPortOpen(false);
    EXPECT_THROW(port.setPortOpen(true), AppError);

    sim.replug();
    // Replugging brings the link back as a symlink, and the port can be pointed at it again.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    port.setCommPort(1);
    EXPECT_EQ(request("AV?", 30).left(6), QByteArray("@VNYR4"));
    // The converter kept its state across.
    EXPECT_EQ(static_cast<std::uint8_t>(request("AY?", 37)[32]), 41);
}

// --- command line ---------------------------------------------------------------------------

TEST(SimOptions, FlagsSetTheirSwitches)
{
    // Switches that take a value read the next argument. The flags set their fields, and silent
    // stays off because it was not named.
    const sim::SimOptions o = sim::parseSimOptions(
        {"--print-path", "--log", "/tmp/x.log", "--no-pacing", "--delay", "4900", "--truncate", "2",
         "--wrong-header", "--bad-sum", "--stall-after", "100", "--only", "AP?", "--counter", "7"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_TRUE(o.printPath);
    EXPECT_EQ(o.logFile, QStringLiteral("/tmp/x.log"));
    EXPECT_FALSE(o.pacing);
    EXPECT_EQ(o.faults.delayMs, 4900);
    EXPECT_EQ(o.faults.truncateBy, 2);
    EXPECT_TRUE(o.faults.wrongHeader);
    EXPECT_TRUE(o.faults.badSum);
    EXPECT_EQ(o.faults.stallAfter, 100);
    EXPECT_EQ(o.faults.onlyFor, QStringLiteral("AP?"));
    EXPECT_EQ(o.counter, 7);
    EXPECT_FALSE(o.faults.silent);
}

TEST(SimOptions, FaultEndAndDeviceSwitches)
{
    // --fault-for and --fault-times fill forMs and times; --unplug-after and --replug-after are in
    // seconds.
    const sim::SimOptions o = sim::parseSimOptions(
        {"--wrong-ident", "--only", "AV?", "--fault-for", "3000", "--fault-times", "2", "--link",
         "/tmp/ttyConverter", "--unplug-after", "10", "--replug-after", "5"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.faults.forMs, 3000);
    EXPECT_EQ(o.faults.times, 2);
    EXPECT_EQ(o.linkPath, QStringLiteral("/tmp/ttyConverter"));
    EXPECT_EQ(o.unplugAfterSec, 10);
    EXPECT_EQ(o.replugAfterSec, 5);
}

TEST(SimOptions, WrongArgumentsAreReported)
{
    // An unknown flag, a missing value, text where a number is due, a counter of 256 and a fault
    // count of zero each produce an error text.
    for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"--delay"},
                                    QStringList{"--delay", "abc"}, QStringList{"--counter", "256"},
                                    QStringList{"--fault-times", "0"}, QStringList{"--link"}})
        EXPECT_FALSE(sim::parseSimOptions(args).error.isEmpty()) << args.join(' ').toStdString();
}

}  // namespace

namespace {

// The simulator on a test's clock: its trips, fault windows and command times follow that
// clock, not the wall clock.
TEST_F(ConverterSimTest, ATimeSourceDrivesTripsFaultWindowsAndCommandTimes)
{
    waitOnTheLine();
    // All times below follow this value. The 5000 ms trip and the 3000 ms fault window both start
    // at 1000000.
    std::atomic<qint64> nowMs{1000000};
    sim.setTimeSource([&nowMs] { return nowMs.load(); });
    sim.setTripSamples({});
    sim.startScriptedTrip(5000, 20);
    sim::Faults f;
    f.wrongIdent = true;
    f.onlyFor = QStringLiteral("AV?");
    f.forMs = 3000;
    sim.setFaults(f);
    // Clears the log so that it holds only the six requests below: AZ?, AV?, AV?, AZ?, AZ?, AY?.
    sim.clearCommands();

    QThread::msleep(50);   // wall time alone moves nothing
    EXPECT_NE(request("AZ?", 58)[32], 0);
    EXPECT_EQ(request("AV?", 30).mid(2, 4), QByteArray("NXR4"));

    // At exactly 3000 ms the window is over, so an end equal to forMs already counts as past. The
    // 5000 ms trip is still running at this point.
    nowMs += 3000;
    EXPECT_EQ(request("AV?", 30).mid(2, 4), QByteArray("NYR4"));
    EXPECT_NE(request("AZ?", 58)[32], 0);
    nowMs += 2000;
    // At 5000 ms the trip is over and its 20 samples are stored.
    EXPECT_EQ(request("AZ?", 58)[32], 0);
    EXPECT_EQ(sim::getU16(request("AY?", 37), 33), 20);

    const QList<sim::ReceivedCommand> log = sim.commandLog();
    ASSERT_EQ(log.size(), 6);
    // The first two commands carry the same time because the clock did not move. The third is 3000
    // later and the sixth 5000 later.
    EXPECT_EQ(log[1].msSinceStart, log[0].msSinceStart);
    EXPECT_EQ(log[2].msSinceStart - log[0].msSinceStart, 3000);
    EXPECT_EQ(log[5].msSinceStart - log[0].msSinceStart, 5000);
    sim.setTimeSource({});
}

// What the program's port sees of the simulator in virtual time: it has read every byte sent
// to it, answered them, and says so only then.
TEST_F(ConverterSimTest, CountsTheLineAndIsIdleOnlyWhenAllIsAnswered)
{
    EXPECT_TRUE(sim.idle());
    const quint64 read0 = sim.bytesRead();
    const quint64 written0 = sim.bytesWritten();
    EXPECT_EQ(request("AY?", 37).size(), 37);
    // "AY?" is 3 bytes read and its reply 37 bytes written, counted as differences because the
    // fixture's earlier traffic already counted.
    EXPECT_EQ(sim.bytesRead() - read0, 3u);
    EXPECT_EQ(sim.bytesWritten() - written0, 37u);
    QElapsedTimer real;   // it leaves its busy state a moment after the answer is out
    real.start();
    while (!sim.idle() && real.elapsed() < 2000)
        QThread::msleep(1);
    EXPECT_TRUE(sim.idle());

    // A delay of 300 ms keeps the simulator busy long enough for polling every 5 ms to see it.
    sim::Faults slow;
    slow.delayMs = 300;
    sim.setFaults(slow);
    send("AZ?");
    QElapsedTimer t;
    t.start();
    bool sawBusy = false;
    while (t.elapsed() < 2000 && port.inBufferCount() < 58) {
        sawBusy = sawBusy || !sim.idle();
        QThread::msleep(5);
    }
    EXPECT_TRUE(sawBusy);   // while the delayed answer was still to come
    EXPECT_EQ(port.inBufferCount(), 58);
}

// A long reply paced on the simulator's clock: in virtual time it comes in as the clock moves,
// the simulator is idle while it waits for the clock, and a command sent meanwhile is read at
// once and answered after the reply.
TEST_F(ConverterSimTest, AReplyPacedOnItsClockComesInAsTheClockMoves)
{
    std::atomic<qint64> nowMs{2000000};
    sim.setTimeSource([&nowMs] { return nowMs.load(); });
    sim.setTripSamples(sim::scriptedTripSamples(10));   // 582 bytes
    sim::Faults f;
    f.onlyFor = QStringLiteral("AZA");
    // At 1000 µs a byte, each millisecond of the time source lets one more byte out.
    f.clockByteUs = 1000;   // a byte a millisecond
    sim.setFaults(f);
    send("AZA");
    // Only one byte has gone out before the clock moves: the first leaves at once.
    EXPECT_EQ(settledCount(1), 1);   // wall time alone moves nothing
    nowMs += 100;
    // After 100 ms, 1 + 100 = 101 bytes.
    EXPECT_EQ(settledCount(101), 101);
    const quint64 read = sim.bytesRead();
    port.output("AY?");
    QElapsedTimer real;
    real.start();
    while (sim.bytesRead() - read < 3 && real.elapsed() < 10000)
        QThread::msleep(1);
    // The new command is read off the line at once, but it is answered only after the paced reply,
    // so the count stays at 101.
    EXPECT_EQ(sim.bytesRead() - read, 3u);   // taken off the line, not yet answered
    EXPECT_EQ(settledCount(101), 101);
    nowMs += 1000;
    // 1000 ms more releases the remaining 481 bytes of the trip record, then the 37-byte status:
    // 582 + 37 = 619.
    EXPECT_EQ(settledCount(582 + 37), 582 + 37);
    EXPECT_EQ(sim.commands(), (QStringList{QStringLiteral("AZA"), QStringLiteral("AY?")}));
    sim.setTimeSource({});
}

// The replies paced on the clock stay paced while a fault is set for another command, and a
// fault for a paced command comes paced too: the status damaged at once, the trip record cut
// short by ten bytes as the clock moves.
TEST_F(ConverterSimTest, RepliesPacedOnTheClockStayPacedBesideAFault)
{
    std::atomic<qint64> nowMs{2000000};
    sim.setTimeSource([&nowMs] { return nowMs.load(); });
    sim.setTripSamples(sim::scriptedTripSamples(10));   // 582 bytes
    // Paces only "AZA" and "AEA", at 1000 µs per byte on the time source.
    sim.setClockPace({QStringLiteral("AZA"), QStringLiteral("AEA")}, 1000);
    sim::Faults bad;
    bad.onlyFor = QStringLiteral("AY?");
    bad.badSum = true;
    sim.setFaults(bad);
    send("AY?");
    // "AY?" is not in the paced list, so all 37 bytes arrive with no clock movement.
    EXPECT_EQ(settledCount(37), 37);   // not paced: all of it at once
    const QByteArray status = port.input();
    EXPECT_FALSE(sim::statusSumValid(status)) << "the fault does not apply";

    send("AZA");
    EXPECT_EQ(settledCount(1), 1);
    nowMs += 100;
    EXPECT_EQ(settledCount(101), 101);
    nowMs += 1000;
    // After 1100 ms in all, every one of the 582 bytes is out.
    EXPECT_EQ(settledCount(582), 582);

    sim::Faults cut;
    cut.onlyFor = QStringLiteral("AZA");
    cut.truncateBy = 10;
    sim.setFaults(cut);
    send("AZA");
    EXPECT_EQ(settledCount(1), 1);
    nowMs += 1000;
    // Cut by ten, the record is 582 - 10 = 572 bytes, and it too comes out only as the clock
    // moves.
    EXPECT_EQ(settledCount(572), 572);
    sim.setTimeSource({});
}

}  // namespace
