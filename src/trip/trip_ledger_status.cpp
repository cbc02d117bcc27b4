// The ledger and the converter's word: a status read answers a look, names the trip waited for,
// tells that it was replaced, or names a trip the recording has not accounted for.
#include "trip/trip_ledger.h"

#include <utility>

TripLedger::Decision TripLedger::statusRead(const Moment& now, const QByteArray& outcome, int samples)
{
    Decision d;
    stamp(now);
    lastStatusMs_ = now.ms;
    latest_ = outcome;
    failingSinceMs_.reset();
    if (trip_ && trip_->stage == Stage::Unreadable)
        trip_->stage = Stage::Fetch;   // a status again: the fetch goes out
    if (running_) {
        // The trip said as this one began, unnamed: the first status during this one names it.
        if (!runningOutcome_ && beforeSaid_ && !look_)
            runningOutcome_ = known_ = outcome;
        // The outcome before this trip: as read during it, or, seen beginning with nothing
        // waited for since, the trip last accounted for.
        const std::optional<QByteArray> before =
            runningOutcome_ ? runningOutcome_
                            : (sawBegin_ && !spanSinceBegin_ && !trip_ && !cut_ && samples > 0) ? known_
                                                                                                 : std::nullopt;
        if (look_)
            resolveDuringTrip(now, outcome, d);
        else if (before && outcome != *before)
            unseenTurnover(outcome, d);
        runningOutcome_ = outcome;
        toldMs_ = now.ms;
        toldWall_ = now.wall;
        toldFailed_ = false;
    } else if (look_) {
        resolveLook(now, outcome, samples, d);
    } else if (trip_ && trip_->stage == Stage::Held) {
        resolveHeld(outcome, samples, d);
    } else if (pending()) {
        statusForTrip(now, outcome, samples, d);
    } else if (!trip_) {
        // The converter names a trip the recording has not accounted for: while the live state
        // goes unseen, or with spans not yet accounted for, they hid it.
        if (samples > 0 && (!known_ || outcome != *known_)) {
            const bool hidden = sight_.blind(now.ms) || !spans_.empty();
            if (hidden)
                markOpenSpans();
            learn(Reason::NewOutcome, outcome, d);
            if (hidden)
                noteSpans(d);
        } else if (samples <= 0) {
            known_ = outcome;
        }
    }
    syncUnreadable(d);
    return d;
}

TripLedger::Decision TripLedger::statusUnreadable(const Moment& now)
{
    Decision d;
    stamp(now);
    lastStatusMs_ = now.ms;
    latest_.reset();
    if (running_)
        toldFailed_ = true;
    if (waitsForStatus() && !failingSinceMs_)
        failingSinceMs_ = now.ms;
    if (look_ && look_->active) {
        if (!look_->unreadableSinceMs)
            look_->unreadableSinceMs = now.ms;
        else if (now.ms - *look_->unreadableSinceMs >= LookGiveUpMs) {
            look_->active = false;
            look_->restingSinceMs = now.ms;
        }
    }
    syncUnreadable(d);
    return d;
}

void TripLedger::statusForTrip(const Moment& now, const QByteArray& outcome, int samples, Decision& d)
{
    Trip& t = *trip_;
    if (t.reason == Reason::Unknown) {
        startTripNamed(now, outcome, samples, d);
        return;
    }
    if (!owed(t.reason))
        return;   // its fetch brings the converter's last trip, whatever it is
    if (t.outcome) {
        // The status no longer names the trip waited for: a newer one replaced it.
        if (outcome != *t.outcome)
            replaced(outcome, samples, d);
        return;
    }
    // Not yet named: the status may still name the trip before it, just at its end.
    if (known_ && outcome == *known_)
        return;
    // A span since its end may have hidden a newer trip: which one the status names cannot be
    // told.
    if (t.spanSince || sight_.blind(now.ms)) {
        reachBack(outcome, d);
        return;
    }
    t.outcome = outcome;
}

