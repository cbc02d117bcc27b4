// The ledger where two troubles meet: recording switched off over a span or a trip owed, a trip
// beginning before the converter's last trip was asked for, a look resting from an unreadable
// status, a span that leaves a trip's outcome as it was, a fetch to compare that is cut, a trip
// said lost fetched again after a long span or while recording is switched off.
#include <gtest/gtest.h>

#include <algorithm>

#include "ledger_rig.h"

namespace {

using namespace ledger_rig;
using State = TripLedger::State;
using Want = TripLedger::Want;

// The trip kept before, then a span after which the status names it still: fetched to compare.
// Returns when the span began.
qint64 spanLeavingTheOutcome(LedgerRig& r)
{
    enter(r, Scenario::Idle);
    const qint64 from = r.lastLiveMs;
    r.live(false, 5000);
    r.status(KeptOutcome, 30);
    return from;
}

// Switched off, what the recording still had to account for goes on a gap note reaching back to
// where it began: the span whose look was not answered, the trip seen ending and not fetched.
// Nothing open, no note.
TEST(Compound, SwitchedOffTheSpanAndTheTripOwedGoOnAGapNote)
{
    struct Case {
        const char* name;
        Scenario from;
        bool noted;
    };
    for (const Case& c : {Case{"nothing open", Scenario::Idle, false},
                          Case{"a span not looked at", Scenario::SpanLook, true},
                          Case{"a trip seen ending, not fetched", Scenario::AwaitTripEnded, true}}) {
        SCOPED_TRACE(c.name);
        LedgerRig r;
        enter(r, c.from);
        // Where what is open began: the live state last seen before the span, or the trip last
        // seen running.
        const qint64 beganMs = c.from == Scenario::SpanLook ? r.lastLiveMs - 5000 - 50 : r.lastLiveMs - 300;
        r.take(r.ledger.stop(r.at(50)));
        ASSERT_EQ(r.gap.has_value(), c.noted);
        if (c.noted) {
            EXPECT_EQ(r.gap->from, r.wall(beganMs));
            EXPECT_GE(r.gap->to, r.wall(r.ms - 50));
        }
        EXPECT_EQ(r.ledger.want(), Want::Nothing);
    }
}

// Recording just on, a span, and a trip begins before the converter's last trip was fetched: that
// fetch is not made now, and the span is left to the status read while the trip runs (it names
// the trip before): one the recording knows nothing of is noted.
TEST(Compound, ATripBeginningBeforeTheLastTripWasFetchedLeavesTheSpanToALook)
{
    LedgerRig r;
    enter(r, Scenario::Unknown);
    const qint64 spanFromMs = r.ms;
    r.live(false, 8000);
    r.live(true);
    EXPECT_EQ(r.ledger.want(), Want::Status);
    r.status(NewerOutcome);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, r.wall(spanFromMs));
}

// A look that gave up on an unreadable status rests as long as a reply takes, then asks again
// (a status read meanwhile still answers it).
TEST(Compound, ALookRestingFromAnUnreadableStatusAsksAgain)
{
    LedgerRig r;
    enter(r, Scenario::SpanLook);
    while (r.ledger.want() == Want::Status && r.ms < 60000) {
        r.live(false);
        r.unreadable();
    }
    ASSERT_EQ(r.ledger.want(), Want::Nothing);
    EXPECT_TRUE(r.ledger.unreadableNoteUp());
    // The live state seen all along (no span to bring the look again).
    const qint64 restingFrom = r.ms;
    while (r.ms - restingFrom < TripLedger::LookGiveUpMs - 500) {
        r.live(false);
        ASSERT_EQ(r.ledger.want(), Want::Nothing) << "resting";
    }
    for (int i = 0; i < 3; ++i)
        r.live(false);
    EXPECT_EQ(r.ledger.want(), Want::Status) << "asks again";
    r.status(TripOutcome);
    EXPECT_FALSE(r.ledger.unreadableNoteUp());
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
}

// A trip seen ending and named by the status; a span before its fetch leaves the outcome as it
// was. Still named, it is fetched; but a trip that left the outcome so may have replaced it in
// the span, which no status tells: the gap note reaches back to its end.
TEST(Compound, ATripOwedWhoseOutcomeASpanLeftAsItWasIsNotedBackToItsEnd)
{
    LedgerRig r;
    enter(r, Scenario::Idle);
    r.live(true);
    const qint64 ranMs = r.ms;
    r.live(false);
    r.status(TripOutcome);
    r.live(false, 5000);
    ASSERT_EQ(r.ledger.state(), State::AwaitedLook);
    r.status(TripOutcome);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, r.wall(ranMs));
    EXPECT_EQ(r.ledger.want(), Want::Fetch);
    EXPECT_EQ(r.said, 0);
}

