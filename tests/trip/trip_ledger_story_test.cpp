// The stories the recording's ledger has to get right, event by event.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ledger_rig.h"

namespace {

using namespace ledger_rig;
using End = TripLedger::End;
using State = TripLedger::State;

struct Story : ::testing::Test {
    LedgerRig r;
    // The converter's last trip at program start kept, the polling on since.
    void SetUp() override { enter(r, Scenario::Idle); }
    // A fetch the ledger wants goes out with the status `outcome` and brings `rec`, which is
    // saved when it is to be kept; the look after it finds `after`.
    void fetch(const QByteArray& outcome, const QByteArray& rec, int samples = 40)
    {
        ASSERT_EQ(r.ledger.want(), TripLedger::Want::Fetch);
        r.status(outcome, samples);
        ASSERT_TRUE(r.sent());
        r.received(rec);
    }
    // The record just received is kept, and the gap note then covers `from` to at least `to`.
    void keptWithAGapFrom(const QDateTime& from, const QDateTime& to = QDateTime())
    {
        ASSERT_TRUE(r.d.keep);
        r.saved();
        ASSERT_TRUE(r.gap);
        EXPECT_EQ(r.gap->from, from);
        if (to.isValid()) {
            EXPECT_GE(r.gap->to, to);
        }
    }
    // How the trips the ledger learned of ended, by how.
    std::map<End, int> endings() const
    {
        std::map<End, int> m;
        for (const TripLedger::Ended& e : r.ledger.ended())
            ++m[e.end];
        return m;
    }
    void TearDown() override
    {
        // Every trip ends once.
        std::vector<int> ids;
        for (const TripLedger::Ended& e : r.ledger.ended())
            ids.push_back(e.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "a trip ended twice";
    }
};

// A span hid nothing: the trip kept is fetched again and not kept twice; a trip that begins and
// ends while that fetch is on the line changes the status, is fetched at once and kept, and the
// fetch is noted as the gap it was.
TEST_F(Story, ATripInsideTheOwnFetchIsKept)
{
    r.live(false, 3000);   // a modem window of 3 s
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Status);
    r.status(KeptOutcome, 30);
    fetch(KeptOutcome, KeptRecord, 30);
    const qint64 fetchFrom = r.ms - 6000;   // it went out 6 s before it was in
    EXPECT_FALSE(r.d.keep);
    EXPECT_FALSE(r.gap);
    r.live(false);
    r.status(TripOutcome);   // a trip ran inside the fetch
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, r.wall(fetchFrom));
    fetch(TripOutcome, TripRecord);
    EXPECT_TRUE(r.d.keep);
    EXPECT_EQ(r.said, 0);
    r.saved();
    EXPECT_TRUE(r.d.countEnds);
    EXPECT_TRUE(r.gap);
}

// A span ends just as the next trip begins: nothing is said; the status read during that trip
// names the trip kept before, or one just like it that ended in the span, which no fetch can
// tell apart any more: the span is noted, and stays over the trip kept after it.
TEST_F(Story, ATripBeginningRightAfterASpanIsNotedNotSaid)
{
    const QDateTime from = r.wall(r.lastLiveMs);
    r.live(true, 3000);
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Status);
    r.status(KeptOutcome, 30);   // the cyclic status during the trip
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, from);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.saved();
    EXPECT_EQ(r.said, 0);
    EXPECT_TRUE(r.ledger.noteUp());
}

// ... but when the status read during that trip names a trip the recording never saw, that one
// ended inside the span: the span goes on the gap note at once, which covers it.
TEST_F(Story, ATripThatEndedInASpanIsCoveredByTheGapNote)
{
    const QDateTime from = r.wall(r.lastLiveMs);
    r.live(true, 3000);
    const QDateTime to = r.wall(r.ms);
    r.status(TripOutcome);
    EXPECT_EQ(r.said, 0);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, from);
    EXPECT_EQ(r.gap->to, to);
}

// A span whose look is still unanswered when the next trip, seen whole, ends (the status could
// not be read during it): the look is given up and the span noted at once; the trip seen whole
// is kept and does not take the note away.
TEST_F(Story, ASpanWhoseLookIsUnansweredWhenTheNextTripEndsIsNoted)
{
    const QDateTime from = r.wall(r.lastLiveMs);
    r.live(false, 12000);   // the pause
    const QDateTime to = r.wall(r.ms);
    EXPECT_EQ(r.ledger.state(), State::SpanLook);
    r.unreadable();
    r.live(true);
    r.unreadable();
    r.live(false);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, from);
    EXPECT_EQ(r.gap->to, to);
    fetch(TripOutcome, TripRecord);
    r.saved();
    EXPECT_TRUE(r.gap);
    EXPECT_EQ(r.said, 0);
}

// The same for the look after its own fetch: a trip begins right after the fetch, the status
// cannot be read until it has ended; the fetch is noted as a gap.
TEST_F(Story, TheLookAfterItsOwnFetchUnansweredWhenTheNextTripEndsIsNoted)
{
    LedgerRig a;
    enter(a, Scenario::AfterFetchLook);
    const QDateTime fetchFrom = a.wall(a.ms - 6000);
    a.unreadable();
    a.live(true);
    a.unreadable();
    a.live(false);
    ASSERT_TRUE(a.gap);
    EXPECT_EQ(a.gap->from, fetchFrom);
}

