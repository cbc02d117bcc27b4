// What the automatic recording sees of the converter: a span in which the live state went
// unseen long enough to hide a whole trip ends at the next sighting, or where the recording's
// own fetch takes the line; the fetch itself is no such span. The line, told of each sighting,
// asks for the converter's last trip again at the end of one, and only with recording on.
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "link/recording_sight.h"
#include "link_rig.h"
#include "support/link_fakes.h"

namespace {

TEST(RecordingSight, ASpanLongerThanATripEndsAtTheNextSighting)
{
    struct Step {
        const char* what;
        qint64 atMs;
        bool ownFetch;      // the recording's own fetch takes the line at atMs (else a sighting)
        qint64 fetchEndMs;  // ... and gives it back (0: no fetch)
        std::optional<qint64> blind;
    };
    const Step steps[] = {
        {"first sighting", 1000, false, 0, std::nullopt},
        {"the polling", 1330, false, 0, std::nullopt},
        {"the watch under a view", 2330, false, 0, std::nullopt},
        {"exactly a trip's length", 4330, false, 0, std::nullopt},
        {"longer than a trip", 6331, false, 0, 2001},
        {"the own fetch, 6 s on the line", 7000, true, 13000, std::nullopt},
        {"after the fetch's build", 14000, false, 0, std::nullopt},
        {"the own fetch after a long span ends it", 20000, true, 26000, 6000},
        {"after that fetch", 27000, false, 0, std::nullopt},
    };
    RecordingSight sight;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.ownFetch) {
            EXPECT_EQ(sight.ownFetchBegins(s.atMs), s.blind);
            sight.ownFetchEnds(s.fetchEndMs);
        } else {
            EXPECT_EQ(sight.seen(s.atMs), s.blind);
        }
    }
}

struct SightRig : LinkRig {
    void seenAt(qint64 ms)
    {
        ctx.clock.setMonotonicMs(ms);
        line.liveStateSeen();
    }
};

// The end of a span asks for the converter's last trip again, as at program start: the trip
// counts as not built and no fetch as running, and the recording is told how long it was blind.
TEST(LineSight, TheEndOfABlindSpanAsksForTheLastTripAgainWithRecordingOn)
{
    for (const std::uint8_t recording : {std::uint8_t(1), std::uint8_t(0)}) {
        SCOPED_TRACE(int(recording));
        SightRig rig;
        rig.st.start.AutoRecordOn = recording;
        rig.seenAt(1000);
        rig.st.sw.TripTableBuilt = 1;
        rig.st.sw.AutoFetchRunning = 1;
        rig.seenAt(2900);
        EXPECT_EQ(rig.seams.blindSpans, 0);
        EXPECT_EQ(rig.st.sw.TripTableBuilt, 1);
        rig.seenAt(12900);
        EXPECT_EQ(rig.seams.blindSpans, recording);
        EXPECT_EQ(rig.st.sw.TripTableBuilt, recording ? 0 : 1);
        EXPECT_EQ(rig.st.sw.AutoFetchRunning, recording ? 0 : 1);
        if (recording) {
            EXPECT_EQ(rig.seams.lastBlindSpanMs, 10000);
        }
    }
}

// The recording's own fetch is no blind span: its reception, begun and ended on the line, and
// its build's pause do not count; a fetch by hand does.
TEST(LineSight, OnlyTheRecordingsOwnFetchIsNoBlindSpan)
{
    for (const bool forRecording : {true, false}) {
        SCOPED_TRACE(forRecording ? "the recording's fetch" : "a fetch by hand");
        SightRig rig;
        rig.online();
        rig.st.start.AutoRecordOn = 1;
        rig.seenAt(1000);
        rig.ctx.clock.setMonotonicMs(1400);
        LinkBusy::hold(rig.st.sw);
        rig.comm.Fahrtaufzeichnung_anfordern(tripRecordReception(200, forRecording, !forRecording, 1400));
        rig.ctx.clock.setMonotonicMs(7400);
        rig.port.arrive(Replies::tripRecord(200));
        rig.line.lookAtTripRecord();
        ASSERT_FALSE(rig.line.reception());
        rig.ctx.clock.setMonotonicMs(8400);
        if (forRecording)
            rig.line.recordingFetchBuilt();
        rig.seenAt(8700);
        EXPECT_EQ(rig.seams.blindSpans, forRecording ? 0 : 1);
    }
}

}  // namespace
