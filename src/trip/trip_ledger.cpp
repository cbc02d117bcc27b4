#include "trip/trip_ledger.h"

#include <algorithm>
#include <utility>

// ---- what it asks of the link -----------------------------------------------------------------

TripLedger::Want TripLedger::want() const
{
    // A look comes first: it may change what is fetched.
    if (look_ && look_->active)
        return Want::Status;
    if (running_ && lastMs_ - lastStatusMs_ >= StatusDuringTripMs)
        return Want::Status;
    if (!trip_)
        return Want::Nothing;
    switch (trip_->stage) {
    case Stage::Fetch: return Want::Fetch;
    case Stage::Unreadable: return Want::Status;
    case Stage::OnTheLine:
    case Stage::Keeping:
    case Stage::Held: break;
    }
    return Want::Nothing;
}

TripLedger::State TripLedger::state() const
{
    // Its record being saved comes first: the look after its fetch waits for that.
    if (trip_ && trip_->stage == Stage::Keeping)
        return State::Keeping;
    if (look_) {
        switch (look_->kind) {
        case Look::AfterFetch: return State::AfterFetchLook;
        case Look::Span: return State::SpanLook;
        case Look::Cut: return State::CutLook;
        case Look::Awaited: return State::AwaitedLook;
        }
    }
    if (trip_) {
        switch (trip_->stage) {
        case Stage::Fetch:
            if (trip_->firstFailure)
                return State::Retry;
            switch (trip_->reason) {
            case Reason::Unknown: return State::Unknown;
            case Reason::TripEnded: return State::AwaitTripEnded;
            case Reason::NewOutcome: return State::AwaitNew;
            case Reason::Again: return State::AwaitAgain;
            }
            break;
        case Stage::Unreadable: return State::StatusUnreadable;
        case Stage::OnTheLine: return State::OnTheLine;
        case Stage::Keeping: return State::Keeping;
        case Stage::Held: return State::Held;
        }
    }
    return running_ ? State::TripRunning : State::Idle;
}

bool TripLedger::fetchOnTheLine() const { return trip_ && trip_->stage == Stage::OnTheLine; }

bool TripLedger::owesTrip() const
{
    return trip_ && (trip_->stage == Stage::Fetch || trip_->stage == Stage::Unreadable)
           && owed(trip_->reason);
}

bool TripLedger::retryPending() const
{
    return trip_ && trip_->stage == Stage::Fetch && trip_->firstFailure.has_value();
}

std::optional<TripLedger::Reason> TripLedger::awaiting() const
{
    if (!trip_ || trip_->stage == Stage::Held || trip_->stage == Stage::Keeping)
        return std::nullopt;
    return trip_->reason;
}

std::vector<TripLedger::Span> TripLedger::spans() const
{
    std::vector<Span> out;
    for (const Blind& b : spans_)
        out.push_back(Span{b.from, b.to, b.mustNote});
    return out;
}

// ---- the live state ---------------------------------------------------------------------------

TripLedger::Decision TripLedger::liveState(const Moment& now, bool running)
{
    Decision d;
    stamp(now);
    const bool afterLiveSight = sight_.lastSightLive();
    const std::optional<qint64> unseen = sight_.seen(now.ms);
    if (unseen)
        spanEnded(now, *unseen, d);
    // A look resting from an unreadable status asks again.
    if (look_ && !look_->active && now.ms - look_->restingSinceMs >= LookGiveUpMs)
        look_->active = true;
    if (running && !running_) {
        tripBegan(d);
        // Seen beginning only where the live state was seen standing still just before: not at
        // the first sight since recording began, nor after a span or the recording's own fetch.
        sawBegin_ = sighted_ && afterLiveSight && !unseen;
    } else if (!running && running_)
        tripEnded(unseen.has_value(), d);
    running_ = running;
    sighted_ = true;
    if (running) {
        lastRunningWall_ = now.wall;
        lastRunningMs_ = now.ms;
    }
    syncUnreadable(d);
    return d;
}