// Spans whose look finds nothing (nothing stored) leave no note; a trip seen whole afterwards is
// kept without one.
TEST_F(Story, NoStaleGapNoteOnATripSeenWhole)
{
    r.live(false, 3000);
    r.status(EmptyOutcome, 0);   // nothing stored
    EXPECT_TRUE(r.ledger.spans().empty());
    r.live(true);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    r.saved();
    EXPECT_FALSE(r.gap);
    EXPECT_TRUE(r.ledger.spans().empty());
}

// A span that hid trips, then the fetch of its newest cut by a port choice: the status after the
// port's span names the same trip, which is fetched again and kept. A trip that left the outcome
// as it was could have replaced it in the port's span: the note, from the first span on, reaches
// over that span too.
TEST_F(Story, TheGapNoteStaysWithTheSpanThatHidTrips)
{
    const QDateTime firstFrom = r.wall(r.lastLiveMs);
    r.live(false, 20000);   // a modem window over two trips
    const QDateTime firstTo = r.wall(r.ms);
    r.status(TripOutcome);
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
    ASSERT_TRUE(r.gap);
    r.status(TripOutcome);
    r.sent();
    r.cut(TripRecord);           // the port chosen again while it comes in
    r.live(false, 3000);         // the port's span ends
    const QDateTime portTo = r.wall(r.ms);
    r.status(TripOutcome);       // the same trip is still there, as far as the status tells
    EXPECT_EQ(r.said, 0);
    fetch(TripOutcome, TripRecord);
    keptWithAGapFrom(firstFrom, firstTo);
    EXPECT_EQ(r.gap->to, portTo);
}

// A trip whose fetch was cut, replaced across the cut by a trip the status cannot tell from it:
// the record fetched then is another, and the cut trip is said as it comes in. Keeping the new
// one ends the count of the trips said before it was asked for; that word stands on.
TEST_F(Story, ACutTripFoundReplacedByTheRecordAfterItIsTheWordThatStandsOnItsKeep)
{
    r.live(true);
    r.live(false);
    r.status(TripOutcome);
    ASSERT_TRUE(r.sent());
    r.failed(NoAnswer);
    r.live(true);   // replaced before its second try: said
    r.live(false);
    ASSERT_EQ(r.said, 1);
    r.status(TripOutcome);
    ASSERT_TRUE(r.sent());
    r.cut(TripRecord);
    r.live(false, 3000);
    r.status(TripOutcome);   // an identical trip ended across the cut: the same outcome
    ASSERT_EQ(r.said, 1);
    fetch(TripOutcome, record(40, 'x'));
    ASSERT_TRUE(r.d.keep);
    const int saidAsItCameIn = int(r.d.say.size());
    ASSERT_EQ(saidAsItCameIn, 1);   // the cut trip
    r.saved();
    EXPECT_TRUE(r.d.countEnds);
    EXPECT_EQ(r.d.wordsStanding, saidAsItCameIn);
}

// A span whose look finds no readable status until the next trip runs: the status during it
// names the trip kept before, but a trip just like it may have ended in the span, and no fetch
// can compare any more (the trip running takes its place): the span is noted.
TEST_F(Story, ASpanAnsweredOnlyDuringTheNextTripIsNotedThoughTheOutcomeIsUnchanged)
{
    const QDateTime from = r.wall(r.lastLiveMs);
    r.live(false, 12000);
    const QDateTime to = r.wall(r.ms);
    for (int i = 0; i < 4; ++i)
        r.unreadable();
    r.live(true);
    r.status(KeptOutcome, 30);   // the trip before this one: as kept, or one just like it
    EXPECT_EQ(r.said, 0);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, from);
    EXPECT_EQ(r.gap->to, to);
}

// Two spans that hid trips before one is kept are on one note.
TEST_F(Story, TheGapNoteCoversEverySpanSinceTheLastKeptTrip)
{
    const QDateTime firstFrom = r.wall(r.lastLiveMs);
    r.live(false, 20000);
    r.status(TripOutcome);
    r.status(TripOutcome);
    r.sent();
    r.cut(TripRecord);
    r.live(false, 9000);         // the port's span, across which a newer trip ended
    const QDateTime secondTo = r.wall(r.ms);
    r.status(NewerOutcome, 50);
    EXPECT_EQ(r.said, 1);        // the cut trip
    fetch(NewerOutcome, record(50, 'n'));
    keptWithAGapFrom(firstFrom);
    EXPECT_EQ(r.gap->to, secondTo);
}

