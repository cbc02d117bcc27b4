#include "trip/trip_ledger.h"

#include <algorithm>

TripLedger::Want TripLedger::want() const
{
    // A look comes first: it may change what is fetched.
    if (look_ && look_->active)
        return Want::Status;
    if (wait_ && !wait_->sent)
        return Want::Fetch;
    return Want::Nothing;
}

bool TripLedger::owesTrip() const { return wait_ && owed(wait_->reason); }

void TripLedger::await(Reason reason, const std::optional<QByteArray>& outcome)
{
    wait_ = Wait{reason, false, outcome, lastWall_};
    firstFailure_.reset();
    fetchOutcome_.reset();
    look_.reset();
}

// ---- the live state ---------------------------------------------------------------------------

TripLedger::Decision TripLedger::liveState(const Moment& now, bool running)
{
    Decision d;
    lastWall_ = now.wall;
    const std::optional<qint64> unseen = sight_.seen(now.ms);
    if (unseen)
        spanEnded(now, *unseen);
    if (running && !tripRunning_) {
        tripBegan(d);
    } else if (!running && tripRunning_) {
        tripEnded();
        // It ended unseen inside the span: the span hid its end, and maybe more trips.
        if (unseen)
            spans_.back().hidTrip = true;
    }
    tripRunning_ = running;
    if (running)
        lastRunningWall_ = now.wall;
    return d;
}

void TripLedger::spanEnded(const Moment& now, qint64 unseenMs)
{
    spans_.push_back(Span{now.wall.addMSecs(-unseenMs), now.wall, false});
    spanSinceBegin_ = true;
    ++spansEnded_;
    if (look_ && look_->kind == Look::Cut) {
        look_->active = true;
        look_->unreadableSinceMs.reset();
        return;
    }
    // A fetch still to go out brings the converter's last trip, whatever the span hid; but a
    // trip it owes may have been replaced meanwhile: the status is looked at first.
    if (wait_) {
        if (owed(wait_->reason))
            look_ = lookFor(Look::Awaited);
        return;
    }
    look_ = lookFor(Look::Span);
}

void TripLedger::tripBegan(Decision& d)
{
    // The converter keeps one trip: the one the recording waited for is gone once this one ends,
    // and its fetch cannot go out before.
    if (wait_ && !wait_->sent) {
        gone(wait_->reason, wait_->outcome, firstFailure_, d);
        wait_.reset();
        firstFailure_.reset();
    }
    if (cut_) {
        if (!cutTripAccounted())
            gone(cut_->reason, cut_->outcome, cut_->firstFailure, d);
        else if (cut_->outcome)
            known_ = cut_->outcome;
        cut_.reset();
    }
    // What else a span hid is answered by a status read during this trip.
    if (look_ && (look_->kind == Look::Cut || look_->kind == Look::Awaited))
        look_->kind = Look::Span;
    held_.reset();
    sawBegin_ = true;
    spanSinceBegin_ = false;
}

void TripLedger::tripEnded()
{
    // A look still unanswered cannot be answered now: the status names the trip just ended.
    look_.reset();
    saidUnnamed_ = false;
    await(Reason::TripEnded);
    if (lastRunningWall_.isValid())
        wait_->since = lastRunningWall_;
}

// ---- the status -------------------------------------------------------------------------------

TripLedger::Decision TripLedger::statusRead(const Moment& now, const QByteArray& outcome, int samples)
{
    Decision d;
    lastWall_ = now.wall;
    latest_ = outcome;
    if (tripRunning_) {
        resolveDuringTrip(now, outcome, d);
        return d;
    }
    if (look_) {
        resolveLook(now, outcome, samples, d);
        return d;
    }
    if (wait_) {
        if (!wait_->sent && sight_.blind(now.ms)) {
            // Read after a span that the fetch it goes before will end: a trip owed that the
            // status no longer names was replaced meanwhile.
            if (owed(wait_->reason) && wait_->outcome && outcome != *wait_->outcome)
                awaitedReplaced(outcome, samples, d);
            return d;
        }
        // The awaited trip's outcome, once the status names it (not the trip before, which a
        // status read just at the trip's end may still name).
        if (!wait_->sent && !wait_->outcome && (!known_ || outcome != *known_))
            wait_->outcome = outcome;
        return d;
    }
    // The converter names a trip the recording has not accounted for: one that ended unseen,
    // or one said lost that it still holds.
    if (samples > 0 && (!known_ || outcome != *known_))
        await(Reason::NewOutcome, outcome);
    else if (samples <= 0)
        known_ = outcome;
    return d;
}

