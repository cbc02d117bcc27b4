// The ledger and its fetch: the fetch that goes out, the record that comes in whole (kept, or
// the trip kept before), saved or not, the fetch that fails (tried once more, then said) or is
// cut, and the trip given up.
#include "trip/trip_ledger.h"

#include <algorithm>
#include <utility>

bool TripLedger::fetchSent(const Moment& now, Decision& d)
{
    // A span before the fetch ends where it takes the line: the fetch brings the last trip.
    const std::optional<qint64> unseen = sight_.ownFetchBegins(now.ms);
    if (unseen)
        addSpan(now, *unseen, d);
    stamp(now);
    if (!trip_ || trip_->stage != Stage::Fetch) {
        syncUnreadable(d);
        return false;
    }
    Trip& t = *trip_;
    if (unseen && t.reason == Reason::Unknown && !t.outcome) {
        // Unnamed after a span: whether a trip ended in it since recording began cannot be told.
        markOpenSpans();
        noteSpans(d);
    } else if (unseen && owed(t.reason)) {
        if (!t.outcome)
            reachBack(latest_, d);
        else if (latest_ && *latest_ == *t.outcome)
            stillNamedAfterSpan(*latest_, d);   // the status just read still names it
    }
    t.stage = Stage::OnTheLine;
    saidSinceFetch_ = 0;
    fetchOutcome_ = latest_;
    if (!t.outcome)
        t.outcome = fetchOutcome_;
    fetchSentAt_ = now;
    look_.reset();
    syncUnreadable(d);
    return true;
}

void TripLedger::fetchEnded(const Moment& now)
{
    stamp(now);
    fetchEndedMs_ = now.ms;
}

TripLedger::Decision TripLedger::recordReceived(const QByteArray& record)
{
    Decision d;
    if (!trip_ || trip_->stage != Stage::OnTheLine)
        return d;
    // The record tells the converter's last trip as of the fetch's end.
    sight_.ownFetchEnds(fetchEndedMs_);
    trip_->firstFailure.reset();
    // A record asked for again after it was cut: another record is a newer trip's.
    if (trip_->cutLength > 0) {
        // Its samples as far as they had come (the header may have come damaged).
        const bool same = record.size() == trip_->cutLength && record.mid(2).startsWith(trip_->cutBegun.mid(2));
        if (!same)
            newerOnTheLine(d);
        trip_->cutBegun.clear();
        trip_->cutLength = 0;
    }
    // A trip said lost, fetched again: a record other than the one it could not save is a newer
    // trip's.
    if (trip_->word && trip_->record && *trip_->record != record)
        newerOnTheLine(d);
    Trip& t = *trip_;
    if (fetchOutcome_)
        known_ = fetchOutcome_;
    look_ = lookFor(Look::AfterFetch);
    // A trip seen ending is new whatever its bytes. Any other is the one kept when its record is
    // and, where a span since could have hidden a trip, its outcome is too (the outcome alone
    // changed: the converter's word on the same trip).
    const bool again = t.reason != Reason::TripEnded && kept_ && kept_->record == record
                       && (kept_->outcome == fetchOutcome_ || spansSinceKept_ == 0);
    if (again) {
        spansHarmless();
        end(t, End::NoTrip);
        trip_.reset();
        syncUnreadable(d);
        return d;
    }
    t.stage = Stage::Keeping;
    toKeep_ = record;
    toKeepSeenWhole_ = t.reason == Reason::TripEnded && sawBegin_ && !spanSinceBegin_;
    // A trip found after a span: the span hid it, and maybe more.
    if (t.reason != Reason::TripEnded)
        markOpenSpans();
    noteSpans(d);
    d.keep = true;
    syncUnreadable(d);
    return d;
}

TripLedger::Decision TripLedger::saved()
{
    Decision d;
    if (!trip_ || trip_->stage != Stage::Keeping || !toKeep_)
        return d;
    // The count ends with a trip kept, but for the trips said while this one's record came in:
    // those words stand until the next.
    if (trip_->word) {
        d.recovered = trip_->word;
    } else {
        d.countEnds = true;
        d.wordsStanding = saidSinceFetch_;
    }
    keepingEnds(d);
    return d;
}

