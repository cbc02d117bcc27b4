// The stories the recording's ledger has to get right, event by event.
#include <gtest/gtest.h>

#include "ledger_rig.h"

namespace {

using namespace ledger_rig;

struct Story : ::testing::Test {
    LedgerRig r;
    // The converter's last trip at program start kept, the polling on since.
    void SetUp() override { enter(r, State::Idle); }
    // A fetch the ledger wants goes out with the status `outcome` and brings `rec`, which is
    // saved when it is to be kept; the look after it finds `after`.
    void fetch(const QByteArray& outcome, const QByteArray& rec, int samples = 40)
    {
        ASSERT_EQ(r.ledger.want(), TripLedger::Want::Fetch);
        r.status(outcome, samples);
        r.sent();
        r.received(rec);
    }
    // The record just received is kept, and once saved the gap is noted from `from`.
    void keptWithAGapFrom(const QDateTime& from)
    {
        ASSERT_TRUE(r.d.keep);
        r.d = r.ledger.saved();
        ASSERT_EQ(r.d.note, Note::Up);
        EXPECT_EQ(r.d.gap.from, from);
    }
};

// A span hid nothing: the trip kept is fetched again and not kept twice; a trip that begins and
// ends while that fetch is on the line changes the status, is fetched at once and kept, and the
// fetch is noted as the gap it was.
TEST_F(Story, ATripInsideTheOwnFetchIsKept)
{
    r.live(false, 3000);   // a modem window of 3 s
    const qint64 spanEnd = r.ms;
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Status);
    r.status(KeptOutcome, 30);
    fetch(KeptOutcome, KeptRecord, 30);
    const qint64 fetchFrom = r.ms - 6000;   // it went out 6 s before it was in
    EXPECT_FALSE(r.d.keep);
    EXPECT_EQ(r.d.note, Note::Same);
    r.live(false);
    r.status(TripOutcome);   // a trip ran inside the fetch
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
    fetch(TripOutcome, TripRecord);
    EXPECT_TRUE(r.d.keep);
    EXPECT_FALSE(r.d.say);
    r.d = r.ledger.saved();
    EXPECT_TRUE(r.d.countEnds);
    ASSERT_EQ(r.d.note, Note::Up);
    EXPECT_EQ(r.d.gap.from, r.start.addMSecs(fetchFrom));
    EXPECT_GT(r.d.gap.to, r.start.addMSecs(spanEnd));
}

// A span ends just as the next trip begins: nothing is said, the status read during that trip
// says the span hid nothing, and the trip, seen whole, is kept without a note.
TEST_F(Story, ATripBeginningRightAfterASpanIsNoLoss)
{
    r.live(true, 3000);
    EXPECT_FALSE(r.d.say);
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Status);
    r.status(KeptOutcome, 30);   // the cyclic status during the trip
    EXPECT_FALSE(r.d.say);
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.d = r.ledger.saved();
    EXPECT_EQ(r.d.note, Note::Same);
    EXPECT_FALSE(r.ledger.noteUp());
}