// A trip seen ending and named; its first fetch fails. The live state went unseen while that
// fetch was on the line: a trip in that time that left the outcome as it was cannot be seen (as
// inside any fetch of its own), and the second try goes out without a note. Unseen for longer
// after it, such a trip could have replaced it: the note reaches back to its end.
TEST(Compound, AFailedTrysOwnTimeOnTheLineIsNoGapButTimeUnseenAfterItIs)
{
    for (const qint64 unseenAfterMs : {qint64(300), qint64(6000)}) {
        SCOPED_TRACE(unseenAfterMs);
        LedgerRig r;
        enter(r, Scenario::Idle);
        r.live(true);
        const qint64 ranMs = r.ms;
        r.live(false);
        r.status(TripOutcome);
        ASSERT_TRUE(r.sent());
        r.ms += 5000;   // the reply awaited in vain
        r.failed(NoAnswer);
        r.live(false, unseenAfterMs);
        ASSERT_EQ(r.ledger.state(), State::AwaitedLook);
        r.status(TripOutcome);
        EXPECT_EQ(r.ledger.state(), State::Retry);
        if (unseenAfterMs < RecordingSight::BlindMs) {
            EXPECT_FALSE(r.gap);
        } else {
            ASSERT_TRUE(r.gap);
            EXPECT_EQ(r.gap->from, r.wall(ranMs));
        }
        EXPECT_EQ(r.said, 0);
    }
}

// The live state unseen (the pause), and a status read meanwhile (a write of the parameter set
// reads one) names a trip the recording has not accounted for: the span still going on hid it,
// and is noted once it ends, here at the fetch that takes the line.
TEST(Compound, ANewTripNamedWhileTheLiveStateIsUnseenLeavesTheSpanNoted)
{
    LedgerRig r;
    enter(r, Scenario::Idle);
    const qint64 spanFromMs = r.lastLiveMs;
    r.ms += 8000;
    r.status(NewerOutcome, 50);
    ASSERT_EQ(r.ledger.state(), State::AwaitNew);
    ASSERT_TRUE(r.sent());
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, r.wall(spanFromMs));
}

// A span left the outcome unchanged, and a trip begins before the fetch to compare went out (or
// after its first try failed): whether the span hid a trip can no longer be told, and it is
// noted.
TEST(Compound, AFetchToCompareThatCanNoLongerBeMadeLeavesTheSpanNoted)
{
    for (const bool triedOnce : {false, true}) {
        SCOPED_TRACE(triedOnce ? "its first try failed" : "not yet sent");
        LedgerRig r;
        const qint64 spanFromMs = spanLeavingTheOutcome(r);
        ASSERT_EQ(r.ledger.state(), State::AwaitAgain);
        if (triedOnce) {
            ASSERT_TRUE(r.sent());
            r.failed(NoAnswer);
            ASSERT_EQ(r.ledger.state(), State::Retry);
        }
        EXPECT_FALSE(r.gap);
        r.live(false);
        r.live(true);
        ASSERT_TRUE(r.gap);
        EXPECT_EQ(r.gap->from, r.wall(spanFromMs));
        EXPECT_EQ(r.said, 0);
    }
}

// A span left the outcome unchanged, and the fetch to compare is cut. The look after the cut
// finds the outcome still the same: the record is asked for again, and it tells the span. The
// trip kept before: no note, nothing kept twice. Another: kept, and the span that hid it noted.
TEST(Compound, AFetchToCompareThatIsCutLeavesTheSpanToTheRecordAskedAgain)
{
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "a newer trip" : "the trip kept before");
        LedgerRig r;
        const qint64 spanFromMs = spanLeavingTheOutcome(r);
        ASSERT_EQ(r.ledger.state(), State::AwaitAgain);
        ASSERT_TRUE(r.sent());
        r.cut(KeptRecord);
        ASSERT_EQ(r.ledger.state(), State::CutLook);
        r.live(false);
        r.status(KeptOutcome, 30);
        ASSERT_EQ(r.ledger.want(), Want::Fetch);
        ASSERT_TRUE(r.sent());
        r.received(newer ? record(30, 'u') : KeptRecord);
        EXPECT_EQ(r.d.keep, newer);
        if (newer) {
            r.saved();
            ASSERT_TRUE(r.gap);
            EXPECT_EQ(r.gap->from, r.wall(spanFromMs));
        } else {
            EXPECT_FALSE(r.gap);
        }
        EXPECT_EQ(r.said, 0);
    }
}