void TripLedger::resolveLook(const Moment& now, const QByteArray& outcome, int samples, Decision& d)
{
    const Look kind = look_->kind;
    look_.reset();
    switch (kind) {
    case Look::AfterFetch:
        // A trip ended while the fetch was on the line: the fetch was a span of its own.
        if (fetchOutcome_ && outcome != *fetchOutcome_) {
            if (samples <= 0) {   // nothing stored
                known_ = outcome;
                return;
            }
            spans_.push_back(Blind{fetchSentAt_.wall, now.wall, fetchSentAt_.ms, true});
            learn(Reason::NewOutcome, outcome, d);
            noteSpans(d);
        }
        return;
    case Look::Span:
        if (trip_ && trip_->stage == Stage::Held) {
            resolveHeld(outcome, samples, d);
            return;
        }
        if (samples <= 0) {   // nothing stored: no trip ended unseen
            known_ = outcome;
            spansHarmless();
            return;
        }
        if (known_ && outcome == *known_) {
            // Unchanged: a trip may have left it so. Fetched to compare with the one kept.
            learn(Reason::Again, outcome, d);
            return;
        }
        markOpenSpans();
        learn(Reason::NewOutcome, outcome, d);
        noteSpans(d);
        return;
    case Look::Cut: resolveCut(outcome, samples, d); return;
    case Look::Awaited: resolveAwaited(outcome, samples, d); return;
    }
}

void TripLedger::startTripNamed(const Moment& now, const QByteArray& outcome, int samples, Decision& d)
{
    Trip& t = *trip_;
    if (t.outcome) {
        // Another trip than the one the status named since recording began: it ended while
        // recording was on, and is owed.
        if (outcome != *t.outcome && samples > 0) {
            const bool hidden = sight_.blind(now.ms) || !spans_.empty();
            end(t, End::NoTrip);
            trip_.reset();
            if (hidden)
                markOpenSpans();
            learn(Reason::NewOutcome, outcome, d);
            noteSpans(d);
        }
        return;
    }
    // Named for the first time. Seen all along since recording began, it is the converter's
    // last trip from before; after a span it may have ended since: the span is noted, unless
    // the converter holds no trip at all.
    if (samples <= 0) {
        spansHarmless();
    } else if (t.spanSince || !spans_.empty() || sight_.blind(now.ms)) {
        markOpenSpans();
        noteSpans(d);
    }
    t.outcome = outcome;
    t.spanSince = false;
}

void TripLedger::resolveAwaited(const QByteArray& outcome, int samples, Decision& d)
{
    if (!pending())
        return;
    if (trip_->reason == Reason::Unknown) {
        startTripNamed(Moment{lastMs_, lastWall_}, outcome, samples, d);
        return;
    }
    if (!trip_->outcome) {
        if (!known_ || outcome != *known_)
            reachBack(outcome, d);
        return;
    }
    if (outcome == *trip_->outcome) {
        stillNamedAfterSpan(outcome, d);
        return;
    }
    replaced(outcome, samples, d);
}

void TripLedger::stillNamedAfterSpan(const QByteArray& outcome, Decision& d)
{
    // Its fetch goes on. Unseen only while its own fetch failed on the line, a trip that left
    // the outcome as it was could not be seen, as inside any fetch of its own. Otherwise such a
    // trip may have replaced it meanwhile, which no status tells: the gap reaches back to its
    // end.
    if (trip_->firstFailure && onlyTheFailedFetch()) {
        spansHarmless();
        return;
    }
    reachBack(outcome, d);
}