void TripLedger::stamp(const Moment& now)
{
    lastWall_ = now.wall;
    lastMs_ = now.ms;
    if (trip_ && !trip_->since.isValid()) {
        trip_->since = now.wall;
        trip_->sinceMs = now.ms;
    }
}

void TripLedger::addSpan(const Moment& now, qint64 unseenMs, Decision& d)
{
    // A span begun after the gap note went up makes it out of date: it goes, and the span's own
    // note follows where it hid a trip. (One still going on when the note went up was what the
    // note is about; one begun at that very sighting, before the note could be seen, joins it.)
    if (noteUp_ && now.ms - unseenMs > noteUpAtMs_) {
        noteUp_ = false;
        d.note = Decision::Note::Down;
    }
    // Found while it went on to have hidden a trip: noted at once.
    spans_.push_back(Blind{now.wall.addMSecs(-unseenMs), now.wall, now.ms - unseenMs,
                           std::exchange(blindHid_, false), now.ms});
    spanSinceBegin_ = true;
    ++spansEnded_;
    ++spansSinceKept_;
    if (trip_) {
        trip_->spanSince = true;
        // Unseen long enough after the held trip was fetched to hide a newer one.
        if (trip_->stage == Stage::Held && trip_->heldSinceMs
            && now.ms - std::max(now.ms - unseenMs, *trip_->heldSinceMs) >= RecordingSight::BlindMs)
            trip_->unseenSinceHeld = true;
    }
    noteSpans(d);
}

void TripLedger::spanEnded(const Moment& now, qint64 unseenMs, Decision& d)
{
    addSpan(now, unseenMs, d);
    // A look still to be answered answers for this span as well; the one after its own fetch
    // becomes a span's, the fetch's time part of it (an unchanged outcome is fetched again).
    if (look_) {
        if (look_->kind == Look::AfterFetch) {
            look_->kind = Look::Span;
            if (fetchSentAt_.wall.isValid() && !spans_.empty() && fetchSentAt_.wall < spans_.back().from) {
                spans_.back().from = fetchSentAt_.wall;
                spans_.back().fromMs = fetchSentAt_.ms;
            }
        }
        look_->active = true;
        look_->unreadableSinceMs.reset();
        return;
    }
    if (trip_ && (trip_->stage == Stage::Fetch || trip_->stage == Stage::Unreadable)) {
        // A fetch still to go out brings the converter's last trip, whatever the span hid; but a
        // trip it owes may have been replaced meanwhile, and a trip may have ended since
        // recording began: the status is looked at first.
        if (owed(trip_->reason) || trip_->reason == Reason::Unknown)
            look_ = lookFor(Look::Awaited);
        return;
    }
    look_ = lookFor(Look::Span);
}

void TripLedger::tripBegan(Decision& d)
{
    // The converter keeps one trip: the one waited for is gone once this one ends, and its
    // fetch cannot go out before.
    beforeSaid_ = false;
    if (pending()) {
        beforeSaid_ = !trip_->outcome && owed(trip_->reason);
        gone(*trip_, d);
        trip_.reset();
    }
    if (cut_) {
        gone(*cut_, d);
        cut_.reset();
    }
    // What else a span hid is answered by a status read during this trip (the status still
    // names the trip before it).
    if (look_ && (look_->kind == Look::Cut || look_->kind == Look::Awaited))
        look_->kind = Look::Span;
    runningOutcome_.reset();
    sawBegin_ = true;
    spanSinceBegin_ = false;
    toldMs_ = lastMs_;
    toldWall_ = lastWall_;
    toldFailed_ = false;
}

void TripLedger::turnoverUntold()
{
    // A trip that ended after the last status read whole, and the next that began between two
    // sightings and ended now, unseen: only a status read during the next could have told them
    // apart, and those failed.
    if (!toldFailed_ || lastMs_ - toldMs_ <= RecordingSight::BlindMs)
        return;
    spans_.push_back(Blind{toldWall_, lastWall_, toldMs_, true, lastMs_});
    spanSinceBegin_ = true;   // the trip seen ending may not have been seen beginning
}