void TripLedger::resolveLook(const Moment& now, const QByteArray& outcome, int samples, Decision& d)
{
    const Look kind = look_->kind;
    look_.reset();
    switch (kind) {
    case Look::AfterFetch:
        // A trip ended while the fetch was on the line: the fetch was a span of its own.
        if (fetchOutcome_ && outcome != *fetchOutcome_) {
            if (samples > 0) {
                spans_.push_back(Span{fetchSentAt_.wall, now.wall, false});
                hidATrip();
                await(Reason::NewOutcome, outcome);
            } else {
                known_ = outcome;
            }
        }
        return;
    case Look::Span:
        if (samples <= 0) {   // nothing stored: no trip ended unseen
            known_ = outcome;
            spansHarmless(d);
            return;
        }
        if (known_ && outcome == *known_) {
            await(Reason::Again, outcome);
            return;
        }
        hidATrip();
        await(Reason::NewOutcome, outcome);
        return;
    case Look::Cut: {
        const bool same = !cut_->outcome || outcome == *cut_->outcome;
        if (same && samples > 0) {
            // The trip is still there: asked for again, for what it was asked for. The record
            // that comes is compared with what had come only where no outcome told them apart.
            const Cut cut = *cut_;
            await(cut.reason, cut.outcome);
            firstFailure_ = cut.firstFailure;
            if (cut.outcome)
                cut_.reset();
            return;
        }
        // A newer trip took its place.
        if (!cutTripAccounted())
            gone(cut_->reason, cut_->outcome, cut_->firstFailure, d);
        else if (cut_->outcome)
            known_ = cut_->outcome;
        cut_.reset();
        hidATrip();
        if (samples > 0)
            await(Reason::NewOutcome, outcome);
        else
            known_ = outcome;
        return;
    }
    case Look::Awaited: resolveAwaited(outcome, samples, d); return;
    }
}

void TripLedger::resolveAwaited(const QByteArray& outcome, int samples, Decision& d)
{
    if (!wait_)
        return;
    if (!wait_->outcome) {
        reachBackToAwaited();
        return;
    }
    if (outcome == *wait_->outcome)
        return;   // still there: its fetch goes on
    awaitedReplaced(outcome, samples, d);
}

void TripLedger::awaitedReplaced(const QByteArray& outcome, int samples, Decision& d)
{
    // A newer trip took its place during the span.
    gone(wait_->reason, wait_->outcome, firstFailure_, d);
    hidATrip();
    if (samples > 0)
        await(Reason::NewOutcome, outcome);
    else {
        wait_.reset();
        known_ = outcome;
    }
}

void TripLedger::resolveDuringTrip(const Moment& now, const QByteArray& outcome, Decision& d)
{
    // While a trip runs, the status still names the trip before it.
    if (!look_)
        return;
    const Look kind = look_->kind;
    look_.reset();
    const std::optional<QByteArray>& before = kind == Look::AfterFetch ? fetchOutcome_ : known_;
    if (before && outcome != *before) {
        // A trip ended unseen, and the one running takes its place: said, unless it may be the
        // one just said; the spans are noted either way.
        if (kind == Look::AfterFetch)
            spans_.push_back(Span{fetchSentAt_.wall, now.wall, false});
        if (!saidUnnamed_)
            d.say = tripSuperseded();
        known_ = outcome;
        hidATrip();
    } else if (kind == Look::Span) {
        spansHarmless(d);
    }
}