// A trip's fetch cut by a window across which a newer trip ended: the cut trip is said as soon
// as the status after the window names the newer one, which is then fetched.
TEST_F(Story, ACutTripIsSaidAtTheFirstLookAfterTheWindow)
{
    LedgerRig c;
    enter(c, Scenario::CutLook);
    c.live(false, 23000);   // the window's span ends
    EXPECT_TRUE(c.d.say.empty());
    c.status(NewerOutcome, 50);
    ASSERT_EQ(c.d.say.size(), 1u);
    EXPECT_EQ(c.d.say.front().reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
    EXPECT_EQ(c.ledger.awaiting(), Reason::NewOutcome);
    c.status(NewerOutcome, 50);
    c.sent();
    c.received(record(50, 'n'));
    EXPECT_TRUE(c.d.keep);
    EXPECT_EQ(c.said, 1);   // said once
}

// A trip whose fetch finds no readable status is not said: it waits, the status line says that
// no status can be read, and once one can, it is fetched and kept, ending the count as any kept
// trip does.
TEST_F(Story, ATripWaitingForAReadableStatusIsNotSaidAndIsKeptOnceItCanBeRead)
{
    r.live(true);
    r.live(false);
    r.unreadable();
    r.failed(NoStatus, Failure::NoStatus);
    EXPECT_EQ(r.d.unreadable, Note::Up);
    EXPECT_EQ(r.ledger.state(), State::StatusUnreadable);
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Status);
    for (int i = 0; i < 30; ++i)
        r.unreadable();
    EXPECT_EQ(r.said, 0);
    r.status(TripOutcome);
    EXPECT_EQ(r.d.unreadable, Note::Down);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.saved();
    EXPECT_TRUE(r.d.countEnds);
    EXPECT_FALSE(r.d.recovered.has_value());
    EXPECT_EQ(r.said, 0);
}

// ... and one that a newer trip replaced while it waited is said then, once, with why.
TEST_F(Story, ATripWaitingForAReadableStatusIsSaidWhenANewerTripReplacesIt)
{
    r.live(true);
    r.live(false);
    r.failed(NoStatus, Failure::NoStatus);
    r.live(true);
    ASSERT_EQ(r.d.say.size(), 1u);
    EXPECT_EQ(r.d.say.front().reason.german, QStringLiteral("kein lesbarer Status"));
    EXPECT_EQ(r.d.unreadable, Note::Down);
    r.live(false);
    fetch(NewerOutcome, record(50, 'n'));
    r.saved();
    EXPECT_EQ(r.said, 1);
}

// A trip waiting for a readable status without an outcome, then a pause that hides a newer
// trip: the record fetched after the pause may be either, so the gap noted reaches back to the
// first one's end; it is never taken for a trip said lost and kept after all.
TEST_F(Story, ATripWithoutAnOutcomeIsCoveredWhenANewerOneMayHaveReplacedIt)
{
    r.live(true);
    const QDateTime lastRunning = r.wall(r.lastLiveMs);
    r.live(false);
    r.failed(NoStatus, Failure::NoStatus);
    r.live(false, 14000);   // the pause
    r.status(NewerOutcome, 50);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, lastRunning);
    fetch(NewerOutcome, record(50, 'n'));
    r.saved();
    EXPECT_FALSE(r.d.recovered.has_value());
    EXPECT_EQ(r.said, 0);
}

// A trip whose save failed is kept when a later span fetches it again (it is not the record last
// kept), and taken off the count; while the disk stays full it is said only once.
TEST_F(Story, ATripNotSavedIsKeptWhenFetchedAgain)
{
    r.live(true);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.saveFailed(DiskFull);
    EXPECT_EQ(r.d.say.size(), 1u);
    r.live(false);
    r.status(TripOutcome);   // the look after the fetch: nothing newer
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    EXPECT_EQ(r.ledger.state(), State::Held);
    for (const bool diskFull : {true, false}) {
        SCOPED_TRACE(diskFull ? "disk still full" : "space again");
        r.live(false, 4000);
        r.status(TripOutcome);
        EXPECT_EQ(r.ledger.awaiting(), Reason::TripEnded);
        fetch(TripOutcome, TripRecord);
        ASSERT_TRUE(r.d.keep);
        if (diskFull)
            r.saveFailed(DiskFull);
        else
            r.saved();
        EXPECT_TRUE(r.d.say.empty());
        EXPECT_EQ(r.d.recovered.has_value(), !diskFull);
        r.live(false);
        r.status(TripOutcome);
    }
    EXPECT_EQ(r.said, 1);
}

// A trip whose fetch failed twice is said and held; the span of its own failed fetch does not
// bring it again (the fault may stand), a later span does, and kept then its word goes. Its
// record never came: what the later fetch brings may be a newer trip that left the outcome as
// it was, so the gap note reaches back to the held trip's end.
TEST_F(Story, AHeldTripIsFetchedAgainAfterALaterSpanNotItsOwn)
{
    r.live(true);
    const qint64 ranMs = r.ms;
    r.live(false);
    r.status(TripOutcome);
    r.sent();
    r.failed(NoAnswer);
    r.live(false, 5000);   // the failed fetch's time on the line
    r.status(TripOutcome);
    r.sent();
    r.ms += 5000;
    r.failed(NoAnswer);
    EXPECT_EQ(r.said, 1);
    r.live(false, 300);    // its own span ends
    r.status(TripOutcome);
    EXPECT_EQ(r.ledger.state(), State::Held);
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    r.live(false);
    r.live(false, 8000);   // a pause
    r.status(TripOutcome);
    EXPECT_EQ(r.ledger.state(), State::AwaitTripEnded);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, r.wall(ranMs));
    fetch(TripOutcome, TripRecord);
    r.saved();
    EXPECT_TRUE(r.d.recovered.has_value());
    EXPECT_EQ(r.said, 1);
}