// A trip kept but not saved is held with its record. The live state unseen long after its fetch
// (the look after that fetch still waiting) brings it again even with the outcome unchanged; the
// record that comes tells the same trip (kept after all) from a newer one (kept, the held one's
// word stands).
TEST(Compound, ATripNotSavedIsToldFromANewerOneByItsRecordAfterALongSpan)
{
    const QByteArray newer = record(40, 'u');
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "the same trip" : "a newer trip with the same outcome");
        LedgerRig h;
        enter(h, Scenario::Idle);
        h.live(true);
        const qint64 ranMs = h.ms;   // the trip last seen running
        h.live(false);
        h.fetchedNotSaved(TripOutcome, TripRecord);
        EXPECT_EQ(h.said, 1);
        h.live(false, 20000);   // unseen since the fetch ended
        h.status(TripOutcome);
        ASSERT_EQ(h.ledger.want(), TripLedger::Want::Fetch);
        // Should this fetch not come, the gap note stands for a newer trip.
        ASSERT_TRUE(h.gap);
        EXPECT_EQ(h.gap->from, h.wall(ranMs));
        h.status(TripOutcome);
        ASSERT_TRUE(h.sent());
        h.received(same ? TripRecord : newer);
        ASSERT_TRUE(h.d.keep);
        h.saved();
        EXPECT_EQ(h.d.recovered.has_value(), same);
        EXPECT_EQ(h.said, 1);
        const auto& ended = h.ledger.ended();
        const auto said = std::count_if(ended.begin(), ended.end(), [](const TripLedger::Ended& e) { return e.end == TripLedger::End::Said; });
        EXPECT_EQ(said, same ? 0 : 1);
    }
}

// Recording switched off while a trip said lost is fetched again: the record that still comes
// is not the recording's (no file, the word stands); switched on again, the trip is asked for
// once more, and kept then, its word goes.
TEST(Compound, ATripSaidLostStaysSaidWhenRecordingIsSwitchedOffDuringItsFetchAgain)
{
    LedgerRig h;
    enter(h, Scenario::Held);
    h.live(false, 12000);   // a pause: the held trip is asked for again
    h.status(TripOutcome);
    ASSERT_EQ(h.ledger.want(), TripLedger::Want::Fetch);
    h.status(TripOutcome);
    ASSERT_TRUE(h.sent());
    h.take(h.ledger.stop(h.at(50)));
    h.received(TripRecord);
    EXPECT_FALSE(h.d.keep);
    h.take(h.ledger.keptWithoutFile());
    EXPECT_FALSE(h.d.recovered);
    EXPECT_EQ(h.ledger.state(), State::Held);
    h.ledger.restart(h.at(50));
    h.live(false);
    h.status(TripOutcome);
    ASSERT_EQ(h.ledger.want(), TripLedger::Want::Fetch);
    ASSERT_TRUE(h.sent());
    h.received(TripRecord);
    ASSERT_TRUE(h.d.keep);
    h.saved();
    EXPECT_TRUE(h.d.recovered);
    EXPECT_EQ(h.said, 1);
}

// Recording switched on again: the converter's last trip is fetched and its save fails (said,
// held); a trip ran while that fetch was on the line, and the status after it names the new
// trip, twice at once. The new trip is one entry with one word, once its own save fails too:
// two trips not kept, two words.
TEST(Compound, ATripNamedAfterTheHeldTripsFetchIsOneEntryWithOneWord)
{
    LedgerRig r;
    enter(r, Scenario::Idle);
    r.take(r.ledger.stop(r.at(50)));
    r.ledger.restart(r.at(5000));
    r.live(false);
    r.fetchedNotSaved(TripOutcome, TripRecord);
    ASSERT_EQ(r.said, 1);
    r.live(false);   // seen again after the fetch: a span, a trip may have run meanwhile
    r.status(NewerOutcome);
    r.take(r.ledger.statusRead(r.at(0), NewerOutcome, 50));
    EXPECT_EQ(r.said, 1) << "the new trip said before its fetch";
    ASSERT_EQ(r.ledger.want(), TripLedger::Want::Fetch);
    r.fetchedNotSaved(NewerOutcome, record(50, 'n'));
    EXPECT_EQ(r.said, 2);
}

