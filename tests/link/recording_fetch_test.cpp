// The automatic recording's fetch as the polling loop serves it: it decides only from a status
// it could read, its look asks the status and fetches only what the recording wants, every live
// state is told, and a terminal whose port fails as it starts keeps the line with its timer.
#include <gtest/gtest.h>

#include <optional>

#include "link_rig.h"
#include "support/link_fakes.h"

namespace {

// The automatic recording's fetch decides from a status it could read: one it cannot read is
// asked for again for as long as a reply may take, and then the fetch has failed; none stored
// while the recording waits for a trip it owes is a failed fetch too. Otherwise none stored is
// said as before, and the recording is told that nothing is stored.
TEST(RecordingFetch, DecidesOnlyFromAStatusItCouldRead)
{
    struct Case {
        const char* name;
        bool readable;
        int samples;
        bool owed;     // the recording waits for a trip seen ending
        bool byHand;
        std::optional<TripFetchFailure> failure;   // told to the recording
        bool fetched;                              // "AZA" went out
        bool noneSaid;                             // "keine Datensätze vorhanden !"
    };
    const Case cases[] = {
        {"status damaged after a trip", false, 40, true, false, TripFetchFailure::NoStatus, false, false},
        {"status damaged at program start", false, 40, false, false, TripFetchFailure::NoStatus, false, false},
        {"no samples after a trip", true, 0, true, false, TripFetchFailure::NoSamples, false, false},
        {"no samples at program start", true, 0, false, false, TripFetchFailure::NoSamples, false, true},
        {"samples after a trip", true, 40, true, false, std::nullopt, true, false},
        {"by hand, no samples", true, 0, true, true, std::nullopt, false, true},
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
        rig.seams.wantsTrip = !c.byHand;
        rig.seams.owesTrip = c.owed && !c.byHand;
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
            // An unreadable status is asked for again each tick for as long as a reply may take.
            if (!c.readable) {
                EXPECT_GE(rig.log().count(QStringLiteral("AY?")), ModulComm::ReplyTimeoutMs / 330);
            }
        }
        EXPECT_EQ(rig.log().contains(QStringLiteral("AZA")), c.fetched) << rig.log().join(' ').toStdString();
        EXPECT_EQ(rig.seams.fetchesSent, c.fetched ? 1 : 0);
        EXPECT_EQ(rig.view.Text_Option3 == QStringLiteral("keine Datensätze vorhanden !"), c.noneSaid)
            << rig.view.Text_Option3.toStdString();
    }
}

// The recording's look at the converter (its request): the status is asked for and the
// recording hears it; Timer_FAZ then asks for the record only when the recording wants it. A
// record asked for is the recording's own only while it wants it, and one that nobody wants
// any more is not fetched.
TEST(RecordingFetch, TheLookAsksTheStatusAndTheFetchGoesOutOnlyWhileWanted)
{
    struct Case {
        const char* name;
        bool wants;
        bool byHand;
        bool timerFaz;         // the look started Timer_FAZ
        bool fetched;          // "AZA" went out
        bool forRecording;     // ... as the recording's
    };
    const Case cases[] = {
        {"the recording wants the trip", true, false, true, true, true},
        {"a look only", false, false, false, false, false},
        {"by hand while it wants it", true, true, true, true, true},
        {"by hand alone", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        answerPolls(rig.port, 40);
        rig.online();
        rig.st.start.AutoRecordOn = 1;
        rig.seams.wantsTrip = c.wants;
        rig.st.req.raise(Request::AutoTripRecord);
        rig.tick();
        EXPECT_GE(rig.seams.statusReplies, 1);
        EXPECT_EQ(rig.timers.on(LinkTimer::Timer_FAZ), c.timerFaz);
        // What Timer_FAZ or the technician asks next.
        rig.st.req.withdraw(Request::AutoTripRecord);
        rig.st.link.ManualFetchNoSave = c.byHand;
        rig.st.req.raise(Request::ReadTripRecords);
        rig.tick();
        EXPECT_FALSE(rig.st.req.ReadTripRecordsRequest);
        EXPECT_EQ(rig.log().contains(QStringLiteral("AZA")), c.fetched) << rig.log().join(' ').toStdString();
        EXPECT_EQ(rig.seams.fetchesSent, c.forRecording ? 1 : 0);
        if (c.fetched) {
            ASSERT_TRUE(rig.line.reception());
            EXPECT_EQ(rig.line.reception()->forRecording, c.forRecording);
            EXPECT_EQ(rig.line.reception()->forTechnician, c.byHand);
        }
    }
}

// Every live-state record is told to the recording with whether it shows a trip running.
TEST(RecordingFetch, EveryLiveStateIsToldWithWhetherATripRuns)
{
    LinkRig rig;
    answerPolls(rig.port);
    rig.online();
    rig.st.start.AutoRecordOn = 1;
    rig.seams.onStateRecord = [&] { rig.st.sw.TripActive = true; };
    rig.tick();
    EXPECT_EQ(rig.seams.liveStates, 1);
    EXPECT_TRUE(rig.seams.tripRunning);
    rig.seams.onStateRecord = [&] { rig.st.sw.TripActive = false; };
    rig.tick();
    EXPECT_EQ(rig.seams.liveStates, 2);
    EXPECT_FALSE(rig.seams.tripRunning);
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
