// The ledger of the converter's last trip: every event the link reports, met in every state the
// ledger can be in, from one table.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>
#include <string>

#include "ledger_rig.h"

namespace {

using namespace ledger_rig;

// The sixteen inputs the table's columns follow, in this order; EventNames and each Row's cells
// are indexed by the same int(Event), so an enumerator added or moved here must be added or moved
// in both places as well.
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
// Derived from the last enumerator, so it holds only while SaveFailed stays last; with the sixteen
// enumerators above it is 16.
constexpr int EventCount = int(Event::SaveFailed) + 1;
// Used only to label a failing cell in the trace, e.g. "AwaitNew x StatusFails".
const char* const EventNames[EventCount] = {
    "TripBegins", "Standstill", "SpanEnds", "StatusKept", "StatusTrip", "StatusNewer",
    "StatusEmpty", "StatusUnreadable", "StatusFails", "NothingStored", "RecordKept", "RecordNew",
    "FetchFails", "Cut", "Saved", "SaveFailed"};

// Why an event cannot meet a state.
const char* const NothingAsked = "x: nothing was asked for that could bring it";
// Each reason begins with "x:", the prefix the test takes to mean the cell cannot occur, so no
// expected outcome text may begin with it.
const char* const LineHeld = "x: the reception or the build's pause holds the line";
const char* const NotSent = "x: no fetch has gone out";
const char* const Sent = "x: the fetch has gone out already";

// Drives the rig with exactly one call per event, so every cell measures one step from a freshly
// entered state.
void apply(LedgerRig& r, Event e)
{
    switch (e) {
    case Event::TripBegins: r.live(true); return;
    case Event::Standstill: r.live(false); return;
    // 5000 is the 5 s of unseen standstill that the SpanEnds comment describes; Standstill passes
    // no such span.
    case Event::SpanEnds: r.live(false, 5000); return;
    case Event::StatusKept: r.status(KeptOutcome, 30); return;
    case Event::StatusTrip: r.status(TripOutcome); return;
    case Event::StatusNewer: r.status(NewerOutcome, 50); return;
    case Event::StatusEmpty: r.status(EmptyOutcome, 0); return;
    case Event::StatusUnreadable: r.unreadable(); return;
    // StatusFails and NothingStored tell the rig which kind of failure it was, while FetchFails
    // passes none.
    case Event::StatusFails: r.failed(NoStatus, Failure::NoStatus); return;
    case Event::NothingStored: r.failed(NoSamples, Failure::NothingStored); return;
    case Event::RecordKept: r.received(KeptRecord); return;
    case Event::RecordNew: r.received(TripRecord); return;
    case Event::FetchFails: r.failed(NoAnswer); return;
    case Event::Cut: r.cut(TripRecord); return;
    case Event::Saved: r.saved(); return;
    case Event::SaveFailed: r.saveFailed(DiskFull); return;
    }
}

// What the ledger wants after the event and what it decided, as one short text: "F:<reason>"
// (the record), "S" (a status look) or "-"; then "+say:<words>", "+keep", "+rec" (a trip said
// lost kept after all), "+end" (the count ends), "+up"/"+down" (the gap note), "+retry".
std::string observed(const LedgerRig& r)
{
    std::string s;
    // The text opens with what the ledger wants next: "-", "S", or "F:" followed by the reason it
    // awaits.
    switch (r.ledger.want()) {
    case TripLedger::Want::Nothing: s = "-"; break;
    case TripLedger::Want::Status: s = "S"; break;
    case TripLedger::Want::Fetch: {
        // Indexed by int of the awaited value, so this array must follow the order of those
        // values; awaiting() is dereferenced only here, where the ledger wants a fetch.
        static const char* const names[] = {"Unknown", "TripEnded", "New", "Again"};
        s = std::string("F:") + names[int(*r.ledger.awaiting())];
        break;
    }
    }
    // One "+say:" part per loss, in the order the decision lists them, so two losses yield two
    // parts.
    for (const TripLoss& loss : r.d.say)
        s += "+say:" + loss.reason.german.toStdString();
    // The suffixes are appended in a fixed order, so an expected cell must list them in the same
    // order, e.g. "S+keep+up" and never "S+up+keep".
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
    // The unreadable note uses the same Up/Down values as the gap note but appends its own words,
    // so both notes can appear in one text.
    if (r.d.unreadable == Note::Up)
        s += "+unreadable";
    if (r.d.unreadable == Note::Down)
        s += "+readable";
    // Unlike the suffixes above, this is read from the ledger itself rather than from the last
    // decision, so a retry still pending shows even when the event decided nothing.
    if (r.ledger.retryPending())
        s += "+retry";
    return s;
}

// The exact text each loss reason produces, kept here so that cells can be built by joining
// strings, e.g. "-" + Superseded for a trip said lost with nothing wanted next.
const std::string Superseded = "+say:neue Fahrt vor dem Abholen";
const std::string NoAnswerSaid = "+say:keine Antwort vom Umrichter";
const std::string NoStatusSaid = "+say:kein lesbarer Status";
const std::string NoSamplesSaid = "+say:Umrichter meldet keine Daten";

// One state with its expected text per event; name serves only the trace.
struct Row {
    Scenario state;
    const char* name;
    // A row that lists fewer than sixteen cells leaves the rest as empty strings, which the test
    // rejects.
    std::string cells[EventCount];
};

// Columns: TripBegins, Standstill, SpanEnds, StatusKept, StatusTrip, StatusNewer, StatusEmpty,
// StatusUnreadable, StatusFails, NothingStored, RecordKept, RecordNew, FetchFails, Cut, Saved,
// SaveFailed.
const Row Rows[] = {
    {Scenario::Unknown, "Unknown",
     {"-", "F:Unknown", "S", "F:Unknown", "F:Unknown", "F:Unknown", "F:Unknown", "F:Unknown",
      "S+unreadable", "-", NotSent, NotSent, NotSent, NotSent, NothingAsked, NothingAsked}},
    {Scenario::Idle, "Idle",
     {"-", "-", "S", "-", "F:New", "F:New", "-", "-", NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {Scenario::TripRunning, "TripRunning",
     {"-", "F:TripEnded", "F:TripEnded+up", "-", "F:TripEnded", "F:TripEnded", "-", "-", NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {Scenario::AwaitTripEnded, "AwaitTripEnded",
     {"-" + Superseded, "F:TripEnded", "S", "F:TripEnded", "F:TripEnded", "F:TripEnded",
      "F:TripEnded", "F:TripEnded", "S+unreadable", "F:TripEnded+retry", NotSent, NotSent,
      NotSent, NotSent, NothingAsked, NothingAsked}},
    {Scenario::AwaitedLook, "AwaitedLook",
     {"S" + Superseded, "S", "S", "F:New" + Superseded + "+up", "F:TripEnded+up",
      "F:New" + Superseded + "+up", "-" + Superseded + "+up", "S", "S+unreadable", "S+retry",
      NotSent, NotSent, NotSent, NotSent, NothingAsked, NothingAsked}},
    {Scenario::SpanLook, "SpanLook",
     {"S", "S", "S", "F:Again", "F:New+up", "F:New+up", "-", "S", NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {Scenario::AwaitAgain, "AwaitAgain",
     {"-+up", "F:Again", "F:Again", "F:Again", "F:Again", "F:Again", "F:Again", "F:Again",
      "S+unreadable", "-", NotSent, NotSent, NotSent, NotSent, NothingAsked, NothingAsked}},
    {Scenario::AwaitNew, "AwaitNew",
     {"-" + Superseded, "F:New", "S", "F:New" + Superseded, "F:New", "F:New" + Superseded,
      "-" + Superseded, "F:New", "S+unreadable", "F:New+retry", NotSent, NotSent, NotSent, NotSent,
      NothingAsked, NothingAsked}},
    {Scenario::OnTheLineTripEnded, "OnTheLineTripEnded",
     {LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, Sent, Sent,
      "S+keep", "S+keep", "F:TripEnded+retry", "S", NothingAsked, NothingAsked}},
    {Scenario::OnTheLineAgain, "OnTheLineAgain",
     {LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, Sent, Sent,
      "S", "S+keep+up", "F:Again+retry", "S", NothingAsked, NothingAsked}},
    {Scenario::Keeping, "Keeping",
     {LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, LineHeld,
      LineHeld, LineHeld, LineHeld, LineHeld, LineHeld, "S+end", "S+say:" + DiskFull.reason.german.toStdString()}},
    {Scenario::AfterFetchLook, "AfterFetchLook",
     {"S", "S", "S", "F:New+up", "-", "F:New+up", "-", "S", NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
    {Scenario::CutLook, "CutLook",
     {"S" + Superseded, "S", "S", "F:New" + Superseded, "F:TripEnded", "F:New" + Superseded,
      "-" + Superseded, "S", NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked}},
    {Scenario::Retry, "Retry",
     {"-" + NoAnswerSaid, "F:TripEnded+retry", "S+retry", "F:New" + NoAnswerSaid,
      "F:TripEnded+retry", "F:New" + NoAnswerSaid, "-" + NoAnswerSaid, "F:TripEnded+retry",
      "S+unreadable", "-" + NoSamplesSaid, NotSent, NotSent, NotSent, NotSent, NothingAsked,
      NothingAsked}},
    {Scenario::StatusUnreadable, "StatusUnreadable",
     {"-" + NoStatusSaid + "+readable", "S", "S", "F:TripEnded+readable", "F:TripEnded+readable",
      "F:TripEnded+readable", "F:TripEnded+readable", "S", NothingAsked, NothingAsked, NotSent,
      NotSent, NotSent, NotSent, NothingAsked, NothingAsked}},
    {Scenario::Held, "Held",
     {"-", "-", "S", "F:New", "-", "F:New", "-", "-", NothingAsked, NothingAsked, NothingAsked,
      NothingAsked, NothingAsked, NothingAsked, NothingAsked, NothingAsked}},
};

// Walks every row against every event, i.e. sixteen states times sixteen events, skipping the
// cells marked "x:".
TEST(TripLedgerTable, EveryEventMeetsEveryState)
{
    for (const Row& row : Rows) {
        for (int e = 0; e < EventCount; ++e) {
            const std::string& expected = row.cells[e];
            SCOPED_TRACE(std::string(row.name) + " x " + EventNames[e]);
            // Catches a short row: a missing initializer leaves the cell empty instead of letting
            // it compare as an empty outcome.
            ASSERT_FALSE(expected.empty());
            // A prefix test: rfind starting at position 0 matches only at the start.
            if (expected.rfind("x:", 0) == 0)
                continue;   // cannot happen, for the reason given
            // A new rig for each cell, so no state or pending decision carries over from the
            // previous event.
            LedgerRig r;
            enter(r, row.state);
            // Confirms that enter() reached the state stateOf gives for this scenario before the
            // event is applied, so a failure here points at the setup and not at the event.
            ASSERT_EQ(int(r.ledger.state()), int(stateOf(row.state)));
            apply(r, Event(e));
            // Compares the whole text, so a missing, extra or reordered suffix fails the cell.
            EXPECT_EQ(observed(r), expected);
        }
    }
}

}  // namespace
