/*
 * Counts how far a day's plan reaches each compound case, read only from the moments of its acts
 * and rides as planned, and never changes the plan. reachOf gathers the reply faults and adapter
 * pulls once. It then checks every act against the rides and the faults, and every ride against
 * the next one. Last it hands the same Reach to switchesOnUnseen and endsInView, each adding to
 * its own fields. describe then joins all the counts into one line. Counts add up matches, so an
 * act meeting several rides or faults counts once for each.
 */
#include "day_plan_reach.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace day {

namespace {

// The span an act stands, as planned.
struct Span {
    qint64 from = 0, to = 0;
    // Spans are half-open: {0,1000} and {1000,2000} only touch and do not meet.
    bool meets(const Span& o) const { return from < o.to && o.from < to; }
};
// An act without a hold still stands 1 ms, so it can meet a span around its moment.
Span spanOf(const Act& a) { return Span{a.atMs, a.atMs + std::max(a.holdMs, 1)}; }

// Both bounds count: exactly NearRideMs before or after is still near.
bool near(qint64 ms, qint64 to) { return std::abs(ms - to) <= NearRideMs; }

// Only ends strictly between the bounds count; an end falling on `from` or `to` is left out.
int endsIn(const Plan& plan, qint64 from, qint64 to)
{
    return int(std::count_if(plan.rides.begin(), plan.rides.end(),
                             [&](const Ride& ride) { return ride.endMs() > from && ride.endMs() < to; }));
}

// Each switch of the recording's mode back on while the converter is unseen (the adapter out
// over it, the pause pressed just after it, the live state lost over it), rides ending after it
// before the converter is seen again.
void switchesOnUnseen(const Plan& plan, Reach& r)
{
    for (const Act& m : plan.acts) {
        if (m.kind != ActKind::RecordingMode)
            continue;
        // The moment the mode is back on: the switch's start, its hold, then ModeBackOnMs.
        const qint64 on = m.atMs + m.holdMs + ModeBackOnMs;
        for (const Act& b : plan.acts) {
            const qint64 seen = b.atMs + b.holdMs;
            // `over`: b has begun by that moment and is not yet over, so the converter is unseen
            // as the mode comes back.
            const bool over = b.atMs <= on && on < seen;
            int* kind = nullptr;
            if (b.kind == ActKind::AdapterPulled && over)
                kind = &r.onWhileUnplugged;
            else if (b.kind == ActKind::Pause && b.atMs >= on && b.atMs <= on + NearRideMs)
                kind = &r.onThenPaused;
            else if (b.kind == ActKind::ReplyFault && FaultReply(b.reply) == FaultReply::LiveState
                     && FaultKind(b.variant) == FaultKind::Silent && over)
                kind = &r.onWhileLiveLost;
            // An act of none of the three kinds leaves `kind` null and gives no ends, so the
            // increment below never meets a null pointer.
            const int ends = kind ? endsIn(plan, on, seen) : 0;
            if (ends == 0)
                continue;
            ++r.onWhileUnseen;
            ++*kind;
            r.onWhileUnseenTwoRides += ends >= 2 ? 1 : 0;
            // Replaced: a wrong-header trip fault begins within 1 s of the moment seen again, and
            // some ride begins after that moment and before the fault is over.
            const bool replaced = std::any_of(plan.acts.begin(), plan.acts.end(), [&](const Act& f) {
                return f.kind == ActKind::ReplyFault && FaultReply(f.reply) == FaultReply::Trip
                       && FaultKind(f.variant) == FaultKind::WrongHeader && std::abs(f.atMs - seen) <= 1000
                       && std::any_of(plan.rides.begin(), plan.rides.end(), [&](const Ride& next) {
                              return next.startMs > seen && next.startMs < f.atMs + f.holdMs;
                          });
            });
            r.onWhileUnseenFetchReplaced += replaced ? 1 : 0;
            // Only the first act found hiding a switch counts; a second one over the same switch
            // is not looked at.
            break;
        }
    }
}

// Rides whose end is put in a tick under the technician's eyes: a fetch by hand asked into the
// ride or just before its end, the status damaged from just after the end; and the graph of a
// fetch by hand open as a later ride ends.
void endsInView(const Plan& plan, Reach& r)
{
    for (const Act& a : plan.acts) {
        for (const Ride& ride : plan.rides) {
            // A ride whose end is as drawn is skipped, so only ends put in a tick or before a
            // status are counted.
            if (ride.endAt == EndAt::AsDrawn)
                continue;
            if (a.kind == ActKind::FetchByHand && a.atMs > ride.startMs && a.atMs < ride.endMs()) {
                const qint64 into = a.atMs - ride.startMs;
                // E.g. a ride from 10000 and a fetch at 10700 is 700 ms into it and counts here. A
                // fetch more than 1 s in but farther than NearRideMs from the end counts as
                // neither.
                r.byHandIntoARide += into >= 500 && into <= 1000 ? 1 : 0;
                r.byHandBeforeAnEnd += into > 1000 && ride.endMs() - a.atMs <= NearRideMs ? 1 : 0;
            }
            // The status fault must begin 300 to 1000 ms after the end, both bounds included.
            if (a.kind == ActKind::ReplyFault && FaultReply(a.reply) == FaultReply::Status
                && a.atMs - ride.endMs() >= 300 && a.atMs - ride.endMs() <= 1000)
                ++r.statusLostAfterAnEnd;
        }
        if (a.kind != ActKind::FetchByHand)
            continue;
        // The ride it fetches: the one running, else the last ended; its graph shows once its
        // record is in, and stands until the act's hold is over.
        const Ride* fetched = nullptr;
        // Keeps the last ride in the plan's order that began before the act. A fetch at or before
        // the first ride's start finds none and is skipped.
        for (const Ride& ride : plan.rides)
            if (ride.startMs < a.atMs)
                fetched = &ride;
        if (!fetched)
            continue;
        // E.g. a fetch at 5000 in a ride ending at 8000, record taking 2000 ms: the graph shows at
        // 10000, and counts if a ride ends after that and before the hold is over.
        const qint64 shown = std::max(a.atMs, fetched->endMs()) + recordMs(fetched->samples);
        r.graphOpenAtAnEnd += endsIn(plan, shown, a.atMs + a.holdMs) > 0 ? 1 : 0;
    }
}

}  // namespace

