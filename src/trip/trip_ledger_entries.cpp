// How the ledger's trips end, and the spans it notes: a trip gone before it was kept is said
// once (or, owed nothing, leaves its spans to be noted); a span that hid a trip, or that no
// status can account for, goes on the gap note at once.
#include "trip/trip_ledger.h"

#include <algorithm>

namespace {
constexpr std::size_t EndedKept = 512;
}

void TripLedger::gone(Trip& trip, Decision& d)
{
    if (trip.outcome)
        known_ = trip.outcome;
    if (!owed(trip.reason)) {
        // A fetch to compare that can no longer be made: whether the spans hid a trip that left
        // the outcome as it was cannot be told, and they are noted. The converter's last trip at
        // the start, not fetched: the spans since are for a status look to answer (during the
        // trip now beginning, it names the one before).
        if (trip.reason == Reason::Again) {
            markOpenSpans();
            noteSpans(d);
        } else if (!look_ && std::any_of(spans_.begin(), spans_.end(), [](const Blind& b) { return !b.mustNote; })) {
            // (Spans already marked are noted by whoever learned the trip that replaces it.)
            look_ = lookFor(Look::Span);
        }
        end(trip, End::NoTrip);
        return;
    }
    say(trip, trip.firstFailure ? *trip.firstFailure : trip.unreadable ? *trip.unreadable : tripSuperseded(), d);
    end(trip, End::Said);
}

void TripLedger::say(Trip& trip, const TripLoss& why, Decision& d)
{
    if (trip.word)
        return;
    d.say.push_back(why);
    trip.word = why;
    ++saidSinceFetch_;
}

void TripLedger::end(Trip& trip, End how)
{
    if (ended_.size() >= EndedKept)
        ended_.erase(ended_.begin(), ended_.begin() + EndedKept / 2);
    ended_.push_back(Ended{trip.id, trip.reason, how});
}

void TripLedger::markOpenSpans()
{
    for (Blind& b : spans_)
        b.mustNote = true;
    // ... and the span still going on, once it ends.
    if (sight_.blind(lastMs_))
        blindHid_ = true;
}

void TripLedger::reachBack(const std::optional<QByteArray>& outcome, Decision& d)
{
    Trip& t = *trip_;
    if (spans_.empty()) {
        spans_.push_back(Blind{t.since, lastWall_, t.sinceMs, true});
    } else if (t.since.isValid() && t.since < spans_.front().from) {
        spans_.front().from = t.since;
        spans_.front().fromMs = t.sinceMs;
    }
    markOpenSpans();
    noteSpans(d);
    // From now on it is the converter's last trip, whichever that is.
    t.outcome = outcome;
    t.spanSince = false;
}

void TripLedger::spansHarmless()
{
    std::erase_if(spans_, [](const Blind& b) { return !b.mustNote; });
}

bool TripLedger::onlyTheFailedFetch() const
{
    return !spans_.empty() && std::all_of(spans_.begin(), spans_.end(), [&](const Blind& b) {
        return !b.mustNote && b.fromMs >= fetchSentAt_.ms - RecordingSight::BlindMs
               && b.toMs <= fetchEndedMs_ + RecordingSight::BlindMs;
    });
}

void TripLedger::noteSpans(Decision& d)
{
    std::optional<Span> noted;
    qint64 fromMs = 0;
    for (const Blind& b : spans_) {
        if (!b.mustNote)
            continue;
        if (!noted) {
            noted = Span{b.from, b.to, true};
            fromMs = b.fromMs;
        }
        noted->from = std::min(noted->from, b.from);
        noted->to = std::max(noted->to, b.to);
        fromMs = std::min(fromMs, b.fromMs);
    }
    if (!noted)
        return;
    std::erase_if(spans_, [](const Blind& b) { return b.mustNote; });
    // Spans that began before the note standing went up, or as it went up (or noted with it),
    // belong on it; a later one's note takes its place.
    if (noteUp_ && (fromMs <= noteUpAtMs_ || d.note == Decision::Note::Up)) {
        gap_.from = std::min(gap_.from, noted->from);
        gap_.to = std::max(gap_.to, noted->to);
    } else {
        gap_ = *noted;
    }
    noteUpAtMs_ = lastMs_;
    notedSinceKept_ = true;
    noteUp_ = true;
    d.note = Decision::Note::Up;
    d.gap = gap_;
}

void TripLedger::syncUnreadable(Decision& d)
{
    // It stands while the recording waits for a status it cannot read, whatever entry or stage
    // waits: from LookGiveUpMs after the first status failed since it began waiting, or once its
    // fetch found none for as long as a reply takes, until a status is read.
    if (!waitsForStatus())
        failingSinceMs_.reset();
    const bool up = (trip_ && trip_->stage == Stage::Unreadable)
                    || (failingSinceMs_ && lastMs_ - *failingSinceMs_ >= LookGiveUpMs);
    if (up == unreadableUp_)
        return;
    unreadableUp_ = up;
    d.unreadable = up ? Decision::Note::Up : Decision::Note::Down;
}

void TripLedger::keptNow(const Kept& kept, bool seenWhole, Decision& d)
{
    kept_ = kept;
    // A trip seen whole takes the gap note away, unless a gap was noted since the trip kept
    // before it.
    if (seenWhole && noteUp_ && !notedSinceKept_) {
        noteUp_ = false;
        d.note = Decision::Note::Down;
    }
    notedSinceKept_ = false;
    spansSinceKept_ = 0;
}
