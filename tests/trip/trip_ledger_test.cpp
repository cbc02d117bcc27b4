// The ledger of the converter's last trip: every event the link reports, met in every state the
// ledger can be in, from one table; then the stories the recording has to get right, event by
// event.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <string>

#include "trip/trip_ledger.h"

namespace {

using Reason = TripLedger::Reason;
using Note = TripLedger::Decision::Note;

// The converter's word on three trips, and one with nothing stored.
const QByteArray KeptOutcome(29, 'k');     // the trip kept before
const QByteArray TripOutcome(29, 't');     // the trip that ended last
const QByteArray NewerOutcome(29, 'n');    // a trip after it
const QByteArray EmptyOutcome(29, 'e');
QByteArray record(int samples, char fill) { return QByteArray("@I") + QByteArray(58 * samples, fill); }
const QByteArray KeptRecord = record(30, 'k');
const QByteArray TripRecord = record(40, 't');

struct LedgerRig {
    TripLedger ledger;
    qint64 ms = 0;
    const QDateTime start{QDate(2026, 5, 4), QTime(14, 0, 0)};
    TripLedger::Decision d;
    qint64 lastLiveMs = 0;   // when the live state was last seen

    TripLedger::Moment at(qint64 step)
    {
        ms += step;
        return TripLedger::Moment{ms, start.addMSecs(ms)};
    }
    void live(bool running, qint64 step = 300)
    {
        d = ledger.liveState(at(step), running);
        lastLiveMs = ms;
    }
    void status(const QByteArray& outcome, int samples = 40) { d = ledger.statusRead(at(50), outcome, samples); }
    void unreadable() { ledger.statusUnreadable(at(50)); d = {}; }
    void sent()
    {
        ledger.fetchSent(at(50));
        d = {};
    }
    void received(const QByteArray& r)
    {
        d = ledger.recordReceived(r);
        ledger.fetchEnded(at(6000));
    }
    void failed(const TripLoss& why, bool nothingStored = false)
    {
        d = ledger.fetchFailed(why, nothingStored);
        ledger.fetchEnded(at(50));
    }
    void cut(const QByteArray& r)
    {
        ledger.recordCut(r.left(1000), int(r.size()));
        ledger.fetchEnded(at(1000));
        d = {};
    }
    QString clock(qint64 atMs) const { return start.addMSecs(atMs).toString(QStringLiteral("HH:mm:ss")); }
};

const TripLoss NoAnswer = tripFetchTimedOut(QStringLiteral("COM1"), false);
const TripLoss NoStatus = tripStatusUnusable(QStringLiteral("COM1"), false);
const TripLoss NoSamples = tripStatusUnusable(QStringLiteral("COM1"), true);
const TripLoss DiskFull = tripNotSaved(QStringLiteral("Fahrt speichern"), AppError(28, QStringLiteral("No space")),
                                       QStringLiteral("Modul COM"));

// ---- the table --------------------------------------------------------------------------------

enum class State {
    Unknown,              // recording just on: the converter's last trip not yet asked for
    Idle,                 // the converter's last trip is the one kept
    TripRunning,
    AwaitTripEnded,       // a trip seen ending, its fetch still to go out
    AwaitedLook,          // ... its outcome named, and a span ended before the fetch
    SpanLook,             // a span ended, the status not yet looked at
    AwaitAgain,           // ... the status unchanged: fetched to compare
    AwaitNew,             // ... the status names a new trip
    OnTheLineTripEnded,   // the fetch of a trip seen ending is on the line
    OnTheLineAgain,       // the fetch after a span with the status unchanged is on the line
    Keeping,              // a record to keep is being saved
    AfterFetchLook,       // the fetch is kept, the status not yet looked at again
    CutLook,              // the fetch of a trip seen ending was cut
    Retry,                // its first fetch failed, the second still to go out
    Held,                 // said lost after two failures; the converter may still hold it
};

enum class Event {
    TripBegins,
    Standstill,
    SpanEnds,      // a standstill after 5 s unseen
    StatusKept,    // the status names the trip kept before
    StatusTrip,    // ... the trip that ended last
    StatusNewer,   // ... a trip after it
    StatusEmpty,   // ... none stored
    StatusUnreadable,
    StatusFails,   // no readable status for as long as a reply takes, before the fetch
    NothingStored, // the status said no samples, before the fetch
    RecordKept,    // the record that comes in is the one kept before
    RecordNew,     // ... the trip's
    FetchFails,    // the record did not come whole
    Cut,
    Saved,
    SaveFailed,
};
constexpr int EventCount = int(Event::SaveFailed) + 1;
const char* const EventNames[EventCount] = {
    "TripBegins", "Standstill", "SpanEnds", "StatusKept", "StatusTrip", "StatusNewer",
    "StatusEmpty", "StatusUnreadable", "StatusFails", "NothingStored", "RecordKept", "RecordNew",
    "FetchFails", "Cut", "Saved", "SaveFailed"};

// Brings a fresh rig into `s`.
void enter(LedgerRig& r, State s)
{
    if (s == State::Unknown) {
        r.live(false);
        return;
    }
    // The converter's last trip at program start, kept; then its look after the fetch.
    r.live(false);
    r.status(KeptOutcome, 30);
    r.sent();
    r.received(KeptRecord);
    r.d = r.ledger.saved();
    r.live(false);
    r.status(KeptOutcome, 30);
    switch (s) {
    case State::Unknown:
    case State::Idle: return;
    case State::TripRunning: r.live(true); return;
    case State::SpanLook: r.live(false, 5000); return;
    case State::AwaitAgain:
        r.live(false, 5000);
        r.status(KeptOutcome, 30);
        return;
    case State::AwaitNew:
        r.live(false, 5000);
        r.status(TripOutcome);
        return;
    case State::OnTheLineAgain:
        r.live(false, 5000);
        r.status(KeptOutcome, 30);
        r.sent();
        return;
    default: break;
    }
    // A trip seen running and ending.
    r.live(true);
    r.live(false);
    if (s == State::AwaitTripEnded)
        return;
    if (s == State::AwaitedLook) {
        r.status(TripOutcome);
        r.live(false, 5000);
        return;
    }
    if (s == State::Retry || s == State::Held) {
        r.failed(NoAnswer);
        if (s == State::Retry)
            return;
        r.status(TripOutcome);
        r.sent();
        r.failed(NoAnswer);
        return;
    }
    r.status(TripOutcome);
    r.sent();
    if (s == State::OnTheLineTripEnded)
        return;
    if (s == State::CutLook) {
        r.cut(TripRecord);
        return;
    }
    r.received(TripRecord);
    if (s == State::Keeping)
        return;
    r.d = r.ledger.saved();
    // AfterFetchLook
}

// Why an event cannot meet a state.
const char* const NothingAsked = "x: nothing was asked for that could bring it";
const char* const LineHeld = "x: the reception or the build's pause holds the line";
const char* const NotSent = "x: no fetch has gone out";
const char* const Sent = "x: the fetch has gone out already";

void apply(LedgerRig& r, Event e)
{
    switch (e) {
    case Event::TripBegins: r.live(true); return;
    case Event::Standstill: r.live(false); return;
    case Event::SpanEnds: r.live(false, 5000); return;
    case Event::StatusKept: r.status(KeptOutcome, 30); return;
    case Event::StatusTrip: r.status(TripOutcome); return;
    case Event::StatusNewer: r.status(NewerOutcome, 50); return;
    case Event::StatusEmpty: r.status(EmptyOutcome, 0); return;
    case Event::StatusUnreadable: r.unreadable(); return;
    case Event::StatusFails: r.failed(NoStatus); return;
    case Event::NothingStored: r.failed(NoSamples, true); return;
    case Event::RecordKept: r.received(KeptRecord); return;
    case Event::RecordNew: r.received(TripRecord); return;
    case Event::FetchFails: r.failed(NoAnswer); return;
    case Event::Cut: r.cut(TripRecord); return;
    case Event::Saved: r.d = r.ledger.saved(); return;
    case Event::SaveFailed: r.d = r.ledger.saveFailed(DiskFull); return;
    }
}

// What the ledger wants after the event and what it decided, as one short text: "F:<reason>"
// (the record), "S" (a status look) or "-"; then "+say:<words>", "+keep", "+rec" (a trip said
// lost kept after all), "+end" (the count ends), "+up"/"+down" (the gap note), "+retry".
std::string observed(const LedgerRig& r)
{
    std::string s;
    switch (r.ledger.want()) {
    case TripLedger::Want::Nothing: s = "-"; break;
    case TripLedger::Want::Status: s = "S"; break;
    case TripLedger::Want::Fetch: {
        static const char* const names[] = {"Unknown", "TripEnded", "New", "Again"};
        s = std::string("F:") + names[int(*r.ledger.awaiting())];
        break;
    }
    }
    if (r.d.say)
        s += "+say:" + r.d.say->reason.german.toStdString();
    if (r.d.keep)
        s += "+keep";
    if (r.d.recovered)
        s += "+rec";
    if (r.d.countEnds)
        s += "+end";
    if (r.d.note == Note::Up)
        s += "+up";
    if (r.d.note == Note::Down)
        s += "+down";
    if (r.ledger.retryPending())
        s += "+retry";
    return s;
}

const std::string Superseded = "+say:neue Fahrt vor dem Abholen";
const std::string NoAnswerSaid = "+say:keine Antwort vom Umrichter";
const std::string NoStatusSaid = "+say:kein lesbarer Status";
const std::string NoSamplesSaid = "+say:Umrichter meldet keine Daten";

struct Row {
    State state;
    const char* name;
    std::string cells[EventCount];
};

// Columns: TripBegins, Standstill, SpanEnds, StatusKept, StatusTrip, StatusNewer, StatusEmpty,
// StatusUnreadable, StatusFails, NothingStored, RecordKept, RecordNew, FetchFails, Cut, Saved,
// SaveFailed.
const Row Rows[] = {
    {State::Unknown, "Unknown",
     {"-", "F:Unknown", "F:Unknown", "F:Unknown", "F:Unknown", "F:Unknown", "F:Unknown", "F:Unknown",
      "F:Unknown+retry", "-", NotSent, NotSent, NotSent, NotSent, NothingAsked, NothingAsked}},
    {State::Idle, "Idle",
     {"-", "-", "S", "-", "F:New", "F:New", "-", "-", NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {State::TripRunning, "TripRunning",
     {"-", "F:TripEnded", "F:TripEnded", "-", "-", "-", "-", "-", NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {State::AwaitTripEnded, "AwaitTripEnded",
     {"-" + Superseded, "F:TripEnded", "S", "F:TripEnded", "F:TripEnded", "F:TripEnded",
      "F:TripEnded", "F:TripEnded", "F:TripEnded+retry", "F:TripEnded+retry", NotSent, NotSent,
      NotSent, NotSent, NothingAsked, NothingAsked}},
    {State::AwaitedLook, "AwaitedLook",
     {"S" + Superseded, "S", "S", "F:New" + Superseded, "F:TripEnded", "F:New" + Superseded,
      "-" + Superseded, "S", "S+retry", "S+retry", NotSent, NotSent, NotSent, NotSent, NothingAsked,
      NothingAsked}},
    {State::SpanLook, "SpanLook",
     {"S", "S", "S", "F:Again", "F:New", "F:New", "-", "S", NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {State::AwaitAgain, "AwaitAgain",
     {"-", "F:Again", "F:Again", "F:Again", "F:Again", "F:Again", "F:Again", "F:Again",
      "F:Again+retry", "-", NotSent, NotSent, NotSent, NotSent, NothingAsked, NothingAsked}},
    {State::AwaitNew, "AwaitNew",
     {"-" + Superseded, "F:New", "S", "F:New", "F:New", "F:New", "F:New", "F:New",
      "F:New+retry", "F:New+retry", NotSent, NotSent, NotSent, NotSent, NothingAsked, NothingAsked}},
    {State::OnTheLineTripEnded, "OnTheLineTripEnded",
     {LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, Sent, Sent,
      "S+keep", "S+keep", "F:TripEnded+retry", "S", NothingAsked, NothingAsked}},
    {State::OnTheLineAgain, "OnTheLineAgain",
     {LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, Sent, Sent,
      "S", "S+keep", "F:Again+retry", "S", NothingAsked, NothingAsked}},
    {State::Keeping, "Keeping",
     {LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld,
      LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, "S+end", "S+say:" + DiskFull.reason.german.toStdString()}},
    {State::AfterFetchLook, "AfterFetchLook",
     {"S", "S", "S", "F:New", "-", "F:New", "-", "S", NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {State::CutLook, "CutLook",
     {"S" + Superseded, "S", "S", "F:New" + Superseded, "F:TripEnded", "F:New" + Superseded,
      "-" + Superseded, "S", NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked}},
    {State::Retry, "Retry",
     {"-" + NoAnswerSaid, "F:TripEnded+retry", "S+retry", "F:TripEnded+retry",
      "F:TripEnded+retry", "F:TripEnded+retry", "F:TripEnded+retry", "F:TripEnded+retry",
      "-" + NoStatusSaid, "-" + NoSamplesSaid, NotSent, NotSent, NotSent, NotSent, NothingAsked,
      NothingAsked}},
    {State::Held, "Held",
     {"-", "-", "S", "F:New", "-", "F:New", "-", "-", NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
};

TEST(TripLedgerTable, EveryEventMeetsEveryState)
{
    for (const Row& row : Rows) {
        for (int e = 0; e < EventCount; ++e) {
            const std::string& expected = row.cells[e];
            SCOPED_TRACE(std::string(row.name) + " x " + EventNames[e]);
            ASSERT_FALSE(expected.empty());
            if (expected.rfind("x:", 0) == 0)
                continue;   // cannot happen, for the reason given
            LedgerRig r;
            enter(r, row.state);
            apply(r, Event(e));
            EXPECT_EQ(observed(r), expected);
        }
    }
}

// ---- the stories ------------------------------------------------------------------------------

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