void TripLedger::keepingEnds(Decision& d)
{
    keptNow(Kept{*toKeep_, fetchOutcome_}, toKeepSeenWhole_, d);
    end(*trip_, End::Kept);
    trip_.reset();
    toKeep_.reset();
    syncUnreadable(d);
}

TripLedger::Decision TripLedger::keptWithoutFile()
{
    Decision d;
    if (!trip_ || trip_->stage != Stage::Keeping || !toKeep_)
        return d;
    // Not saved by the recording's mode: no trip lost, and none kept for the count.
    d.recovered = trip_->word;
    keepingEnds(d);
    return d;
}

TripLedger::Decision TripLedger::saveFailed(const TripLoss& why)
{
    Decision d;
    if (!trip_ || trip_->stage != Stage::Keeping || !toKeep_)
        return d;
    // The converter still holds it: a later fetch keeps it, and it is said only once.
    Trip& t = *trip_;
    say(t, why, d);
    t.stage = Stage::Held;
    t.record = *toKeep_;
    if (!t.outcome)
        t.outcome = fetchOutcome_;
    t.heldSinceMs = fetchEndedMs_;
    toKeep_.reset();
    syncUnreadable(d);
    return d;
}

TripLedger::Decision TripLedger::fetchFailed(const TripLoss& why, Failure failure)
{
    Decision d;
    if (!trip_ || (trip_->stage != Stage::Fetch && trip_->stage != Stage::OnTheLine
                   && trip_->stage != Stage::Unreadable))
        return d;
    Trip& t = *trip_;
    const bool sent = t.stage == Stage::OnTheLine;
    t.stage = Stage::Fetch;
    if (failure == Failure::NoStatus) {
        // No word while the converter may still hold it: it waits for a readable status.
        t.stage = Stage::Unreadable;
        t.unreadable = why;
        syncUnreadable(d);
        return d;
    }
    if (failure == Failure::NothingStored && !owed(t.reason)) {
        // The converter holds no trip: none ended unseen.
        if (latest_)
            known_ = latest_;
        spansHarmless();
        end(t, End::NoTrip);
        trip_.reset();
        syncUnreadable(d);
        return d;
    }
    if (!t.firstFailure) {   // once more, when the line can carry it
        t.firstFailure = why;
        if (failure == Failure::NothingStored && !t.outcome)
            t.outcome = latest_;
        syncUnreadable(d);
        return d;
    }
    // The lost trip's outcome, where a status named it: read with the fetch, or the status that
    // said no samples.
    const std::optional<QByteArray> outcome = sent ? fetchOutcome_
                                              : failure == Failure::NothingStored ? latest_
                                                                                  : std::nullopt;
    if (!t.outcome)
        t.outcome = outcome;
    if (t.outcome)
        known_ = t.outcome;
    if (!owed(t.reason)) {
        // Whether the spans hid a trip cannot be told.
        markOpenSpans();
        noteSpans(d);
        end(t, End::NoTrip);
        trip_.reset();
        syncUnreadable(d);
        return d;
    }
    say(t, why, d);
    t.stage = Stage::Held;
    t.firstFailure.reset();
    t.heldSinceMs = std::max(fetchSentAt_.ms, fetchEndedMs_);
    syncUnreadable(d);
    return d;
}

TripLedger::Decision TripLedger::recordCut(const QByteArray& begun, int expectedLength)
{
    Decision d;
    if (!trip_ || trip_->stage != Stage::OnTheLine)
        return d;
    trip_->stage = Stage::Fetch;
    trip_->cutBegun = begun;
    trip_->cutLength = expectedLength;
    cut_ = std::exchange(trip_, std::nullopt);
    look_ = lookFor(Look::Cut);
    syncUnreadable(d);
    return d;
}

TripLedger::Decision TripLedger::givenUp()
{
    Decision d;
    if (trip_) {
        end(*trip_, End::GivenUp);
        trip_.reset();
    }
    if (latest_)
        known_ = latest_;
    syncUnreadable(d);
    return d;
}

void TripLedger::newerOnTheLine(Decision& d)
{
    Trip before = *trip_;
    markOpenSpans();
    gone(before, d);
    Trip& t = *trip_;
    t = Trip{};
    t.id = nextId_++;
    t.reason = Reason::NewOutcome;
    t.stage = Stage::OnTheLine;
    t.outcome = fetchOutcome_;
    markOpenSpans();
}