// One trip held (its fetch failed twice) never silences another: a newer trip named after a
// pause whose fetch fails twice too is said with its own word.
TEST_F(Story, ASecondTripLostWhileOneIsHeldIsSaid)
{
    LedgerRig h;
    enter(h, Scenario::Held);
    EXPECT_EQ(h.said, 1);
    h.live(false, 12000);   // the pause hides a newer trip
    h.status(NewerOutcome, 50);
    EXPECT_EQ(h.ledger.awaiting(), Reason::NewOutcome);
    EXPECT_TRUE(h.gap);
    for (int i = 0; i < 2; ++i) {
        h.status(NewerOutcome, 50);
        ASSERT_TRUE(h.sent());
        h.failed(NoAnswer);
    }
    EXPECT_EQ(h.said, 2);
}

// A fetch that fails is no sighting: a trip that began and ended while its record stalled is
// found by the look after it, the one awaited said, the newer one fetched.
TEST_F(Story, ATripEndingWhileItsFetchStallsIsFoundAndTheFirstSaid)
{
    r.live(true);
    r.live(false);
    r.status(TripOutcome);
    r.sent();
    r.ms += 9000;           // the record stalls while the next trip runs
    r.failed(NoAnswer);
    r.live(false);          // the live state again: a span
    EXPECT_EQ(r.ledger.state(), State::AwaitedLook);
    r.status(NewerOutcome, 50);
    ASSERT_EQ(r.d.say.size(), 1u);
    EXPECT_EQ(r.d.say.front().reason.german, QStringLiteral("keine Antwort vom Umrichter"));
    fetch(NewerOutcome, record(50, 'n'));
    ASSERT_TRUE(r.d.keep);
    r.saved();
    EXPECT_TRUE(r.d.countEnds);
}

// The one limit: a trip whose record and outcome equal the one kept in every byte cannot be told
// from it when a span hid it; one whose outcome differs is kept. Without a span since, no trip
// could have run unseen: a record equal to the one kept is that trip, whatever its outcome says.
TEST_F(Story, OnlyATripEqualInRecordAndOutcomeIsTakenForTheOneKept)
{
    struct Case {
        const char* name;
        bool span;
        bool sameOutcome;
        bool keep;
    };
    const Case cases[] = {
        {"a span, the same outcome", true, true, false},
        {"a span, another outcome", true, false, true},
        {"no span, another outcome", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerRig s;
        enter(s, Scenario::Idle);
        s.live(false, c.span ? 4000 : 300);
        const QByteArray outcome = c.sameOutcome ? KeptOutcome : NewerOutcome;
        s.status(outcome, 30);
        ASSERT_EQ(s.ledger.want(), TripLedger::Want::Fetch);
        s.status(outcome, 30);
        s.sent();
        s.received(KeptRecord);
        EXPECT_EQ(s.d.keep, c.keep);
    }
}

// A trip seen ending whose fetch a span delays: when the status after the span names a newer
// trip, the one seen ending is said, the newer fetched and the span noted.
TEST_F(Story, ATripSeenEndingAndReplacedDuringASpanBeforeItsFetchIsSaid)
{
    r.live(true);
    r.live(false);
    r.status(TripOutcome);   // the look at its end names it
    r.live(false, 9000);     // a modem window before its fetch went out
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Status);
    r.status(NewerOutcome, 50);
    ASSERT_EQ(r.d.say.size(), 1u);
    EXPECT_EQ(r.d.say.front().reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
    EXPECT_EQ(r.d.note, Note::Up);
    fetch(NewerOutcome, record(50, 'n'));
    ASSERT_TRUE(r.d.keep);
    r.saved();
    EXPECT_TRUE(r.gap);
}

// Trips hidden by a span that ends while the next trip runs: the status read during that trip
// names one of them, and the span is noted at once; the trip kept after it, though seen whole,
// leaves the note. A trip whose fetch failed and that a new trip replaced is said once, not
// again when a span during the new trip ends with the status still naming it.
TEST_F(Story, ASpanThatHidTripsIsNotedEvenWithATripSeenWhole)
{
    r.live(true, 18000);   // the pause released while a trip runs
    r.status(NewerOutcome, 50);
    EXPECT_EQ(r.d.note, Note::Up);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.saved();
    EXPECT_TRUE(r.gap);

    LedgerRig s;
    enter(s, Scenario::OnTheLineTripEnded);
    s.failed(NoAnswer);
    s.live(true);
    ASSERT_EQ(s.d.say.size(), 1u);
    s.live(true, 4000);
    s.status(TripOutcome);
    EXPECT_TRUE(s.d.say.empty());
    EXPECT_EQ(s.said, 1);
}

// A span that hid a trip is noted as soon as the status tells; a later span takes that note
// down (it is out of date) and, found to have hidden nothing, puts none up; the trip kept after
// it, seen whole, has none either.
// A gap note goes with a later span, which has a note of its own once the status during the
// trip after it cannot tell whether it hid a trip.
TEST_F(Story, AGapNoteGivesWayToALaterSpan)
{
    const QDateTime firstFrom = r.wall(r.lastLiveMs);
    r.live(true, 30000);   // the adapter out; back while trip B runs
    r.status(NewerOutcome, 50);
    ASSERT_TRUE(r.gap);    // the trip that ended while it was out
    EXPECT_EQ(r.gap->from, firstFrom);
    r.live(false);         // B ends; its fetch fails twice
    r.status(TripOutcome);
    r.sent();
    r.failed(NoAnswer);
    r.status(TripOutcome);
    r.sent();
    r.failed(NoAnswer);
    r.live(false);
    const QDateTime laterFrom = r.wall(r.lastLiveMs);
    r.live(true, 5000);     // an event log hid the start of trip C
    EXPECT_EQ(r.d.note, Note::Down);
    r.status(TripOutcome);  // during C: B, or a trip just like it
    EXPECT_TRUE(r.d.say.empty());
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, laterFrom);
    r.live(false);
    fetch(KeptOutcome, record(20, 'c'));
    r.saved();
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, laterFrom);
}