void TripLedger::resolveCut(const QByteArray& outcome, int samples, Decision& d)
{
    if (!cut_)
        return;
    Trip cut = *std::exchange(cut_, std::nullopt);
    const bool same = !cut.outcome || outcome == *cut.outcome;
    if (same && samples > 0) {
        // The trip is still there, as far as the status tells: asked for again, for what it was
        // asked for; the record that comes is compared with what had come (and, for the
        // converter's last trip, with the one kept: that tells the spans). A trip owed may have
        // been replaced in the span by one that left the outcome as it was: the gap reaches
        // back to its end.
        trip_ = cut;
        if (owed(cut.reason) && !spans_.empty())
            reachBack(outcome, d);
        return;
    }
    // A newer trip took its place: the spans hid it.
    replacedBy(cut, outcome, samples, d);
}

void TripLedger::resolveHeld(const QByteArray& outcome, int samples, Decision& d)
{
    Trip& held = *trip_;
    if (!held.outcome || outcome == *held.outcome) {
        // Still the converter's: the live state unseen long enough after its fetch brings it
        // again (the line can carry it); the span of its own failed fetch does not.
        spansHarmless();
        if (held.unseenSinceHeld && samples > 0) {
            held.stage = Stage::Fetch;
            held.firstFailure.reset();
            held.unseenSinceHeld = false;
            // A newer trip that left the outcome as it was may have replaced it meanwhile: its
            // record, where known, tells them apart once it comes; without it, or should the
            // fetch not bring it, only the gap tells. The gap reaches back to its end.
            reachBack(outcome, d);
        }
        return;
    }
    // A newer trip replaced it.
    replaced(outcome, samples, d);
}

void TripLedger::replaced(const QByteArray& outcome, int samples, Decision& d)
{
    replacedBy(*std::exchange(trip_, std::nullopt), outcome, samples, d);
}

void TripLedger::replacedBy(Trip before, const QByteArray& outcome, int samples, Decision& d)
{
    markOpenSpans();
    gone(before, d);
    if (samples > 0)
        learn(Reason::NewOutcome, outcome, d);
    else
        known_ = outcome;
    noteSpans(d);
}

void TripLedger::resolveDuringTrip(const Moment& now, const QByteArray& outcome, Decision& d)
{
    // While a trip runs, the status still names the trip before it.
    if (!look_)
        return;
    const Look kind = look_->kind;
    look_.reset();
    const std::optional<QByteArray>& before = kind == Look::AfterFetch ? fetchOutcome_ : known_;
    if (before && outcome == *before) {
        // Unchanged: a trip just like the one before may still have ended in the spans, and no
        // fetch can compare now (the trip running takes its place): they are noted.
        if (kind != Look::AfterFetch) {
            markOpenSpans();
            noteSpans(d);
        }
        return;
    }
    // A trip ended unseen (or no outcome to tell it by), and the one running takes its place:
    // the spans are noted; the trips they hid are covered by the note.
    if (kind == Look::AfterFetch)
        spans_.push_back(Blind{fetchSentAt_.wall, now.wall, fetchSentAt_.ms, true});
    known_ = outcome;
    markOpenSpans();
    noteSpans(d);
}

void TripLedger::unseenTurnover(const QByteArray& outcome, Decision& d)
{
    // The trip seen running has ended: either the live state has not shown its end yet, or a
    // newer one runs, unseen beginning. Which, the status after the standstill tells: the same
    // outcome is this trip, learned twice; another is a newer trip that replaced it.
    Trip& ended = learn(Reason::TripEnded, outcome, d);
    ended.since = lastRunningWall_;
    ended.sinceMs = lastRunningMs_;
    ended.namedRunning = true;
    spanSinceBegin_ = true;   // the trip running now may not have been seen beginning
}

void TripLedger::giveUpLook(const Moment& now, Decision& d)
{
    const Look kind = look_->kind;
    look_.reset();
    if (kind == Look::AfterFetch) {
        if (fetchSentAt_.wall.isValid())
            spans_.push_back(Blind{fetchSentAt_.wall, now.wall, fetchSentAt_.ms, true});
    }
    markOpenSpans();
    noteSpans(d);
}