void TripLedger::tripEnded(bool endUnseen, Decision& d)
{
    // A look still unanswered cannot be answered now: the status names the trip just ended.
    if (look_)
        giveUpLook(Moment{0, lastWall_}, d);
    turnoverUntold();
    // Named by the status before the live state showed its end: the same trip, learned twice,
    // unless the status after it names another (then a newer trip replaced it).
    const bool namedBefore = pending() && trip_->namedRunning;
    Trip& t = namedBefore ? *trip_ : learn(Reason::TripEnded, std::nullopt, d);
    t.namedRunning = false;
    if (lastRunningWall_.isValid()) {
        t.since = lastRunningWall_;
        t.sinceMs = lastRunningMs_;
    }
    // It ended unseen inside the span: the span hid its end, and maybe more trips.
    if (endUnseen && !spans_.empty())
        spans_.back().mustNote = true;
    noteSpans(d);
}

TripLedger::TripLedger()
{
    Decision none;
    learn(Reason::Unknown, std::nullopt, none);
}

TripLedger::Trip& TripLedger::learn(Reason reason, const std::optional<QByteArray>& outcome, Decision& d)
{
    // The trip waited for, named again: the same trip, one entry (and one word).
    if (reason == Reason::NewOutcome && outcome && trip_ && owed(trip_->reason) && trip_->outcome == outcome)
        return *trip_;
    if (trip_)
        gone(*trip_, d);
    trip_ = Trip{};
    trip_->id = nextId_++;
    trip_->reason = reason;
    trip_->outcome = outcome;
    trip_->since = lastWall_;
    trip_->sinceMs = lastMs_;
    return *trip_;
}

TripLedger::Decision TripLedger::stop(const Moment& now)
{
    Decision d;
    stamp(now);
    if (const std::optional<qint64> unseen = sight_.seen(now.ms))
        addSpan(now, *unseen, d);
    for (std::optional<Trip>* t : {&trip_, &cut_}) {
        if (!*t || (*t)->stage == Stage::Held || (*t)->stage == Stage::Keeping)
            continue;
        if ((*t)->word) {
            // Said lost, its fetch again not yet in: it stays said, the converter's last trip
            // once recording is on again; a record still coming is not the recording's.
            (*t)->stage = Stage::Held;
            if (t == &cut_ && (!trip_ || trip_->stage != Stage::Held))
                trip_ = std::exchange(cut_, std::nullopt);
            continue;
        }
        if (owed((*t)->reason)) {
            // A trip owed that will not be fetched now: the note reaches back to its end.
            spans_.push_back(Blind{(*t)->since.isValid() ? (*t)->since : now.wall, now.wall, (*t)->sinceMs, true});
            end(**t, End::Covered);
        } else {
            end(**t, End::NoTrip);
        }
        t->reset();
    }
    markOpenSpans();
    noteSpans(d);
    look_.reset();
    syncUnreadable(d);
    return d;
}

void TripLedger::restart(const Moment& now)
{
    // What was waited for while recording was off is not recorded; a trip said lost that the
    // converter may still hold is its last trip, asked for again (kept, its word goes; lost
    // again, it is not said twice).
    std::optional<Trip> held;
    if (trip_ && trip_->stage == Stage::Held) {
        held = trip_;
        held->stage = Stage::Fetch;
        held->firstFailure.reset();
    } else if (trip_) {
        end(*trip_, End::NoTrip);
    }
    if (cut_)
        end(*cut_, End::NoTrip);
    TripLedger fresh;
    fresh.kept_.swap(kept_);
    fresh.ended_.swap(ended_);
    fresh.known_ = known_;
    fresh.trip_->id = nextId_;
    fresh.nextId_ = nextId_ + 1;
    if (held)
        fresh.trip_ = held;
    fresh.sight_.seen(now.ms);
    fresh.stamp(now);
    // The gap note still shown stays until a newer span takes it down.
    fresh.noteUp_ = noteUp_;
    fresh.noteUpAtMs_ = noteUpAtMs_;
    fresh.notedSinceKept_ = notedSinceKept_;   // it goes with a trip seen whole kept after another
    fresh.gap_ = gap_;
    *this = std::move(fresh);
}