// Recording switched on while the converter cannot be seen: a trip that ends before it is seen
// again ended while recording was on, and is owed, whether or not a status named the converter's
// last trip at the switch. Its fetch failing, then replaced by the next trip before the second
// try or failing again, it is said, or its end lies inside the gap note shown.
TEST(Compound, ATripEndingUnseenAfterRecordingIsSwitchedOnIsOwed)
{
    struct Case {
        const char* name;
        bool namedAtSwitch;        // a status read at the switch, the live state seen
        bool replacedBeforeRetry;  // the next trip runs before the second try
    };
    for (const Case& c : {Case{"unnamed, fails twice", false, false}, Case{"unnamed, replaced", false, true},
                          Case{"named, fails twice", true, false}, Case{"named, replaced", true, true}}) {
        SCOPED_TRACE(c.name);
        LedgerRig r;
        enter(r, Scenario::Idle);
        r.take(r.ledger.stop(r.at(50)));
        r.ms += 30000;   // recording off a while
        r.ledger.restart(r.at(50));
        if (c.namedAtSwitch) {
            r.live(false);
            r.status(KeptOutcome, 30);
        }
        const qint64 rideEnds = r.ms + 20000;
        r.live(false, 40000);   // seen again 40 s on; a trip ended 20 s in
        r.status(TripOutcome);
        ASSERT_EQ(r.ledger.want(), Want::Fetch);
        r.status(TripOutcome);
        ASSERT_TRUE(r.sent());
        r.failed(NoAnswer);
        if (c.replacedBeforeRetry) {
            r.live(true);
            r.status(TripOutcome);   // while it runs, the status names the trip before
            r.live(false);
        } else {
            r.status(TripOutcome);
            ASSERT_TRUE(r.sent());
            r.failed(NoAnswer);
        }
        const bool covered = r.gap && r.gap->from <= r.wall(rideEnds) && r.gap->to >= r.wall(rideEnds);
        EXPECT_TRUE(covered || r.said > 0) << "said " << r.said;
    }
}

// The converter's last trip when recording is switched on, kept but not saved, held; fetched
// again after a long span: the gap note reaches back to the switch, with both its times.
TEST(Compound, ATripHeldAfterRecordingIsSwitchedOnNotesItsGapFromTheSwitch)
{
    LedgerRig r;
    enter(r, Scenario::Idle);
    r.take(r.ledger.stop(r.at(50)));
    r.ms += 30000;
    r.ledger.restart(r.at(50));
    const qint64 switchedOn = r.ms;
    r.live(false);
    r.status(TripOutcome);
    ASSERT_TRUE(r.sent());
    r.received(TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.saveFailed(DiskFull);
    r.status(TripOutcome);   // the look after its fetch
    ASSERT_EQ(r.ledger.state(), State::Held);
    r.live(false, 12000);
    r.status(TripOutcome);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, r.wall(switchedOn));
}

// A gap note up as recording is switched off and on again: a trip already running at the first
// sight after the switch was not seen beginning, and keeping it does not take the note down,
// whether or not a trip was kept since the note.
TEST(Compound, AGapNoteStaysOverATripRunningAcrossTheSwitchBackOn)
{
    for (const bool keptSince : {false, true}) {
        SCOPED_TRACE(keptSince ? "a trip kept since the note" : "none kept since the note");
        LedgerRig r;
        enter(r, Scenario::Idle);
        r.live(true, 3000);   // a span, then a trip seen running
        r.status(TripOutcome);
        ASSERT_TRUE(r.gap);
        if (keptSince) {
            r.live(false);
            r.status(TripOutcome);
            ASSERT_TRUE(r.sent());
            r.received(TripRecord);
            ASSERT_TRUE(r.d.keep);
            r.saved();
            r.status(TripOutcome);   // the look after its fetch
            r.live(true);            // the next trip
            ASSERT_TRUE(r.gap);
        }
        r.take(r.ledger.stop(r.at(50)));
        r.ms += 8000;   // off a while, the trip still running
        r.ledger.restart(r.at(50));
        r.live(true);
        r.live(true);
        r.live(false);
        r.status(NewerOutcome);
        ASSERT_TRUE(r.sent());
        r.received(record(50, 'n'));
        ASSERT_TRUE(r.d.keep);
        r.saved();
        EXPECT_TRUE(r.gap.has_value());
    }
}

}  // namespace
