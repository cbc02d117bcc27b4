#include "day_plan.h"

#include "day_plan_reach.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>

namespace day {

int uniform(std::mt19937_64& rng, int lo, int hi)
{
    if (hi <= lo)
        return lo;
    return lo + int(rng() % std::uint64_t(hi - lo + 1));
}

bool chance(std::mt19937_64& rng, int percent) { return uniform(rng, 0, 99) < percent; }

int recordMs(int samples) { return int(qint64(samples * 58 + 2) * 521 / 1000); }

qint64 anchoredMs(const Act& a, qint64 rideStartMs, qint64 rideEndMs)
{
    switch (a.moment) {
    case Moment::DuringRide:
    case Moment::RideStart: return rideStartMs + a.offsetMs;
    case Moment::RideEnd: return rideEndMs + a.offsetMs;
    case Moment::RecordComingIn: return rideEndMs;
    case Moment::Any: break;
    }
    return a.atMs;
}

namespace {

// The pause between two rides: mostly seconds, often a minute or so, now and then minutes.
int rideInterval(std::mt19937_64& rng)
{
    const int r = uniform(rng, 0, 99);
    if (r < 50)
        return uniform(rng, 3000, 20000);
    if (r < 88)
        return uniform(rng, 20000, 75000);
    return uniform(rng, 75000, 200000);
}

// How long a box or dialog stands: mostly a moment, sometimes long.
int standMs(std::mt19937_64& rng)
{
    const int r = uniform(rng, 0, 99);
    if (r < 50)
        return uniform(rng, 200, 3000);
    if (r < 85)
        return uniform(rng, 3000, 15000);
    return uniform(rng, 15000, 60000);
}

int openMs(std::mt19937_64& rng) { return chance(rng, 50) ? uniform(rng, 500, 5000) : uniform(rng, 5000, 45000); }

template <class T>
struct Weighted {
    T what;
    int weight;
};
template <class T, std::size_t N>
T drawWeighted(std::mt19937_64& rng, const Weighted<T> (&table)[N])
{
    int total = 0;
    for (const auto& w : table)
        total += w.weight;
    int r = uniform(rng, 0, total - 1);
    for (const auto& w : table) {
        if (r < w.weight)
            return w.what;
        r -= w.weight;
    }
    return table[0].what;
}

constexpr Weighted<ActKind> Kinds[] = {
    {ActKind::Dialog, 10},        {ActKind::Box, 10},          {ActKind::TerminalWindow, 5},
    {ActKind::ModemWindow, 5},    {ActKind::Pause, 7},         {ActKind::WholeLog, 6},
    {ActKind::NewestLog, 6},      {ActKind::FetchByHand, 7},   {ActKind::ReplyFault, 14},
    {ActKind::AdapterPulled, 7},  {ActKind::Reset, 5},         {ActKind::PortChoice, 5},
    {ActKind::Language, 4},       {ActKind::PageOk, 5},        {ActKind::RecordingMode, 8},
    {ActKind::FolderUnusable, 7},
};
constexpr Weighted<Moment> Moments[] = {
    {Moment::Any, 28}, {Moment::DuringRide, 14}, {Moment::RideStart, 22}, {Moment::RideEnd, 22},
    {Moment::RecordComingIn, 14},
};
// The folder is made unusable mostly as a ride ends, so that its save fails.
constexpr Weighted<Moment> FolderMoments[] = {
    {Moment::Any, 15}, {Moment::RideEnd, 60}, {Moment::RecordComingIn, 25},
};

// Rides in ten minutes whose end brings a trip-reply fault long enough that the recording's
// fetch and its second try both fail; per cent of the days with an identical stretch, and of the
// acts that get a trouble beside them.
constexpr int FetchFailsTwiceLeast = 1, FetchFailsTwiceMost = 3;
constexpr int IdenticalStretchPercent = 75;
constexpr int HiddenIdenticalPercent = 60;  // the second identical ride run wholly unseen
constexpr int TwoFailingInARowPercent = 50;
constexpr int LookUnansweredPercent = 60;   // a ride hidden, the status unreadable till the next ends
constexpr int SecondFaultPercent = 50;     // beside a reply fault: another reply's
constexpr int FaultBesidePercent = 25;     // beside a window, pause, dialog, box, view, mode
constexpr int FaultBeforePullPercent = 50; // standing as the adapter is pulled
// An act drawn where a compound case keeps the moment is drawn again, so often at most.
constexpr int MomentTries = 4;
// How far ahead of the day's engine the compound cases' own begins.
constexpr unsigned long long OwnStreamAhead = 1ULL << 16;

// The stretch of identical rides: from the ride with index `from`, `count` of them, all of one
// length and one sample count, their kinds taking turns. Two at most: with two kinds, a third
// would equal the first in every byte (what cannot be told apart under a span).
struct Stretch {
    int from = -1, count = 0;
    int lengthMs = 0, samples = 0;
    bool faultFirst = false;
    bool holds(std::size_t index) const { return from >= 0 && int(index) >= from && int(index) < from + count; }
};

void drawRides(std::mt19937_64& rng, Plan& plan)
{
    Stretch stretch;
    if (chance(rng, IdenticalStretchPercent)) {
        stretch.from = uniform(rng, 0, 6);
        stretch.count = 2;
        stretch.lengthMs = uniform(rng, 2000, 20000);
        stretch.samples = uniform(rng, 30, 400);
        stretch.faultFirst = chance(rng, 50);
    }
    for (qint64 t = uniform(rng, 2000, 20000); t < plan.lengthMs;) {
        Ride r;
        r.startMs = t;
        r.number = int(plan.rides.size()) + 1;
        if (stretch.holds(plan.rides.size())) {
            // One length and one sample count, so one outcome; consecutive ones differ in kind.
            r.identical = true;
            r.lengthMs = stretch.lengthMs;
            r.samples = stretch.samples;
            const bool odd = (int(plan.rides.size()) - stretch.from) % 2 == 1;
            r.kind = odd != stretch.faultFirst ? sim::TripKind::Fault : sim::TripKind::Normal;
        } else {
            r.lengthMs = uniform(rng, 2000, 20000);
            r.samples = uniform(rng, 30, 400);
            r.kind = chance(rng, 10) ? sim::TripKind::Fault : sim::TripKind::Normal;
        }
        plan.rides.push_back(r);
        t = r.endMs() + rideInterval(rng);
    }
}

// The ride a moment at `ms` refers to: the first whose start (at the start) or end (at the end)
// is still near or to come, or, for the others, that has not ended by then.
const Ride* rideAfter(const Plan& plan, qint64 ms, Moment m)
{
    const auto it = std::find_if(plan.rides.begin(), plan.rides.end(), [&](const Ride& r) {
        switch (m) {
        case Moment::RideStart: return r.startMs + NearRideMs > ms;
        case Moment::RideEnd: return r.endMs() + NearRideMs > ms;
        default: return r.endMs() > ms;
        }
    });
    return it == plan.rides.end() ? nullptr : &*it;
}

// The act's moment tied to a ride at or after `t`; without one it comes at `t`, any moment.
void placeAtRide(std::mt19937_64& rng, const Plan& plan, Act& a, qint64 t)
{
    a.atMs = t;
    if (a.moment == Moment::Any)
        return;
    const Ride* r = rideAfter(plan, t, a.moment);
    if (!r) {
        a.moment = Moment::Any;
        return;
    }
    a.ride = r->number;
    switch (a.moment) {
    case Moment::DuringRide:
        a.offsetMs = int(std::max<qint64>(t, r->startMs + uniform(rng, 100, r->lengthMs - 100)) - r->startMs);
        break;
    case Moment::RideStart:
    case Moment::RideEnd: a.offsetMs = uniform(rng, -NearRideMs, NearRideMs); break;
    case Moment::RecordComingIn: a.intoMs = uniform(rng, 0, recordMs(r->samples)); break;
    case Moment::Any: break;
    }
    a.atMs = anchoredMs(a, r->startMs, r->endMs());
}

void drawFault(std::mt19937_64& rng, Act& a, int reply)
{
    a.kind = ActKind::ReplyFault;
    a.reply = reply;
    // A bad sum is a status record's fault; the others' damage is their header or length.
    const int first = FaultReply(reply) == FaultReply::Status ? int(FaultKind::BadSum) : int(FaultKind::WrongHeader);
    a.variant = uniform(rng, first, int(FaultKind::Stalled));
    const int length = FaultReply(reply) == FaultReply::Status ? 37 : FaultReply(reply) == FaultReply::LiveState ? 58 : 5000;
    if (FaultKind(a.variant) == FaultKind::Truncated)
        a.amount = uniform(rng, 1, std::min(length - 1, 400));
    if (FaultKind(a.variant) == FaultKind::Stalled)
        a.amount = uniform(rng, 0, length - 1);
    a.holdMs = uniform(rng, 500, 20000);
}

void drawDetails(std::mt19937_64& rng, Act& a)
{
    switch (a.kind) {
    case ActKind::Dialog:
    case ActKind::Box:
        a.variant = uniform(rng, 0, 2);
        a.holdMs = standMs(rng);
        break;
    case ActKind::TerminalWindow:
    case ActKind::ModemWindow:
    case ActKind::Pause: a.holdMs = openMs(rng); break;
    case ActKind::WholeLog:
    case ActKind::NewestLog:
    case ActKind::FetchByHand:
        a.holdMs = uniform(rng, 300, 20000);
        a.dialogWhileReply = chance(rng, 35);
        if (a.dialogWhileReply) {
            a.intoMs = uniform(rng, 0, 4000);
            a.dialogMs = standMs(rng);
        }
        break;
    case ActKind::ReplyFault: drawFault(rng, a, uniform(rng, 0, 2)); break;
    case ActKind::AdapterPulled:
        a.holdMs = chance(rng, 50) ? uniform(rng, 300, 3000) : uniform(rng, 10000, 90000);
        break;
    case ActKind::PageOk: a.holdMs = uniform(rng, 300, 5000); break;
    case ActKind::RecordingMode:
        a.variant = uniform(rng, 0, 1);
        a.holdMs = chance(rng, 50) ? uniform(rng, 3000, 15000) : uniform(rng, 15000, 45000);
        break;
    case ActKind::FolderUnusable: a.holdMs = uniform(rng, 2000, 30000); break;
    case ActKind::Reset:
    case ActKind::PortChoice:
    case ActKind::Language: break;
    }
}

// A trouble beside act `a`, beginning `shiftMs` from it (tied to its ride where `a` is).
Act besides(const Act& a, int shiftMs)
{
    Act f;
    f.beside = a.number;
    f.atMs = std::max<qint64>(0, a.atMs + shiftMs);
    if ((a.moment == Moment::RideStart || a.moment == Moment::RideEnd) && std::abs(a.offsetMs + shiftMs) <= NearRideMs) {
        f.moment = a.moment;
        f.ride = a.ride;
        f.offsetMs = a.offsetMs + shiftMs;
    }
    return f;
}

// The troubles drawn to stand beside `a`: another reply's fault beside a fault, a fault standing
// through a window, pause, dialog, box, view or mode, a fault standing as the adapter is pulled.
void drawBesides(std::mt19937_64& rng, const Act& a, std::vector<Act>& acts, bool always = false)
{
    switch (a.kind) {
    case ActKind::ReplyFault:
        if (!a.bothTries && (always || chance(rng, SecondFaultPercent))) {
            const int shift = uniform(rng, -2000, 3000);
            Act f = besides(a, shift);
            drawFault(rng, f, (a.reply + uniform(rng, 1, 2)) % 3);
            f.holdMs = std::max(f.holdMs, -shift + 1000);
            acts.push_back(f);
        }
        break;
    case ActKind::AdapterPulled:
        if (always || chance(rng, FaultBeforePullPercent)) {
            const int before = uniform(rng, 200, 3000);
            Act f = besides(a, -before);
            drawFault(rng, f, uniform(rng, 0, 2));
            f.holdMs = uniform(rng, before + 1000, 20000);
            acts.push_back(f);
        }
        break;
    default:
        if (standsWithAWindow(a.kind) && (always || chance(rng, FaultBesidePercent))) {
            Act f = besides(a, -uniform(rng, 0, 2000));
            drawFault(rng, f, uniform(rng, 0, 2));
            f.holdMs = uniform(rng, 2000, 20000);
            acts.push_back(f);
        }
        break;
    }
}

// A trip reply lost, stalled, cut or with a wrong header from about the ride's end, long enough
// that the recording's fetch (each try waits up to 5 s) and its second try both fail.
Act fetchFailsTwice(std::mt19937_64& rng, const Ride& r)
{
    Act a;
    a.kind = ActKind::ReplyFault;
    a.reply = int(FaultReply::Trip);
    a.bothTries = true;
    a.moment = Moment::RideEnd;
    a.ride = r.number;
    a.offsetMs = uniform(rng, -1000, 300);
    a.atMs = anchoredMs(a, r.startMs, r.endMs());
    a.variant = uniform(rng, int(FaultKind::WrongHeader), int(FaultKind::Stalled));
    const int length = r.samples * 58 + 2;
    if (FaultKind(a.variant) == FaultKind::Truncated)
        a.amount = uniform(rng, 1, std::min(length - 1, 400));
    if (FaultKind(a.variant) == FaultKind::Stalled)
        a.amount = uniform(rng, 0, length - 1);
    // Each try takes the record's time on the line or waits 5 s for it; the second goes out a
    // few seconds after the first has failed.
    a.holdMs = 2 * (recordMs(r.samples) + 5000) + uniform(rng, 3000, 10000);
    return a;
}

// The second of the identical rides run wholly unseen: the pause held over it, or the live
// state's replies lost from before its start to after its end. The status then names the same
// outcome as before it: only its record tells it from the first.
void hideSecondIdentical(std::mt19937_64& rng, const Plan& plan, const AddAct& add)
{
    const auto second = std::find_if(plan.rides.begin(), plan.rides.end(), [&](const Ride& r) {
        return r.identical && &r != &plan.rides.front() && (&r - 1)->identical;
    });
    if (second == plan.rides.end())
        return;
    Act a;
    a.kind = chance(rng, 50) ? ActKind::Pause : ActKind::ReplyFault;
    a.moment = Moment::RideStart;
    a.ride = second->number;
    a.offsetMs = -uniform(rng, 300, NearRideMs);
    a.atMs = anchoredMs(a, second->startMs, second->endMs());
    a.holdMs = int(second->endMs() - a.atMs) + uniform(rng, 1000, 4000);
    if (a.kind == ActKind::ReplyFault) {
        a.reply = int(FaultReply::LiveState);
        a.variant = int(FaultKind::Silent);
    }
    add(a);
}

// A ride hidden by the pause, and the status replies damaged or lost from the pause's end until
// after the next ride has ended: the look that would find the hidden ride cannot be answered
// before the next ride, seen whole, ends.
void hideAndBlindTheLook(std::mt19937_64& rng, const Plan& plan, const AddAct& add)
{
    std::vector<std::size_t> fit;
    for (std::size_t i = 0; i + 1 < plan.rides.size(); ++i)
        if (plan.rides[i + 1].startMs - plan.rides[i].endMs() >= 5000)
            fit.push_back(i);
    if (fit.empty())
        return;
    const Ride& hidden = plan.rides[fit[std::size_t(uniform(rng, 0, int(fit.size()) - 1))]];
    const Ride& next = *(&hidden + 1);
    Act pause;
    pause.kind = ActKind::Pause;
    pause.moment = Moment::RideStart;
    pause.ride = hidden.number;
    pause.offsetMs = -uniform(rng, 300, NearRideMs);
    pause.atMs = anchoredMs(pause, hidden.startMs, hidden.endMs());
    const qint64 pauseEnd = hidden.endMs() + uniform(rng, 1000, 3000);
    pause.holdMs = int(pauseEnd - pause.atMs);
    add(pause);
    Act fault;
    fault.kind = ActKind::ReplyFault;
    fault.reply = int(FaultReply::Status);
    fault.variant = chance(rng, 50) ? int(FaultKind::BadSum) : int(FaultKind::Silent);
    fault.atMs = pauseEnd - uniform(rng, 0, 500);
    fault.holdMs = int(next.endMs() + uniform(rng, 1000, 3000) - fault.atMs);
    add(fault);
}

// An act of `kind` within 1.5 s of a ride's start or end, the ride drawn; with its troubles
// beside it where `withTrouble`.
void addNearARide(std::mt19937_64& rng, const Plan& plan, ActKind kind, bool withTrouble, const AddAct& add)
{
    if (plan.rides.empty())
        return;
    const Ride& r = plan.rides[std::size_t(uniform(rng, 0, int(plan.rides.size()) - 1))];
    Act a;
    a.kind = kind;
    // The folder goes as a ride ends, so that its save fails.
    a.moment = kind == ActKind::FolderUnusable || chance(rng, 50) ? Moment::RideEnd : Moment::RideStart;
    a.ride = r.number;
    a.offsetMs = uniform(rng, -NearRideMs, NearRideMs);
    a.atMs = anchoredMs(a, r.startMs, r.endMs());
    drawDetails(rng, a);
    a = add(a);
    if (!withTrouble || a.number == 0)
        return;
    std::vector<Act> besideIt;
    drawBesides(rng, a, besideIt, true);
    for (const Act& b : besideIt)
        add(b);
}

// The compound cases each day of ten minutes holds at least: where the draw left one short,
// acts near a ride are added until it has them.
struct Least {
    int Reach::*count;
    int least;
    ActKind kind;
    bool withTrouble;
};
constexpr Least Leasts[] = {
    {&Reach::faultsAtOnce, 2, ActKind::ReplyFault, true},
    {&Reach::faultsWhileAdapterOut, 1, ActKind::AdapterPulled, true},
    {&Reach::actsUnderAFault, 2, ActKind::Pause, true},
    {&Reach::savesDue, 1, ActKind::FolderUnusable, false},
    {&Reach::modeSwitches, 1, ActKind::RecordingMode, false},
};
constexpr int TopUpTries = 4;
// Under a fault: a pause, a window or a dialog.
constexpr ActKind UnderAFault[] = {ActKind::Pause, ActKind::TerminalWindow, ActKind::ModemWindow, ActKind::Dialog};

void topUp(std::mt19937_64& rng, Plan& plan, int minutes, const AddAct& add)
{
    for (const Least& l : Leasts) {
        const int least = std::max(1, l.least * minutes / 10);
        for (int k = 0; k < TopUpTries && reachOf(plan).*l.count < least; ++k) {
            const ActKind kind = l.kind == ActKind::Pause ? UnderAFault[uniform(rng, 0, int(std::size(UnderAFault)) - 1)] : l.kind;
            addNearARide(rng, plan, kind, l.withTrouble, add);
        }
    }
}

// The acts numbered by their moments; `beside` follows the numbers.
void numberActs(Plan& plan)
{
    std::stable_sort(plan.acts.begin(), plan.acts.end(),
                     [](const Act& x, const Act& y) { return x.atMs < y.atMs; });
    std::map<int, int> renumbered;
    for (std::size_t i = 0; i < plan.acts.size(); ++i)
        renumbered[plan.acts[i].number] = int(i) + 1;
    for (Act& a : plan.acts) {
        a.number = renumbered[a.number];
        if (a.beside)
            a.beside = renumbered[a.beside];
    }
}

}  // namespace

Plan makePlan(std::mt19937_64& rng, int minutes)
{
    Plan plan;
    plan.lengthMs = qint64(minutes) * 60000;
    drawRides(rng, plan);

    // Until numbered by their moments, an act's number is the order it was drawn in.
    const AddAct place = [&plan](Act a) {
        a.number = int(plan.acts.size()) + 1;
        plan.acts.push_back(a);
        return a;
    };
    // The compound cases first: the acts drawn after keep off their moments. They draw from an
    // engine of their own, and so does an act drawn again, so that the rest of the day is drawn
    // as it would be without them.
    std::mt19937_64 own = rng;
    own.discard(OwnStreamAhead);
    const Reserved reserved = addCompounds(own, plan, minutes, place);
    const AddAct add = [&](Act a) {
        if (reserved.refuses(a)) {
            a.number = 0;
            return a;
        }
        return place(a);
    };
    for (qint64 t = uniform(rng, 1000, 15000); t < plan.lengthMs; t += uniform(rng, 2000, 40000)) {
        const ActKind kind = drawWeighted(rng, Kinds);
        Act a;
        // Where the compound cases keep its moment, at another moment of the day.
        for (int k = 0; k < MomentTries && a.number == 0; ++k) {
            std::mt19937_64& from = k == 0 ? rng : own;
            a = Act{};
            a.kind = kind;
            a.moment = kind == ActKind::FolderUnusable ? drawWeighted(from, FolderMoments) : drawWeighted(from, Moments);
            placeAtRide(from, plan, a, k == 0 ? t : uniform(own, 0, int(plan.lengthMs)));
            drawDetails(from, a);
            a = add(a);
        }
        // Its troubles are drawn as they would be, and go with it.
        std::vector<Act> besideIt;
        drawBesides(rng, a, besideIt);
        if (a.number == 0)
            continue;
        for (const Act& b : besideIt)
            add(b);
    }
    // A few rides, each at most once.
    const int failing = std::max(1, int(qint64(uniform(rng, FetchFailsTwiceLeast, FetchFailsTwiceMost)) * minutes / 10));
    std::vector<int> rides(plan.rides.size());
    for (std::size_t i = 0; i < rides.size(); ++i)
        rides[i] = int(i);
    int k = 0;
    // Now and then two rides in a row: the second's fetch fails twice after the first was said.
    if (rides.size() >= 2 && chance(rng, TwoFailingInARowPercent)) {
        const int first = uniform(rng, 0, int(rides.size()) - 2);
        place(fetchFailsTwice(rng, plan.rides[std::size_t(first)]));
        place(fetchFailsTwice(rng, plan.rides[std::size_t(first) + 1]));
        rides.erase(rides.begin() + first, rides.begin() + first + 2);
        k = 2;
    }
    for (; k < failing && !rides.empty(); ++k) {
        const int pick = uniform(rng, 0, int(rides.size()) - 1);
        place(fetchFailsTwice(rng, plan.rides[std::size_t(rides[std::size_t(pick)])]));
        rides.erase(rides.begin() + pick);
    }
    // These compound cases stand where they fall.
    if (chance(rng, HiddenIdenticalPercent))
        hideSecondIdentical(rng, plan, place);
    if (chance(rng, LookUnansweredPercent))
        hideAndBlindTheLook(rng, plan, place);
    topUp(rng, plan, minutes, add);
    numberActs(plan);
    return plan;
}

}  // namespace day