Reach reachOf(const Plan& plan)
{
    Reach r;
    // Pointers into plan.acts; they hold only while the plan is not changed.
    std::vector<const Act*> faults, pulls;
    for (const Act& a : plan.acts) {
        if (a.kind == ActKind::ReplyFault)
            faults.push_back(&a);
        if (a.kind == ActKind::AdapterPulled)
            pulls.push_back(&a);
    }
    // Each unordered pair once; two faults on the same reply never count, however they overlap.
    for (std::size_t i = 0; i < faults.size(); ++i)
        for (std::size_t k = i + 1; k < faults.size(); ++k)
            if (faults[i]->reply != faults[k]->reply && spanOf(*faults[i]).meets(spanOf(*faults[k])))
                ++r.faultsAtOnce;
    for (const Act* f : faults)
        if (std::any_of(pulls.begin(), pulls.end(), [&](const Act* p) { return spanOf(*f).meets(spanOf(*p)); }))
            ++r.faultsWhileAdapterOut;
    for (const Act& a : plan.acts) {
        if (standsWithAWindow(a.kind)
            && std::any_of(faults.begin(), faults.end(), [&](const Act* f) { return spanOf(*f).meets(spanOf(a)); }))
            ++r.actsUnderAFault;
        // An act near several rides' starts still adds one to nearStart.
        const bool atStart = std::any_of(plan.rides.begin(), plan.rides.end(),
                                         [&](const Ride& ride) { return near(a.atMs, ride.startMs); });
        const bool atEnd = std::any_of(plan.rides.begin(), plan.rides.end(),
                                       [&](const Ride& ride) { return near(a.atMs, ride.endMs()); });
        if (atStart) {
            ++r.nearStart;
            r.kindsNearStart.insert(a.kind);
        }
        if (atEnd) {
            ++r.nearEnd;
            r.kindsNearEnd.insert(a.kind);
        }
        // Counted on any kind of act that has bothTries set.
        if (a.bothTries)
            ++r.fetchFailsTwice;
        if (a.kind == ActKind::FolderUnusable) {
            // The save comes once the record is in, a moment after the ride's end.
            const Span gone = spanOf(a);
            // One unusable folder counts every ride whose save span, end to end + record +
            // NearRideMs, it meets.
            r.savesDue += int(std::count_if(plan.rides.begin(), plan.rides.end(), [&](const Ride& ride) {
                return gone.meets(Span{ride.endMs(), ride.endMs() + recordMs(ride.samples) + NearRideMs});
            }));
        }
        if (a.kind == ActKind::RecordingMode) {
            // Any variant other than Off counts as fault trips only.
            ++(ModeKind(a.variant) == ModeKind::Off ? r.recordingOff : r.faultTripsOnly);
            ++r.modeSwitches;
        }
    }
    r.identicalRides = int(std::count_if(plan.rides.begin(), plan.rides.end(), [](const Ride& ride) { return ride.identical; }));
    // From the second ride, so three identical rides in a row count the second and the third.
    for (std::size_t i = 1; i < plan.rides.size(); ++i) {
        const Ride& ride = plan.rides[i];
        if (!ride.identical || !plan.rides[i - 1].identical)
            continue;
        r.identicalHidden += int(std::count_if(plan.acts.begin(), plan.acts.end(), [&](const Act& a) {
            const bool unseen = a.kind == ActKind::Pause
                                || (a.kind == ActKind::ReplyFault && FaultReply(a.reply) == FaultReply::LiveState
                                    && FaultKind(a.variant) == FaultKind::Silent);
            // The hiding act must begin at or before the ride's start and stand at least until its
            // end.
            return unseen && a.atMs <= ride.startMs && a.atMs + a.holdMs >= ride.endMs();
        }));
    }
    const auto failsTwice = [&](const Ride& ride) {
        return std::any_of(plan.acts.begin(), plan.acts.end(), [&](const Act& a) { return a.bothTries && a.ride == ride.number; });
    };
    // Stops one short so that `next` always exists; with fewer than two rides nothing runs.
    for (std::size_t i = 0; i + 1 < plan.rides.size(); ++i) {
        const Ride& ride = plan.rides[i];
        const Ride& next = plan.rides[i + 1];
        if (failsTwice(ride) && failsTwice(next))
            ++r.fetchFailsTwiceInARow;
        for (const Act& p : plan.acts) {
            // Only pauses covering the ride whole, start to end, count.
            if (p.kind != ActKind::Pause || p.atMs > ride.startMs || p.atMs + p.holdMs < ride.endMs())
                continue;
            const qint64 pauseEnd = p.atMs + p.holdMs;
            // A status fault standing from no later than the pause's end until at least the next
            // ride's end, the pause over before the next begins; counted for each such pause and
            // fault.
            r.lookUnanswered += int(std::count_if(faults.begin(), faults.end(), [&](const Act* f) {
                return FaultReply(f->reply) == FaultReply::Status && f->atMs <= pauseEnd
                       && f->atMs + f->holdMs >= next.endMs() && pauseEnd < next.startMs;
            }));
        }
    }
    // Called last; both only add to their own fields of the same Reach.
    switchesOnUnseen(plan, r);
    endsInView(plan, r);
    return r;
}