// A trip that ends while the adapter is out is seen standing when it is back: the span hid its
// end and maybe more trips, and is noted at once. When the next trip begins before its fetch, it
// is said; the note stays with the next trip kept, though that one was seen whole.
TEST_F(Story, ATripEndingInsideASpanLeavesTheSpanToBeNoted)
{
    r.live(true);
    const QDateTime lastRunning = r.wall(r.lastLiveMs);
    r.live(false, 80000);
    EXPECT_EQ(r.ledger.awaiting(), Reason::TripEnded);
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, lastRunning);
    r.live(true);   // the next trip begins before the fetch went out
    ASSERT_EQ(r.d.say.size(), 1u);
    r.live(false);
    fetch(NewerOutcome, record(50, 'n'));
    keptWithAGapFrom(lastRunning);
}

// A trip seen ending, then a span before its fetch (a pause): whether the record fetched is that
// trip or a newer one cannot be told, so the gap noted reaches back to when it was last seen
// running, its end included.
TEST_F(Story, TheGapAfterATripSeenEndingCoversItsEnd)
{
    r.live(true);
    const QDateTime lastRunning = r.wall(r.lastLiveMs);
    r.live(false);
    r.ms += 37000;   // the pause, pressed before the status named the trip
    fetch(NewerOutcome, record(50, 'n'));
    keptWithAGapFrom(lastRunning);
}