void TripLedger::statusUnreadable(const Moment& now)
{
    lastWall_ = now.wall;
    latest_.reset();
    if (!look_ || !look_->active)
        return;
    if (!look_->unreadableSinceMs)
        look_->unreadableSinceMs = now.ms;
    else if (now.ms - *look_->unreadableSinceMs >= LookGiveUpMs)
        look_->active = false;
}

// ---- the recording's fetch --------------------------------------------------------------------

void TripLedger::fetchSent(const Moment& now)
{
    // A span before the fetch ends where it takes the line: the fetch brings its last trip.
    const std::optional<qint64> unseen = sight_.ownFetchBegins(now.ms);
    if (unseen) {
        spans_.push_back(Span{now.wall.addMSecs(-*unseen), now.wall, false});
        spanSinceBegin_ = true;
        ++spansEnded_;
    }
    lastWall_ = now.wall;
    if (!wait_)
        wait_ = Wait{Reason::Again, false, std::nullopt, now.wall};
    else if (unseen && owed(wait_->reason) && !wait_->outcome)
        reachBackToAwaited();
    wait_->sent = true;
    fetchOutcome_ = latest_;
    if (!wait_->outcome)
        wait_->outcome = fetchOutcome_;
    fetchSentAt_ = now;
    look_.reset();
}

void TripLedger::fetchEnded(const Moment& now)
{
    lastWall_ = now.wall;
    sight_.ownFetchEnds(now.ms);
}

TripLedger::Decision TripLedger::recordReceived(const QByteArray& record)
{
    Decision d;
    const Reason reason = wait_ ? wait_->reason : Reason::Again;
    wait_.reset();
    firstFailure_.reset();
    // A record asked for again after it was cut: another record is a newer trip's.
    if (cut_) {
        const bool same = record.size() == cut_->expectedLength && record.startsWith(cut_->begun);
        if (!same && !cutTripAccounted())
            gone(cut_->reason, cut_->outcome, cut_->firstFailure, d);
        cut_.reset();
    }
    if (fetchOutcome_)
        known_ = fetchOutcome_;
    look_ = lookFor(Look::AfterFetch);
    // A trip seen ending is new whatever its bytes. Any other is the one kept when its record is
    // and, where a span since could have hidden a trip, its outcome is too (the outcome alone
    // changed: the converter's word on the same trip).
    const bool again = reason != Reason::TripEnded && kept_ && kept_->record == record
                       && (kept_->outcome == fetchOutcome_ || spans_.empty());
    if (again) {
        spansHarmless(d);
        return d;
    }
    toKeep_ = ToKeep{record, fetchOutcome_, reason == Reason::TripEnded && sawBegin_ && !spanSinceBegin_};
    d.keep = true;
    return d;
}

TripLedger::Decision TripLedger::saved()
{
    Decision d;
    if (!toKeep_)
        return d;
    kept_ = Kept{toKeep_->record, toKeep_->outcome};
    if (held_ && held_->is(toKeep_->record, toKeep_->outcome))
        d.recovered = true;
    else
        d.countEnds = true;
    held_.reset();
    return keptWithoutFile(std::move(d));
}

TripLedger::Decision TripLedger::keptWithoutFile() { return keptWithoutFile(Decision{}); }

TripLedger::Decision TripLedger::keptWithoutFile(Decision d)
{
    if (!toKeep_)
        return d;
    // A trip seen whole takes the note away, unless a span since the last kept trip is known to
    // have hidden a trip.
    if (toKeep_->seenWhole && !spanHidATrip()) {
        spans_.clear();
        if (noteUp_) {
            d.note = Decision::Note::Down;
            noteUp_ = false;
        }
    } else if (!spans_.empty()) {
        noteGap(d);
    }
    toKeep_.reset();
    return d;
}

TripLedger::Decision TripLedger::saveFailed(const TripLoss& why)
{
    Decision d;
    const std::optional<QByteArray> outcome = toKeep_ ? toKeep_->outcome : fetchOutcome_;
    const std::optional<QByteArray> record =
        toKeep_ ? std::optional<QByteArray>(toKeep_->record) : std::nullopt;
    // The converter still holds it: a later fetch keeps it, and the trip is said only once.
    const bool saidBefore = held_ && record && held_->is(*record, outcome);
    if (!saidBefore)
        d.say = why;
    held_ = Held{outcome, record};
    toKeep_.reset();
    return d;
}

