// The day's compound cases, built around rides of their own before the rest of the day is drawn
// (whose acts keep off their moments): the recording switched on again while the program cannot
// see the converter, with rides ending before it is seen again; and rides ending under the
// technician's eyes, each end put just after a tick's live-state request, so that the status
// asked next in that tick meets the new trip.
#include "day_plan.h"

#include <algorithm>
#include <array>

namespace day {

namespace {

// Per ten minutes of the day.
constexpr int SwitchesOnUnseen = 3;       // each kind of blindness once
constexpr int FetchesThroughAnEnd = 2;    // one into a ride, one just before its end
constexpr int StatusesLostAfterAnEnd = 1;
constexpr int TwoRidesPercent = 50;       // two rides end while unseen, else one
constexpr int FetchReplacedPercent = 50;  // its first fetch fails and the next ride begins
// A technician's act keeps him busy this long past its hold (its clicks); a start procedure
// it begins (RESET, a window, a port) runs this long.
constexpr qint64 ActBusyMs = 1000;
constexpr qint64 StartRunsMs = 5000;
// The technician's acts of a compound come on time or not at all.
constexpr int LateMostMs = 1000;
// The graph of a fetch by hand stands open at most so long.
constexpr qint64 GraphOpenMostMs = 120000;
// Two rides ending in one blind span end at most so far apart.
constexpr qint64 TwoEndsMostMs = 40000;

enum class Blind : std::uint8_t { Unplugged, Paused, LiveLost };

// The adapter pulled, or a fault on the live state's or the status's replies: the polling's
// ticks no longer come as foretold.
bool disturbsThePolling(const Act& a)
{
    return a.kind == ActKind::AdapterPulled || (a.kind == ActKind::ReplyFault && FaultReply(a.reply) != FaultReply::Trip);
}

struct Compounds {
    std::mt19937_64& rng;
    Plan& plan;
    const AddAct& add;
    std::vector<bool> taken;   // rides a compound is built around already
    Reserved reserved;

