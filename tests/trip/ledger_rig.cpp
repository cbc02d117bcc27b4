/*
 * Maps each Scenario to the ledger state its table expects, and drives a fresh LedgerRig into that
 * scenario by replaying events. enter first plays the kept trip being fetched and saved, then
 * looks at its status again. From there the span scenarios branch off at once. The others first
 * see a trip run and end, then go through its status, fetch and outcome until the scenario's
 * point. Each rig call moves the rig's own clock forward, so the order of calls also fixes the
 * times the ledger sees.
 */
#include "ledger_rig.h"

namespace ledger_rig {

TripLedger::State stateOf(Scenario s)
{
    using S = TripLedger::State;
    switch (s) {
    case Scenario::Unknown: return S::Unknown;
    case Scenario::Idle: return S::Idle;
    case Scenario::TripRunning: return S::TripRunning;
    case Scenario::AwaitTripEnded: return S::AwaitTripEnded;
    case Scenario::AwaitedLook: return S::AwaitedLook;
    case Scenario::SpanLook: return S::SpanLook;
    case Scenario::AwaitAgain: return S::AwaitAgain;
    case Scenario::AwaitNew: return S::AwaitNew;
    // Both on-the-line scenarios give the same state; they differ only in the path that put the
    // fetch on the line.
    case Scenario::OnTheLineTripEnded:
    case Scenario::OnTheLineAgain: return S::OnTheLine;
    case Scenario::Keeping: return S::Keeping;
    case Scenario::AfterFetchLook: return S::AfterFetchLook;
    case Scenario::CutLook: return S::CutLook;
    case Scenario::Retry: return S::Retry;
    case Scenario::StatusUnreadable: return S::StatusUnreadable;
    case Scenario::Held: return S::Held;
    }
    // Reached only for a value outside the listed cases.
    return S::Idle;
}

void enter(LedgerRig& r, Scenario s)
{
    // Unknown is one live sighting with nothing fetched, so the last trip stays unasked for.
    if (s == Scenario::Unknown) {
        r.live(false);
        return;
    }
    // The converter's last trip at program start, kept; then its look after the fetch.
    r.live(false);
    r.status(KeptOutcome, 30);
    r.sent();
    r.received(KeptRecord);
    r.saved();
    r.live(false);
    r.status(KeptOutcome, 30);
    switch (s) {
    case Scenario::Unknown:
    case Scenario::Idle: return;
    case Scenario::TripRunning: r.live(true); return;
    // A 5000 ms step since the last sighting makes the span that these scenarios start from.
    case Scenario::SpanLook: r.live(false, 5000); return;
    case Scenario::AwaitAgain:
        r.live(false, 5000);
        r.status(KeptOutcome, 30);
        return;
    case Scenario::AwaitNew:
        r.live(false, 5000);
        r.status(TripOutcome);
        return;
    case Scenario::OnTheLineAgain:
        r.live(false, 5000);
        r.status(KeptOutcome, 30);
        r.sent();
        return;
    // Every other scenario goes on from a trip seen running and then ending.
    default: break;
    }
    // A trip seen running and ending.
    r.live(true);
    r.live(false);
    if (s == Scenario::AwaitTripEnded)
        return;
    if (s == Scenario::AwaitedLook) {
        r.status(TripOutcome);
        r.live(false, 5000);
        return;
    }
    if (s == Scenario::StatusUnreadable) {
        r.unreadable();
        r.failed(NoStatus, Failure::NoStatus);
        return;
    }
    if (s == Scenario::Retry || s == Scenario::Held) {
        r.status(TripOutcome);
        r.sent();
        r.failed(NoAnswer);
        // Retry stops after one failed fetch; Held goes through a second failure.
        if (s == Scenario::Retry)
            return;
        r.live(false);   // the span of the failed fetch: the status still names the trip
        r.status(TripOutcome);
        r.sent();
        r.failed(NoAnswer);
        r.live(false);
        r.status(TripOutcome);
        return;
    }
    r.status(TripOutcome);
    r.sent();
    if (s == Scenario::OnTheLineTripEnded)
        return;
    if (s == Scenario::CutLook) {
        r.cut(TripRecord);
        return;
    }
    // received moves the clock 6000 ms forward before the record arrives.
    r.received(TripRecord);
    if (s == Scenario::Keeping)
        return;
    r.saved();
    // AfterFetchLook
}

}  // namespace ledger_rig
