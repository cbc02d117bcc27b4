// The automatic recording's fetch as the polling loop serves it: it decides only from a status
// it could read, a new trip is told with whether the last was still awaited, and a terminal
// whose port fails as it starts keeps the line with its timer.
#include <gtest/gtest.h>

#include <optional>

#include "link_rig.h"
#include "support/link_fakes.h"

namespace {

// The automatic recording's fetch decides from a status it could read: one it cannot read is
// asked for again for as long as a reply may take, and then the fetch has failed; none stored
// although a trip has run is a failed fetch too. At program start (no trip seen) and by hand,
// none stored is said as before.
TEST(RecordingFetch, DecidesOnlyFromAStatusItCouldRead)
{
    struct Case {
        const char* name;
        bool readable;
        int samples;
        bool tripSeen;
        bool byHand;
        std::optional<TripFetchFailure> failure;   // told to the recording
        bool fetched;                              // "AZA" went out
    };
    const Case cases[] = {
        {"status damaged after a trip", false, 40, true, false, TripFetchFailure::NoStatus, false},
        {"status damaged at program start", false, 40, false, false, TripFetchFailure::NoStatus, false},
        {"no samples after a trip", true, 0, true, false, TripFetchFailure::NoSamples, false},
        {"no samples at program start", true, 0, false, false, std::nullopt, false},
        {"samples after a trip", true, 40, true, false, std::nullopt, true},
        {"by hand, no samples", true, 0, true, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        answerPolls(rig.port, c.samples);
        if (!c.readable) {
            QByteArray damaged = Replies::status(c.samples);
            damaged[5] = char(damaged[5] ^ 1);   // the sum no longer comes out
            rig.port.answerAlways("AY?", damaged);
        }
        rig.online();
        rig.st.sw.setPollingActive(false);   // only the fetch's own requests go out
        rig.st.start.AutoRecordOn = 1;
        rig.st.sw.TripSeenRunning = c.tripSeen;
        rig.st.sw.TripSamplesAvailable = std::int16_t(c.samples);   // as last read
        rig.st.link.ManualFetchNoSave = c.byHand;
        rig.st.req.raise(Request::ReadTripRecords);
        qint64 firstFailureMs = -1;
        for (int t = 0; t < 25 && rig.st.req.ReadTripRecordsRequest; ++t) {
            rig.tick();
            if (rig.seams.tripFailures > 0 && firstFailureMs < 0)
                firstFailureMs = rig.ctx.clock.monotonicMs();
            rig.ctx.clock.advanceMs(330);
        }
        EXPECT_FALSE(rig.st.req.ReadTripRecordsRequest);
        EXPECT_EQ(rig.seams.tripFailures, c.failure ? 1 : 0);
        if (c.failure) {
            EXPECT_EQ(rig.seams.lastFailure, *c.failure);
            EXPECT_TRUE(rig.seams.tripFor.recording);
            EXPECT_EQ(rig.st.sw.AutoFetchRunning, 1);
            // An unreadable status is asked for again each tick for as long as a reply may take.
            if (!c.readable) {
                EXPECT_GE(rig.log().count(QStringLiteral("AY?")), ModulComm::ReplyTimeoutMs / 330);
            }
        }
        EXPECT_EQ(rig.log().contains(QStringLiteral("AZA")), c.fetched) << rig.log().join(' ').toStdString();
        if (c.fetched) {
            EXPECT_FALSE(rig.st.sw.TripSeenRunning);
        }
        if (!c.failure && !c.fetched) {
            EXPECT_EQ(rig.view.Text_Option3, QStringLiteral("keine Datensätze vorhanden !"));
        }
    }
}

// A new trip seen beginning is told to the recording, with whether it still waited for the one
// before.
TEST(RecordingFetch, ANewTripIsToldWithWhetherTheLastWasStillAwaited)
{
    for (const bool awaited : {true, false}) {
        SCOPED_TRACE(awaited);
        LinkRig rig;
        answerPolls(rig.port);
        rig.online();
        rig.st.start.AutoRecordOn = 1;
        rig.st.sw.TripTableBuilt = awaited ? 0 : 1;
        rig.st.req.raise(Request::AutoTripRecord);
        rig.seams.onStateRecord = [&] { rig.st.sw.TripActive = true; };
        rig.tick();
        EXPECT_EQ(rig.seams.tripsBegun, 1);
        EXPECT_EQ(rig.seams.lastTripAwaited, awaited);
        rig.tick();   // a trip still running is no new one
        EXPECT_EQ(rig.seams.tripsBegun, 1);
    }
}

// The terminal's port fails to open as its window starts: said once, and the window keeps the
// line with its timer running (the timer opens the port again once it can be used).
TEST(TerminalStart, APortThatFailsLeavesTheWindowWithTheLineAndItsTimer)
{
    LinkRig rig;
    rig.online();
    rig.line.take(LineOwner::Terminal, ReceptionEnd::Window);
    rig.st.req.raise(Request::Terminal);
    rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    rig.port.failOpen(8020, QStringLiteral("Schnittstelle nicht vorhanden"));
    rig.tick();
    EXPECT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_FALSE(rig.st.req.TerminalRequest);
    EXPECT_TRUE(rig.timers.on(LinkTimer::TerminalTimer));
    EXPECT_EQ(rig.st.sw.Owner, LineOwner::Terminal);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.line.inconsistency(), QString());
}

}  // namespace
