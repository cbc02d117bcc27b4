#include "day_plan.h"

#include <algorithm>

namespace day {

int uniform(std::mt19937_64& rng, int lo, int hi)
{
    if (hi <= lo)
        return lo;
    return lo + int(rng() % std::uint64_t(hi - lo + 1));
}

bool chance(std::mt19937_64& rng, int percent) { return uniform(rng, 0, 99) < percent; }

int recordMs(int samples) { return int(qint64(samples * 58 + 2) * 521 / 1000); }

const char* actName(ActKind kind)
{
    switch (kind) {
    case ActKind::Dialog: return "dialog";
    case ActKind::Box: return "box";
    case ActKind::TerminalWindow: return "terminal window";
    case ActKind::ModemWindow: return "modem window";
    case ActKind::Pause: return "pause";
    case ActKind::WholeLog: return "whole event log";
    case ActKind::NewestLog: return "newest event log";
    case ActKind::FetchByHand: return "fetch by hand";
    case ActKind::ReplyFault: return "reply fault";
    case ActKind::AdapterPulled: return "adapter pulled";
    case ActKind::Reset: return "RESET";
    case ActKind::PortChoice: return "port chosen again";
    case ActKind::Language: return "language switched";
    case ActKind::PageOk: return "page OK";
    }
    return "?";
}

bool technicians(ActKind kind) { return kind != ActKind::ReplyFault && kind != ActKind::AdapterPulled; }

const char* momentName(Moment m)
{
    switch (m) {
    case Moment::Any: return "any moment";
    case Moment::DuringRide: return "during ride";
    case Moment::RideEnd: return "at the end of ride";
    case Moment::RecordComingIn: return "while the record comes in of ride";
    }
    return "?";
}

QString faultCommand(const Act& act)
{
    switch (FaultReply(act.reply)) {
    case FaultReply::Status: return QStringLiteral("AY?");
    case FaultReply::LiveState: return QStringLiteral("AZ?");
    case FaultReply::Trip: return QStringLiteral("AZA");
    }
    return QString();
}

namespace {

const char* dialogName(DialogKind k)
{
    switch (k) {
    case DialogKind::ParameterOpen: return "parameter open";
    case DialogKind::ParameterSave: return "parameter save";
    case DialogKind::TripFile: return "trip file";
    }
    return "?";
}
const char* boxName(BoxKind k)
{
    switch (k) {
    case BoxKind::PrintNotice: return "print notice";
    case BoxKind::SendQuestionCancelled: return "send question, cancelled";
    case BoxKind::SendQuestionAnswered: return "send question, answered OK";
    }
    return "?";
}
const char* faultName(FaultKind k)
{
    switch (k) {
    case FaultKind::BadSum: return "bad sum";
    case FaultKind::WrongHeader: return "wrong header";
    case FaultKind::Truncated: return "truncated by";
    case FaultKind::Silent: return "lost";
    case FaultKind::Stalled: return "stalled after";
    }
    return "?";
}

// The pause between two rides: mostly seconds, often a minute or so, now and then minutes.
int rideInterval(std::mt19937_64& rng)
{
    const int r = uniform(rng, 0, 99);
    if (r < 45)
        return uniform(rng, 3000, 20000);
    if (r < 85)
        return uniform(rng, 20000, 90000);
    return uniform(rng, 90000, 240000);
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

struct Weighted {
    ActKind kind;
    int weight;
};
constexpr Weighted Weights[] = {
    {ActKind::Dialog, 10},       {ActKind::Box, 10},         {ActKind::TerminalWindow, 5},
    {ActKind::ModemWindow, 5},   {ActKind::Pause, 7},        {ActKind::WholeLog, 6},
    {ActKind::NewestLog, 6},     {ActKind::FetchByHand, 7},  {ActKind::ReplyFault, 14},
    {ActKind::AdapterPulled, 7}, {ActKind::Reset, 5},        {ActKind::PortChoice, 5},
    {ActKind::Language, 4},      {ActKind::PageOk, 5},
};

ActKind drawKind(std::mt19937_64& rng)
{
    int total = 0;
    for (const Weighted& w : Weights)
        total += w.weight;
    int r = uniform(rng, 0, total - 1);
    for (const Weighted& w : Weights) {
        if (r < w.weight)
            return w.kind;
        r -= w.weight;
    }
    return ActKind::Reset;
}

void drawFault(std::mt19937_64& rng, Act& a)
{
    a.reply = uniform(rng, 0, 2);
    const FaultReply reply = FaultReply(a.reply);
    // A bad sum is a status record's fault; the others' damage is their header or length.
    const int first = reply == FaultReply::Status ? int(FaultKind::BadSum) : int(FaultKind::WrongHeader);
    a.variant = uniform(rng, first, int(FaultKind::Stalled));
    const int length = reply == FaultReply::Status ? 37 : reply == FaultReply::LiveState ? 58 : 5000;
    if (FaultKind(a.variant) == FaultKind::Truncated)
        a.amount = uniform(rng, 1, std::min(length - 1, 400));
    if (FaultKind(a.variant) == FaultKind::Stalled)
        a.amount = uniform(rng, 0, length - 1);
    a.holdMs = uniform(rng, 500, 20000);
}

}  // namespace

QString describe(const Ride& r)
{
    return QStringLiteral("%1 samples, %2 s%3")
        .arg(r.samples)
        .arg(double(r.lengthMs) / 1000.0, 0, 'f', 1)
        .arg(r.kind == sim::TripKind::Fault ? QStringLiteral(", fault trip") : QString());
}

QString describe(const Act& a)
{
    QString s = QString::fromLatin1(actName(a.kind));
    switch (a.kind) {
    case ActKind::Dialog: s += QStringLiteral(" (%1)").arg(QString::fromLatin1(dialogName(DialogKind(a.variant)))); break;
    case ActKind::Box: s += QStringLiteral(" (%1)").arg(QString::fromLatin1(boxName(BoxKind(a.variant)))); break;
    case ActKind::ReplyFault:
        s += QStringLiteral(" (%1 %2").arg(faultCommand(a), QString::fromLatin1(faultName(FaultKind(a.variant))));
        if (FaultKind(a.variant) == FaultKind::Truncated || FaultKind(a.variant) == FaultKind::Stalled)
            s += QStringLiteral(" %1 bytes").arg(a.amount);
        s += QLatin1Char(')');
        break;
    default: break;
    }
    if (a.holdMs > 0)
        s += QStringLiteral(", %1 s").arg(double(a.holdMs) / 1000.0, 0, 'f', 1);
    if (a.moment != Moment::Any)
        s += QStringLiteral(", %1 %2").arg(QString::fromLatin1(momentName(a.moment))).arg(a.ride);
    if (a.moment == Moment::RecordComingIn)
        s += QStringLiteral(" +%1 ms").arg(a.intoMs);
    if (a.dialogWhileReply)
        s += QStringLiteral(", a dialog %1 ms into its reply for %2 s")
                 .arg(a.intoMs)
                 .arg(double(a.dialogMs) / 1000.0, 0, 'f', 1);
    return s;
}

Plan makePlan(std::mt19937_64& rng, int minutes)
{
    Plan plan;
    plan.lengthMs = qint64(minutes) * 60000;

    for (qint64 t = uniform(rng, 2000, 20000); t < plan.lengthMs;) {
        Ride r;
        r.startMs = t;
        r.lengthMs = uniform(rng, 2000, 20000);
        r.samples = uniform(rng, 30, 400);
        r.kind = chance(rng, 10) ? sim::TripKind::Fault : sim::TripKind::Normal;
        r.number = int(plan.rides.size()) + 1;
        plan.rides.push_back(r);
        t = r.endMs() + rideInterval(rng);
    }

    for (qint64 t = uniform(rng, 1000, 15000); t < plan.lengthMs;) {
        Act a;
        a.kind = drawKind(rng);
        const int m = uniform(rng, 0, 99);
        a.moment = m < 40 ? Moment::Any : m < 60 ? Moment::DuringRide : m < 80 ? Moment::RideEnd : Moment::RecordComingIn;
        a.atMs = t;
        if (a.moment != Moment::Any) {
            const auto next = std::find_if(plan.rides.begin(), plan.rides.end(),
                                           [&](const Ride& r) { return r.endMs() > t; });
            if (next == plan.rides.end()) {
                a.moment = Moment::Any;
            } else {
                const Ride& r = *next;
                a.ride = r.number;
                switch (a.moment) {
                case Moment::DuringRide: a.atMs = std::max(t, r.startMs + uniform(rng, 100, r.lengthMs - 100)); break;
                case Moment::RideEnd: a.atMs = r.endMs() + uniform(rng, -300, 500); break;
                case Moment::RecordComingIn:
                    a.atMs = r.endMs();
                    a.intoMs = uniform(rng, 0, recordMs(r.samples));
                    break;
                case Moment::Any: break;
                }
            }
        }
        switch (a.kind) {
        case ActKind::Dialog:
            a.variant = uniform(rng, 0, 2);
            a.holdMs = standMs(rng);
            break;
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
        case ActKind::ReplyFault: drawFault(rng, a); break;
        case ActKind::AdapterPulled:
            a.holdMs = chance(rng, 50) ? uniform(rng, 300, 3000) : uniform(rng, 10000, 90000);
            break;
        case ActKind::PageOk: a.holdMs = uniform(rng, 300, 5000); break;
        case ActKind::Reset:
        case ActKind::PortChoice:
        case ActKind::Language: break;
        }
        plan.acts.push_back(a);
        t += uniform(rng, 2000, 40000);
    }
    std::stable_sort(plan.acts.begin(), plan.acts.end(),
                     [](const Act& x, const Act& y) { return x.atMs < y.atMs; });
    for (std::size_t i = 0; i < plan.acts.size(); ++i)
        plan.acts[i].number = int(i) + 1;
    return plan;
}

}  // namespace day