QString describe(const Reach& r)
{
    // The parts are joined with ", " in this fixed order into a single line.
    return QStringList{
        QStringLiteral("%1 pairs of faults at once").arg(r.faultsAtOnce),
        QStringLiteral("%1 faults while the adapter is out").arg(r.faultsWhileAdapterOut),
        QStringLiteral("%1 acts under a fault").arg(r.actsUnderAFault),
        QStringLiteral("%1 acts at a ride's start (%2 kinds), %3 at its end (%4 kinds)")
            .arg(r.nearStart).arg(r.kindsNearStart.size()).arg(r.nearEnd).arg(r.kindsNearEnd.size()),
        QStringLiteral("%1 fetches failing twice (%2 times two in a row)").arg(r.fetchFailsTwice).arg(r.fetchFailsTwiceInARow),
        QStringLiteral("%1 saves due with the folder unusable").arg(r.savesDue),
        QStringLiteral("%1 times fault trips only, %2 times recording off").arg(r.faultTripsOnly).arg(r.recordingOff),
        QStringLiteral("%1 identical rides (%2 times the second unseen)").arg(r.identicalRides).arg(r.identicalHidden),
        QStringLiteral("%1 rides hidden with the status unreadable till the next ends").arg(r.lookUnanswered),
        QStringLiteral("%1 switches on while the converter is unseen (%2 with the adapter out, %3 paused right after, "
                       "%4 with the live state lost; %5 with two rides ending, %6 with the fetch failing as the next "
                       "ride begins)")
            .arg(r.onWhileUnseen).arg(r.onWhileUnplugged).arg(r.onThenPaused).arg(r.onWhileLiveLost)
            .arg(r.onWhileUnseenTwoRides).arg(r.onWhileUnseenFetchReplaced),
        QStringLiteral("%1 fetches by hand into a ride and %2 just before its end, %3 graphs open at a later ride's "
                       "end, %4 statuses damaged from just after a ride's end")
            .arg(r.byHandIntoARide).arg(r.byHandBeforeAnEnd).arg(r.graphOpenAtAnEnd).arg(r.statusLostAfterAnEnd),
    }.join(QStringLiteral(", "));
}

}  // namespace day