TripLedger::Decision TripLedger::fetchFailed(const TripLoss& why, bool nothingStored)
{
    Decision d;
    if (!wait_)
        return d;
    const Reason reason = wait_->reason;
    if (nothingStored && !owed(reason)) {
        // The converter holds no trip: none ended unseen.
        wait_.reset();
        firstFailure_.reset();
        cut_.reset();
        if (latest_)
            known_ = latest_;
        spansHarmless(d);
        return d;
    }
    if (!firstFailure_) {   // once more, when the line can carry it
        firstFailure_ = why;
        wait_->sent = false;
        if (nothingStored && !wait_->outcome)
            wait_->outcome = latest_;
        return d;
    }
    // The lost trip's outcome, where a status named it: read with the fetch, or the status that
    // said no samples.
    const std::optional<QByteArray> outcome =
        wait_->sent ? fetchOutcome_ : nothingStored ? latest_ : std::nullopt;
    wait_.reset();
    firstFailure_.reset();
    cut_.reset();
    if (owed(reason) && !held_)
        d.say = why;
    held_ = Held{outcome, std::nullopt};
    if (outcome)
        known_ = outcome;
    return d;
}

void TripLedger::recordCut(const QByteArray& begun, int expectedLength)
{
    if (!wait_ || !wait_->sent)
        return;
    cut_ = Cut{begun, expectedLength, fetchOutcome_, wait_->reason, firstFailure_};
    wait_.reset();
    firstFailure_.reset();
    look_ = lookFor(Look::Cut);
}

void TripLedger::givenUp()
{
    wait_.reset();
    firstFailure_.reset();
    if (latest_)
        known_ = latest_;
}

void TripLedger::restart()
{
    TripLedger fresh;
    fresh.kept_.swap(kept_);
    *this = std::move(fresh);
}

bool TripLedger::Held::is(const QByteArray& keptRecord, const std::optional<QByteArray>& keptOutcome) const
{
    if (record)
        return *record == keptRecord && (!outcome || outcome == keptOutcome);
    return !outcome || !keptOutcome || *outcome == *keptOutcome;
}

// ---- words and notes --------------------------------------------------------------------------

void TripLedger::gone(Reason reason, const std::optional<QByteArray>& outcome,
                      const std::optional<TripLoss>& firstFailure, Decision& d)
{
    if (outcome)
        known_ = outcome;
    if (!owed(reason) || held_)
        return;
    d.say = firstFailure ? *firstFailure : tripSuperseded();
    if (!outcome)
        saidUnnamed_ = true;
}

bool TripLedger::cutTripAccounted() const
{
    return !owed(cut_->reason)
           || (kept_ && kept_->record.size() == cut_->expectedLength
               && kept_->record.startsWith(cut_->begun));
}

void TripLedger::hidATrip()
{
    for (Span& s : spans_)
        s.hidTrip = true;
}

void TripLedger::reachBackToAwaited()
{
    if (!spans_.empty() && wait_->since.isValid() && wait_->since < spans_.back().from)
        spans_.back().from = wait_->since;
}

bool TripLedger::spanHidATrip() const
{
    return std::any_of(spans_.begin(), spans_.end(), [](const Span& s) { return s.hidTrip; });
}

void TripLedger::spansHarmless(Decision& d)
{
    // Those known to have hidden a trip stay to be noted.
    std::erase_if(spans_, [](const Span& s) { return !s.hidTrip; });
    if (noteUp_) {
        d.note = Decision::Note::Down;
        noteUp_ = false;
    }
}

void TripLedger::noteGap(Decision& d)
{
    d.note = Decision::Note::Up;
    d.gap = Span{spans_.front().from, spans_.back().to, false};
    spans_.clear();
    noteUp_ = true;
}