// ... but when the status read during that trip names a trip the recording never saw, that one
// ended inside the span and is gone: said.
TEST_F(Story, ATripThatEndedInASpanAndWasReplacedIsSaid)
{
    r.live(true, 3000);
    r.status(TripOutcome);
    ASSERT_TRUE(r.d.say);
    EXPECT_EQ(r.d.say->reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
}

// Spans whose trip cannot be told (its look dropped by a new trip, or nothing stored) are not
// noted on a trip seen whole afterwards.
TEST_F(Story, NoStaleGapNoteOnATripSeenWhole)
{
    r.live(false, 3000);
    r.status(EmptyOutcome, 0);   // nothing stored
    EXPECT_TRUE(r.ledger.spans().empty());
    r.live(false, 3000);         // another span, its look never answered
    r.live(true);
    r.live(false);               // the trip ends: the look can no longer be answered
    fetch(TripOutcome, TripRecord);
    r.d = r.ledger.saved();
    EXPECT_NE(r.d.note, Note::Up);
    EXPECT_TRUE(r.ledger.spans().empty());
}

// A second span before the first one's trip is kept: the note covers both.
TEST_F(Story, TheGapNoteCoversEverySpanSinceTheLastKeptTrip)
{
    const QDateTime firstFrom = r.start.addMSecs(r.lastLiveMs);
    r.live(false, 20000);   // a modem window over two trips
    r.status(TripOutcome);
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
    r.status(TripOutcome);
    r.sent();
    r.cut(TripRecord);           // the port chosen again while it comes in
    r.live(false, 3000);         // the port's span ends
    const QDateTime secondTo = r.start.addMSecs(r.ms);
    r.status(TripOutcome);       // the same trip is still there
    EXPECT_FALSE(r.d.say);
    fetch(TripOutcome, TripRecord);
    keptWithAGapFrom(firstFrom);
    EXPECT_EQ(r.d.gap.to, secondTo);
}

// A trip's fetch cut by a window across which a newer trip ended: the cut trip is said as soon
// as the status after the window names the newer one, which is then fetched.
TEST_F(Story, ACutTripIsSaidAtTheFirstLookAfterTheWindow)
{
    LedgerRig c;
    enter(c, State::CutLook);
    c.live(false, 23000);   // the window's span ends
    EXPECT_FALSE(c.d.say);
    c.status(NewerOutcome, 50);
    ASSERT_TRUE(c.d.say);
    EXPECT_EQ(c.d.say->reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
    EXPECT_EQ(c.ledger.awaiting(), Reason::NewOutcome);
    c.status(NewerOutcome, 50);
    c.sent();
    c.received(record(50, 'n'));
    EXPECT_TRUE(c.d.keep);
    EXPECT_FALSE(c.d.say);   // said once
}

// A trip said lost after its status could not be read twice is fetched once a status can be read
// again and names it, kept, and taken off the count (not ending it).
TEST_F(Story, ATripSaidLostThatTheConverterStillHoldsIsFetchedAndKept)
{
    r.live(true);
    r.live(false);
    r.unreadable();
    r.failed(NoStatus);
    r.unreadable();
    r.failed(NoStatus);
    ASSERT_TRUE(r.d.say);
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    r.unreadable();
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    r.status(TripOutcome);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.d = r.ledger.saved();
    EXPECT_TRUE(r.d.recovered);
    EXPECT_FALSE(r.d.countEnds);
}

// A trip whose save failed is kept when a later span fetches it again (it is not the record last
// kept), and taken off the count; while the disk stays full it is said only once.
TEST_F(Story, ATripNotSavedIsKeptWhenFetchedAgain)
{
    r.live(true);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.d = r.ledger.saveFailed(DiskFull);
    EXPECT_TRUE(r.d.say);
    r.live(false);
    r.status(TripOutcome);   // the look after the fetch: nothing newer
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    for (const bool diskFull : {true, false}) {
        SCOPED_TRACE(diskFull ? "disk still full" : "space again");
        r.live(false, 4000);
        r.status(TripOutcome);
        EXPECT_EQ(r.ledger.awaiting(), Reason::Again);
        fetch(TripOutcome, TripRecord);
        ASSERT_TRUE(r.d.keep);
        r.d = diskFull ? r.ledger.saveFailed(DiskFull) : r.ledger.saved();
        EXPECT_FALSE(r.d.say);
        EXPECT_EQ(r.d.recovered, !diskFull);
        r.live(false);
        r.status(TripOutcome);
    }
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
        enter(s, State::Idle);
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
    ASSERT_TRUE(r.d.say);
    EXPECT_EQ(r.d.say->reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
    fetch(NewerOutcome, record(50, 'n'));
    ASSERT_TRUE(r.d.keep);
    r.d = r.ledger.saved();
    EXPECT_EQ(r.d.note, Note::Up);
}

// Trips hidden by a span that ends while the next trip runs: the status read during that trip
// names one of them, which is said, and the span is noted with the trip kept after it, though
// that one was seen whole; a trip said before is not said again.
TEST_F(Story, ASpanThatHidTripsIsNotedEvenWithATripSeenWhole)
{
    r.live(true, 18000);   // the pause released while a trip runs
    r.status(NewerOutcome, 50);
    ASSERT_TRUE(r.d.say);
    r.live(false);
    fetch(TripOutcome, TripRecord);
    ASSERT_TRUE(r.d.keep);
    r.d = r.ledger.saved();
    EXPECT_EQ(r.d.note, Note::Up);

    // A trip whose fetch failed and that a new trip replaced is said once, not again when a
    // span during the new trip ends with the status still naming it.
    LedgerRig s;
    enter(s, State::OnTheLineTripEnded);
    s.failed(NoAnswer);
    s.live(true);
    ASSERT_TRUE(s.d.say);
    s.live(true, 4000);
    s.status(TripOutcome);
    EXPECT_FALSE(s.d.say);
}

// A span that hid a trip stays to be noted when a later span is found to have hidden nothing:
// the note with the next trip kept reaches back to it.
TEST_F(Story, ASpanThatHidATripIsNotClearedByALaterHarmlessOne)
{
    const QDateTime firstFrom = r.start.addMSecs(r.lastLiveMs);
    r.live(true, 30000);   // the adapter out; back while trip B runs
    r.status(NewerOutcome, 50);
    ASSERT_TRUE(r.d.say);   // the trip that ended while it was out
    r.live(false);          // B ends; its fetch fails twice
    r.status(TripOutcome);
    r.sent();
    r.failed(NoAnswer);
    r.status(TripOutcome);
    r.sent();
    r.failed(NoAnswer);
    r.live(false);
    r.live(true, 5000);     // an event log hid the start of trip C
    r.status(TripOutcome);  // during C: nothing ended in that span
    EXPECT_FALSE(r.d.say);
    r.live(false);
    fetch(KeptOutcome, record(20, 'c'));
    keptWithAGapFrom(firstFrom);
}

// A trip that ends while the adapter is out is seen standing when it is back: the span hid its
// end and maybe more trips. When the next trip begins before its fetch, it is said, and the
// span is noted with the next trip kept, though that one was seen whole.
TEST_F(Story, ATripEndingInsideASpanLeavesTheSpanToBeNoted)
{
    r.live(true);
    const QDateTime lastRunning = r.start.addMSecs(r.lastLiveMs);
    r.live(false, 80000);
    EXPECT_EQ(r.ledger.awaiting(), Reason::TripEnded);
    r.live(true);   // the next trip begins before the fetch went out
    ASSERT_TRUE(r.d.say);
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
    const QDateTime lastRunning = r.start.addMSecs(r.lastLiveMs);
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
    ASSERT_TRUE(r.d.say);
    EXPECT_EQ(r.d.say->reason.german, QStringLiteral("neue Fahrt vor dem Abholen"));
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
    r.sent();
    r.received(record(50, 'n'));
    ASSERT_TRUE(r.d.keep);
    r.d = r.ledger.saved();
    EXPECT_EQ(r.d.note, Note::Up);
}

// A record that came in damaged and was cut: the status after the cut names the same trip, so
// the record fetched again is that trip, kept without a word, whatever the damaged bytes were.
TEST_F(Story, ARecordCutAfterDamagedBytesIsKeptWithoutAWord)
{
    LedgerRig c;
    enter(c, State::OnTheLineTripEnded);
    QByteArray damaged = TripRecord;
    damaged[1] = 'X';
    c.ledger.recordCut(damaged.left(1000), int(damaged.size()));
    c.live(false, 5000);
    c.status(TripOutcome);
    EXPECT_EQ(c.ledger.awaiting(), Reason::TripEnded);
    c.status(TripOutcome);
    c.sent();
    c.received(TripRecord);
    EXPECT_TRUE(c.d.keep);
    EXPECT_FALSE(c.d.say);
}

// A trip seen ending is kept whatever its bytes, even when they equal the one kept before.
TEST_F(Story, ATripSeenEndingIsKeptEvenWhenItsBytesEqualTheOneBefore)
{
    r.live(true);
    r.live(false);
    fetch(KeptOutcome, KeptRecord, 30);
    EXPECT_TRUE(r.d.keep);
}

// A status look that finds no readable status gives up after a reply's time; a later status read
// still answers it.
TEST_F(Story, ALookThatCannotReadTheStatusGivesUpAndIsAnsweredLater)
{
    r.live(false, 3000);
    ASSERT_EQ(r.ledger.want(), TripLedger::Want::Status);
    for (int i = 0; i < 20 && r.ledger.want() == TripLedger::Want::Status; ++i) {
        r.ledger.statusUnreadable(r.at(330));
    }
    EXPECT_EQ(r.ledger.want(), TripLedger::Want::Nothing);
    EXPECT_GE(r.ms, TripLedger::LookGiveUpMs);
    r.status(TripOutcome);
    EXPECT_EQ(r.ledger.awaiting(), Reason::NewOutcome);
}

}  // namespace