    // The rides' indices in an order drawn.
    std::vector<std::size_t> drawnOrder()
    {
        std::vector<std::size_t> order(plan.rides.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[std::size_t(uniform(rng, 0, int(i) - 1))]);
        return order;
    }
    // No act of the technician's keeps him busy from `from` to `to`.
    bool technicianFree(qint64 from, qint64 to) const
    {
        return std::none_of(plan.acts.begin(), plan.acts.end(), [&](const Act& a) {
            return technicians(a.kind) && a.atMs <= to + ActBusyMs && a.atMs + a.holdMs + ActBusyMs >= from;
        });
    }
    // The polling runs undisturbed by the world: no live-state or status fault, the adapter in.
    bool quiet(qint64 from, qint64 to) const
    {
        return std::none_of(plan.acts.begin(), plan.acts.end(),
                            [&](const Act& a) { return disturbsThePolling(a) && a.atMs <= to && a.atMs + a.holdMs >= from; });
    }
    // Rides `from` to `to` are there and no compound's yet.
    bool free(std::size_t from, std::size_t to) const
    {
        return to < taken.size() && std::none_of(taken.begin() + std::ptrdiff_t(from), taken.begin() + std::ptrdiff_t(to) + 1,
                                                 [](bool t) { return t; });
    }
    void take(std::size_t from, std::size_t to) { std::fill(taken.begin() + std::ptrdiff_t(from), taken.begin() + std::ptrdiff_t(to) + 1, true); }
};

// An act standing from `atMs` until `untilMs`.
Act spanning(ActKind kind, qint64 atMs, qint64 untilMs)
{
    Act a;
    a.kind = kind;
    a.atMs = atMs;
    a.holdMs = int(untilMs - atMs);
    return a;
}

// The recording switched off (or to fault trips only) a while and on again while the converter
// cannot be seen; one or two rides end after that, before it is seen again. Where drawn, the trip
// replies come with a wrong header as it is seen again until the next ride has begun: the first
// fetch fails and the next ride replaces the trip before its second try.
bool switchOnUnseen(Compounds& c, Blind blind)
{
    const std::vector<Ride>& rides = c.plan.rides;
    const std::size_t n = chance(c.rng, TwoRidesPercent) ? 2 : 1;
    const bool replaced = chance(c.rng, FetchReplacedPercent);
    // Switched on so long before the first end; with the live state lost, each live state asked
    // waits out its time-out and holds the technician's clicks up as much.
    const int onBeforeEnd = blind == Blind::LiveLost ? uniform(c.rng, 11000, 15000) : uniform(c.rng, 1000, 5000);
    const int offFor = uniform(c.rng, 3000, 15000);
    const int unseenBeforeOn = uniform(c.rng, 1000, 6000);
    const int tail = uniform(c.rng, 1000, 5000);          // seen again so long after the last end,
    const int beforeNext = uniform(c.rng, 300, 2000);     // ... or so long before the next begins
    const int mode = uniform(c.rng, 0, 1);
    for (const std::size_t i : c.drawnOrder()) {
        const std::size_t last = i + n - 1;
        const bool hasNext = last + 1 < rides.size();
        if (!c.free(i, std::min(last + (replaced ? 1 : 0), rides.size())) || (replaced && !hasNext))
            continue;
        if (rides[last].endMs() - rides[i].endMs() > TwoEndsMostMs)
            continue;
        const qint64 on = rides[i].endMs() - onBeforeEnd;
        const qint64 off = on - offFor - ModeBackOnMs;
        qint64 seen = rides[last].endMs() + tail;
        if (replaced)
            seen = std::max(rides[last].endMs() + 1000, rides[last + 1].startMs - beforeNext);
        if (off < 1000 || (hasNext && seen > rides[last + 1].startMs - 300))
            continue;
        if (!c.technicianFree(off, blind == Blind::Paused ? seen : on))
            continue;
        // Unseen only once the switch off is done: a live state lost holds the clicks up.
        const qint64 unseenFrom = std::max(on - unseenBeforeOn, off + 2 * ClickMs + 500);
        Act m;
        m.kind = ActKind::RecordingMode;
        m.atMs = off;
        m.holdMs = offFor;
        m.variant = mode;
        m.lateMostMs = LateMostMs;
        c.add(m);
        switch (blind) {
        case Blind::Unplugged: c.add(spanning(ActKind::AdapterPulled, unseenFrom, seen)); break;
        case Blind::Paused: {
            Act pause = spanning(ActKind::Pause, on + ClickMs, seen);
            pause.lateMostMs = LateMostMs;
            c.add(pause);
            break;
        }
        case Blind::LiveLost: {
            Act f = spanning(ActKind::ReplyFault, unseenFrom, seen);
            f.reply = int(FaultReply::LiveState);
            f.variant = int(FaultKind::Silent);
            c.add(f);
            break;
        }
        }
        if (replaced) {
            Act f = spanning(ActKind::ReplyFault, seen - 200, rides[last + 1].startMs + uniform(c.rng, 1000, 3000));
            f.reply = int(FaultReply::Trip);
            f.variant = int(FaultKind::WrongHeader);
            c.add(f);
        }
        c.take(i, last + (replaced ? 1 : 0));
        c.reserved.technician.emplace_back(off - StartRunsMs, (blind == Blind::Paused ? seen : on + ClickMs) + ActBusyMs);
        // The rides ending unseen are to be recorded: no other switch of the mode meanwhile; and
        // no reply waited out holds the technician's clicks up before the span begins.
        c.reserved.mode.emplace_back(off - StartRunsMs, seen);
        c.reserved.quiet.emplace_back(off - StartRunsMs, blind == Blind::Paused ? on + ClickMs + ActBusyMs : unseenFrom);
        return true;
    }
    return false;
}

// "Grafik holen" asked 0.5 to 1 s into a ride or within 1.5 s before its end, the ride's end put
// in a tick: the fetch asks the status in every tick after the live state, and at the end the
// status names the new trip before the live state shows the standstill. Where `graphOpen`, the
// graph stands open until a later ride has ended.
bool fetchThroughAnEnd(Compounds& c, bool intoTheRide, bool graphOpen)
{
    const std::vector<Ride>& rides = c.plan.rides;
    const int into = uniform(c.rng, 500, 1000);
    const int beforeEnd = uniform(c.rng, 100, NearRideMs);
    const int shortHold = uniform(c.rng, 300, 3000);
    const int afterNext = uniform(c.rng, 1000, 5000);
    for (const std::size_t i : c.drawnOrder()) {
        const Ride& r = rides[i];
        // A ride before it has stored a trip to fetch.
        if (i == 0 || !c.free(i, graphOpen ? i + 1 : i) || r.identical || r.lengthMs < 2 * 1000 + into)
            continue;
        const qint64 at = intoTheRide ? r.startMs + into : r.endMs() - beforeEnd;
        const qint64 until = graphOpen ? rides[i + 1].endMs() + afterNext : at + shortHold;
        // He waits for the graph in any case: the record comes once the ride has ended.
        const qint64 busyUntil = std::max(until, r.endMs() + recordMs(r.samples) + 1000);
        if (until - at > GraphOpenMostMs || !c.quiet(r.startMs, r.endMs()) || !c.technicianFree(at, busyUntil))
            continue;
        Act a;
        a.kind = ActKind::FetchByHand;
        a.moment = intoTheRide ? Moment::DuringRide : Moment::RideEnd;
        a.ride = r.number;
        a.offsetMs = intoTheRide ? into : -beforeEnd;
        a.atMs = anchoredMs(a, r.startMs, r.endMs());
        a.holdMs = int(until - at);
        a.lateMostMs = std::max(0, int(r.endMs() - at) - ClickMs);   // ... while the ride still runs
        c.add(a);
        c.plan.rides[i].endAt = EndAt::InATick;
        c.take(i, graphOpen ? i + 1 : i);
        c.reserved.technician.emplace_back(r.startMs - StartRunsMs, busyUntil + ActBusyMs);
        c.reserved.quiet.emplace_back(r.startMs - ActBusyMs, r.endMs() + ActBusyMs);
        return true;
    }
    return false;
}

// The status replies damaged from about half a second after a ride's end a while; the end put
// before a tick's status, so that the status read at the end names the new trip before the live
// state shows the standstill, and then cannot be read.
bool statusLostAfterAnEnd(Compounds& c)
{
    const std::vector<Ride>& rides = c.plan.rides;
    const int after = uniform(c.rng, 300, 700);
    const int hold = uniform(c.rng, 5000, 40000);
    const int variant = uniform(c.rng, int(FaultKind::BadSum), int(FaultKind::Truncated));
    const int amount = uniform(c.rng, 1, 36);
    for (const std::size_t i : c.drawnOrder()) {
        const Ride& r = rides[i];
        if (!c.free(i, i) || r.identical || !c.quiet(r.startMs, r.endMs() + after)
            || !c.technicianFree(r.startMs, r.endMs() + after))
            continue;
        Act a;
        a.kind = ActKind::ReplyFault;
        a.reply = int(FaultReply::Status);
        a.variant = variant;
        a.amount = FaultKind(variant) == FaultKind::Truncated ? amount : 0;
        a.moment = Moment::RideEnd;
        a.ride = r.number;
        a.offsetMs = after;
        a.atMs = anchoredMs(a, r.startMs, r.endMs());
        a.holdMs = hold;
        c.add(a);
        c.plan.rides[i].endAt = EndAt::BeforeAStatus;
        c.take(i, i);
        // The polling undisturbed through the ride: every fourth tick asks the status.
        c.reserved.technician.emplace_back(r.startMs - StartRunsMs, r.endMs() + after + ActBusyMs);
        c.reserved.quiet.emplace_back(r.startMs - ActBusyMs, r.endMs() + after);
        return true;
    }
    return false;
}

}  // namespace

bool Reserved::refuses(const Act& a) const
{
    const auto meets = [](const std::vector<std::pair<qint64, qint64>>& spans, qint64 from, qint64 to) {
        return std::any_of(spans.begin(), spans.end(), [&](const auto& s) { return from <= s.second && s.first <= to; });
    };
    if (technicians(a.kind) && meets(technician, a.atMs, a.atMs + a.holdMs + ActBusyMs))
        return true;
    if (a.kind == ActKind::RecordingMode && meets(mode, a.atMs, a.atMs + a.holdMs + ModeBackOnMs + ActBusyMs))
        return true;
    return disturbsThePolling(a) && meets(quiet, a.atMs, a.atMs + a.holdMs);
}

Reserved addCompounds(std::mt19937_64& rng, Plan& plan, int minutes, const AddAct& add)
{
    Compounds c{rng, plan, add, std::vector<bool>(plan.rides.size(), false), Reserved{}};
    // The identical rides keep their own case.
    for (std::size_t i = 0; i < plan.rides.size(); ++i)
        c.taken[i] = plan.rides[i].identical;
    const auto perDay = [minutes](int perTen) { return std::max(1, perTen * minutes / 10); };

    std::array<Blind, 3> blinds = {Blind::Unplugged, Blind::Paused, Blind::LiveLost};
    for (std::size_t i = blinds.size(); i > 1; --i)
        std::swap(blinds[i - 1], blinds[std::size_t(uniform(rng, 0, int(i) - 1))]);
    for (int k = 0; k < perDay(SwitchesOnUnseen); ++k)
        switchOnUnseen(c, blinds[std::size_t(k) % blinds.size()]);

    // Into a ride and just before an end take turns, and so do the graph left open and closed.
    const bool firstInto = chance(rng, 50), firstOpen = chance(rng, 50);
    for (int k = 0; k < perDay(FetchesThroughAnEnd); ++k)
        fetchThroughAnEnd(c, (k % 2 == 0) == firstInto, (k % 2 == 0) == firstOpen);
    for (int k = 0; k < perDay(StatusesLostAfterAnEnd); ++k)
        statusLostAfterAnEnd(c);
    return c.reserved;
}

}  // namespace day
