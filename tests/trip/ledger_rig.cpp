#include "ledger_rig.h"

namespace ledger_rig {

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

}  // namespace ledger_rig