// ... and once the status named it, the status read before the fetch after the pause names a
// newer trip: the one seen ending is said, the newer one kept.
TEST_F(Story, ATripSeenEndingAndReplacedDuringAPauseIsSaidAtTheStatusBeforeTheFetch)
{
    r.live(true);
    r.live(false);
    r.status(TripOutcome);
    r.ms += 37000;
    r.status(NewerOutcome, 50);
    ASSERT_EQ(r.d.say.size(), 1u);
    EXPECT_EQ(r.d.say.front().reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
    r.sent();
    r.received(record(50, 'n'));
    ASSERT_TRUE(r.d.keep);
    r.saved();
    EXPECT_TRUE(r.gap);
}

// ... and where that status still names it, a trip that left the outcome as it was may have
// replaced it in the span, which no status tells: the gap reaches back to its end, whether the
// fetch goes out after a live state or straight after the status (a view over the pause's end).
// Only the time its own failed fetch was on the line hides no trip.
TEST(StoryStillNamed, AfterASpanTheGapReachesBackToTheEndOfTheTripStillNamed)
{
    struct Case {
        const char* name;
        qint64 stallMs;   // its first fetch stalls so long and fails; 0: no first fetch
        qint64 spanMs;    // the pause after it
        bool liveFirst;   // a live state before the status after the span
        bool noted;
    };
    const Case cases[] = {
        {"the pause, a live state, the status", 0, 37000, true, true},
        {"the pause, the status, the fetch", 0, 37000, false, true},
        {"its fetch failed, the pause, the status, the fetch", 9000, 37000, false, true},
        {"its fetch failed, the status, the fetch", 9000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerRig s;
        enter(s, Scenario::Idle);
        s.live(true);
        const QDateTime lastRunning = s.wall(s.lastLiveMs);
        s.live(false);
        s.status(TripOutcome);
        if (c.stallMs > 0) {
            ASSERT_TRUE(s.sent());
            s.ms += c.stallMs;
            s.failed(NoAnswer);
        }
        s.ms += c.spanMs;
        if (c.liveFirst)
            s.live(false);
        s.status(TripOutcome);
        ASSERT_EQ(s.ledger.want(), TripLedger::Want::Fetch);
        ASSERT_TRUE(s.sent());
        s.received(TripRecord);
        ASSERT_TRUE(s.d.keep);
        s.saved();
        EXPECT_EQ(s.said, 0);
        if (c.noted) {
            ASSERT_TRUE(s.gap);
            EXPECT_EQ(s.gap->from, lastRunning);
        } else {
            EXPECT_FALSE(s.gap);
        }
    }
}

// A record that came in damaged and was cut: the status after the cut names the same trip, so
// the record fetched again is that trip, kept without a word, whatever the damaged bytes were.
TEST_F(Story, ARecordCutAfterDamagedBytesIsKeptWithoutAWord)
{
    LedgerRig c;
    enter(c, Scenario::OnTheLineTripEnded);
    QByteArray damaged = TripRecord;
    damaged[1] = 'X';
    c.take(c.ledger.recordCut(damaged.left(1000), int(damaged.size())));
    c.live(false, 5000);
    c.status(TripOutcome);
    EXPECT_EQ(c.ledger.awaiting(), Reason::TripEnded);
    c.status(TripOutcome);
    c.sent();
    c.received(TripRecord);
    EXPECT_TRUE(c.d.keep);
    EXPECT_EQ(c.said, 0);
}

// A trip seen ending is kept whatever its bytes, even when they equal the one kept before.
TEST_F(Story, ATripSeenEndingIsKeptEvenWhenItsBytesEqualTheOneBefore)
{
    r.live(true);
    r.live(false);
    fetch(KeptOutcome, KeptRecord, 30);
    EXPECT_TRUE(r.d.keep);
}

// A status look that finds no readable status stops asking after a reply's time and says so on
// the status line; a later status read still answers it.
TEST_F(Story, ALookThatCannotReadTheStatusGivesUpAndIsAnsweredLater)
{
    r.live(false, 3000);
    ASSERT_EQ(r.ledger.want(), TripLedger::Want::Status);
    bool unreadableSaid = false;
    for (int i = 0; i < 20 && r.ledger.want() == TripLedger::Want::Status; ++i) {
        r.take(r.ledger.statusUnreadable(r.at(330)));
        unreadableSaid = unreadableSaid || r.d.unreadable == Note::Up;
    }
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    EXPECT_TRUE(unreadableSaid);
    EXPECT_GE(r.ms, TripLedger::LookGiveUpMs);
    r.status(TripOutcome);
    EXPECT_EQ(r.d.unreadable, Note::Down);
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
}

// A fetch the ledger did not ask for (a fetch by hand while the converter's last trip is
// accounted for) is not its own: it is not taken, and a record that comes of it is not kept.
TEST_F(Story, AFetchItDidNotAskForIsNotItsOwn)
{
    EXPECT_EQ(r.ledger.state(), State::Idle);
    r.status(KeptOutcome, 30);
    EXPECT_FALSE(r.sent());
    r.received(record(30, 'x'));
    EXPECT_FALSE(r.d.keep);
    EXPECT_EQ(r.ledger.state(), State::Idle);
}


// The status changes while the live state still shows a trip running: either the trip has
// ended and the live state has not shown it yet, or it ended and the next began between two
// sightings (a restart's short pause). The status after the standstill tells which: the same
// outcome is the one trip, learned twice and kept without a word; another is a newer trip, and
// the first, which can no longer be fetched, is said.
TEST_F(Story, AStatusNamingATripBeforeTheLiveStateShowsItsEndIsToldByTheStatusAfter)
{
    struct Case {
        const char* name;
        QByteArray after;   // the status once the live state shows the standstill
        int said;
    };
    for (const Case& c : {Case{"the same trip", TripOutcome, 0}, Case{"a newer trip", NewerOutcome, 1}}) {
        SCOPED_TRACE(c.name);
        LedgerRig rig;
        enter(rig, Scenario::Idle);
        rig.live(true);
        rig.status(KeptOutcome, 30);   // while it runs, the status names the trip before
        rig.live(true, 1100);
        rig.status(TripOutcome);       // the converter has stored a trip
        EXPECT_TRUE(rig.d.say.empty());
        rig.status(TripOutcome);
        rig.live(false);
        EXPECT_EQ(rig.said, 0);
        ASSERT_EQ(rig.ledger.want(), TripLedger::Want::Fetch);
        rig.status(c.after);           // read before the fetch
        EXPECT_EQ(rig.said, c.said);
        if (c.said > 0) {
            EXPECT_EQ(rig.d.say.front().reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
        }
        ASSERT_TRUE(rig.sent());
        rig.received(record(50, 'n'));
        ASSERT_TRUE(rig.d.keep);
        rig.saved();
        EXPECT_EQ(rig.ledger.state(), State::AfterFetchLook);
        EXPECT_EQ(rig.said, c.said);
    }
}

// Under a view the live state is watched once a second and no status is read: a trip may end and
// the next begin between two sightings. While a trip runs the ledger asks the status now and
// then; one naming another trip than at the start of the run tells the turnover, and the trip
// that ended unseen is said once the next one, which replaced it, ends.
TEST_F(Story, ATurnoverBetweenTwoSightingsUnderAViewIsToldByTheStatusDuringTheTrip)
{
    r.live(true, 1000);
    for (int i = 0; i < 3; ++i)
        r.live(true, 1000);   // watched once a second, no status read
    ASSERT_EQ(r.ledger.want(), TripLedger::Want::Status);
    r.status(KeptOutcome, 30);   // the trip before this one
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    for (int i = 0; i < 3; ++i)
        r.live(true, 1000);   // it ended and the next began, unseen
    ASSERT_EQ(r.ledger.want(), TripLedger::Want::Status);
    r.status(TripOutcome);
    EXPECT_EQ(r.said, 0);
    r.live(true, 1000);
    r.live(false, 1000);
    r.status(NewerOutcome);   // the status after the standstill names the newer trip
    EXPECT_EQ(r.said, 1);
    fetch(NewerOutcome, record(50, 'n'));
    EXPECT_TRUE(r.d.keep);
}

// The status reads during a trip are how a turnover between two sightings is told. Where they
// failed, the stretch from the last one read whole (or the trip's first sighting) to its end is
// blind once a whole trip fits in it: noted, so the trip that may have ended in it unseen is
// covered, and the one seen ending is fetched. A status read whole after the failures tells
// all before it; a stretch too short for a trip hides none.
TEST(StoryTurnover, AStretchOfATripWithoutAReadableStatusLongEnoughToHoldATripIsNoted)
{
    // A sighting of the trip running, a second after the one before, and the status read just
    // after it, if at all.
    enum Read { Whole, Fails, None };
    struct Case {
        const char* name;
        std::vector<Read> run;
        bool noted;
        int fromSighting;   // the sighting the note begins at (0: the trip's first)
    };
    const Case cases[] = {
        {"every status read whole", {None, Whole, None, None, Whole, None, None}, false, 0},
        {"failing after one read whole", {None, Whole, Fails, None, Fails, None, None}, true, 2},
        {"failing from the first sighting", {None, Fails, None, Fails, None}, true, 0},
        {"a failure told by a read whole after it", {None, Fails, Whole, None, None}, false, 0},
        {"failing too briefly before the end to hide a trip", {None, None, None, Whole, Fails}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerRig rig;
        enter(rig, Scenario::Idle);
        rig.live(true, 1000);
        std::vector<qint64> told{rig.ms};
        for (const Read read : c.run) {
            rig.live(true, 1000 - (read == None ? 0 : 50));
            if (read == Whole)
                rig.status(KeptOutcome, 30);   // still names the trip before this one
            else if (read == Fails)
                rig.unreadable();
            told.push_back(rig.ms);
        }
        EXPECT_FALSE(rig.gap);
        rig.live(false, 1000);
        EXPECT_EQ(rig.ledger.state(), State::AwaitTripEnded);
        ASSERT_EQ(bool(rig.gap), c.noted);
        if (c.noted) {
            EXPECT_EQ(rig.gap->from, rig.wall(told[std::size_t(c.fromSighting)]));
            EXPECT_EQ(rig.gap->to, rig.wall(rig.ms));
        }
        EXPECT_EQ(rig.said, 0);
    }
}

// While the recording waits for a status (a trip seen ending, its fetch still to go out) and
// none can be read, the note comes at the first event LookGiveUpMs after the first failure,
// whatever else meets it meanwhile: a span ending, the status naming the trip before the live
// state shows its end. It goes with the first status read whole, or once nothing waits for one.
TEST(StoryUnreadable, TheNoteStandsWhileATripWaitsForAStatusNoneCanRead)
{
    enum class Meets { Nothing, ASpan, NamedRunning };
    enum class Ends { StatusWhole, NextTripBegins };
    struct Case {
        const char* name;
        Meets meets;
        Ends ends;
    };
    const Case cases[] = {
        {"failing only", Meets::Nothing, Ends::StatusWhole},
        {"a span ending while it fails", Meets::ASpan, Ends::StatusWhole},
        {"named running, seen ending after a span", Meets::NamedRunning, Ends::StatusWhole},
        {"the next trip begins", Meets::Nothing, Ends::NextTripBegins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerRig r;
        enter(r, Scenario::Idle);
        r.live(true);
        if (c.meets == Meets::NamedRunning) {
            r.live(true);
            r.status(TripOutcome);   // the trip just ended, the live state still shows it running
            ASSERT_EQ(r.ledger.state(), State::AwaitTripEnded);
            r.unreadable();
            const qint64 firstFailure = r.ms;
            r.live(false, 3000);   // seen again after a span: it ended
            r.unreadable();
            EXPECT_EQ(r.ms - firstFailure < TripLedger::LookGiveUpMs, !r.ledger.unreadableNoteUp());
            while (r.ms - firstFailure < TripLedger::LookGiveUpMs) {
                EXPECT_FALSE(r.ledger.unreadableNoteUp());
                r.live(false);
                r.unreadable();
            }
        } else {
            r.live(false);
            ASSERT_EQ(r.ledger.state(), State::AwaitTripEnded);
            r.unreadable();
            const qint64 firstFailure = r.ms;
            bool spanSeen = false;
            while (r.ms - firstFailure < TripLedger::LookGiveUpMs) {
                EXPECT_FALSE(r.ledger.unreadableNoteUp()) << r.ms - firstFailure << " ms after the first failure";
                const bool span = c.meets == Meets::ASpan && !spanSeen && r.ms - firstFailure > 1000;
                spanSeen = spanSeen || span;
                r.live(false, span ? 2500 : 300);
                r.unreadable();
            }
        }
        EXPECT_TRUE(r.ledger.unreadableNoteUp());
        r.live(false);
        r.unreadable();
        EXPECT_TRUE(r.ledger.unreadableNoteUp()) << "it stands while the status cannot be read";
        if (c.ends == Ends::StatusWhole) {
            r.status(TripOutcome);
        } else {
            r.live(true);
        }
        EXPECT_FALSE(r.ledger.unreadableNoteUp());
        EXPECT_EQ(r.d.unreadable, Note::Down);
    }
}

// A gap note goes up at a sighting, and the live state goes unseen from that very sighting on:
// the span begun as the note went up, before anyone could see it, joins it; a span begun after
// it went up takes it down.
TEST(StoryGapNote, ASpanBegunAsTheNoteWentUpJoinsItAndOneBegunAfterTakesItDown)
{
    LedgerRig r;
    enter(r, Scenario::Idle);
    r.live(true);
    const QDateTime from = r.wall(r.lastLiveMs);
    r.live(false, 12000);   // the trip ended inside the span: noted at once
    ASSERT_TRUE(r.gap);
    EXPECT_EQ(r.gap->from, from);
    r.live(false, 5000);    // unseen from the sighting the note went up at
    ASSERT_TRUE(r.gap) << "the note, up for no time at all, went";
    EXPECT_EQ(r.gap->from, from);
    r.status(TripOutcome);
    r.live(false);
    r.live(false, 5000);    // a span begun after it went up
    EXPECT_FALSE(r.gap);
}

// A trip is seen beginning only where the live state was seen standing still just before it
// ran: not when first seen running after a span, or right after the recording's own fetch (it
// may have begun while the fetch was on the line). Only one seen beginning, kept after another
// trip kept since the gap note went up, takes the note down.
TEST(StoryGapNote, OnlyATripSeenBeginningFromAStandstillTakesTheNoteDown)
{
    enum class Before { Standstill, OwnFetch, Span };
    struct Case {
        const char* name;
        Before before;
        bool noteGoes;
    };
    for (const Case& c : {Case{"a standstill seen just before", Before::Standstill, true},
                          Case{"right after its own fetch", Before::OwnFetch, false},
                          Case{"first seen after a span", Before::Span, false}}) {
        SCOPED_TRACE(c.name);
        LedgerRig r;
        enter(r, Scenario::Idle);
        r.live(false, 12000);   // a span
        r.status(TripOutcome);  // that hid a trip
        ASSERT_TRUE(r.gap);
        r.status(TripOutcome);
        ASSERT_TRUE(r.sent());
        r.received(TripRecord);
        ASSERT_TRUE(r.d.keep);
        r.saved();
        ASSERT_TRUE(r.gap);
        if (c.before == Before::Standstill) {
            r.status(TripOutcome);   // the look after the fetch: nothing new
            r.live(false);
            r.live(true);
        } else if (c.before == Before::OwnFetch) {
            r.live(true);            // begun while the fetch was on the line
            r.status(TripOutcome);
        } else {
            r.status(TripOutcome);
            r.live(false);
            r.live(true, 3000);
        }
        r.live(true);
        r.live(false);
        r.status(NewerOutcome);
        ASSERT_TRUE(r.sent());
        r.received(record(50, 'n'));
        ASSERT_TRUE(r.d.keep);
        r.saved();
        EXPECT_EQ(!r.gap, c.noteGoes);
    }
}

// A trip said lost with its outcome never read, as the next one began: the status read during
// the next one names that trip, which has had its word; no second word, and the next one is
// kept without any.
TEST_F(Story, ATripSaidUnnamedAsTheNextBeganHasNoSecondWordWhenTheStatusDuringTheNextNamesIt)
{
    r.live(true);
    r.live(false);
    fetch(KeptOutcome, KeptRecord, 30);
    r.saved();
    r.live(true);
    r.live(false);
    r.unreadable();
    r.failed(NoStatus, Failure::NoStatus);
    r.live(true);
    ASSERT_EQ(r.said, 1);
    r.live(true, 1000);
    r.status(TripOutcome);   // the trip just said: the converter's last trip before this one
    EXPECT_EQ(r.said, 1);
    r.live(true, 1000);
    r.live(false);
    fetch(NewerOutcome, record(50, 'n'));
    ASSERT_TRUE(r.d.keep);
    r.saved();
    EXPECT_EQ(r.said, 1);
}

// Every trip the ledger learns of ends once, each as it should: kept, said, found to be no
// trip (the converter's last trip at start, kept already).
TEST_F(Story, EachTripEndsOnceAsItShould)
{
    r.live(true);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    r.saved();
    r.live(false);
    r.status(TripOutcome);
    r.live(true);
    r.live(false);
    r.live(true);   // replaced before its fetch
    r.live(false);
    fetch(NewerOutcome, record(50, 'n'));
    r.saved();
    const auto m = endings();
    EXPECT_EQ(m.at(End::Kept), 3);   // the start's, and two
    EXPECT_EQ(m.at(End::Said), 1);
}

}  // namespace
