// The world's side of the day: the converter's rides started at their moments, and the troubles
// of the line (a fault set for each reply, several standing at once), the adapter and the
// recording's folder set and ended beside the technician. A moment tied to a ride follows the
// ride as it ran: a ride that begins late takes its acts along. The simulator's clock keeps the
// line's moments: the requests of a tick after its live state's meet the converter a moment
// later, and a ride's end can be put between them.
#include "day_driver.h"

#include <algorithm>

namespace day {

namespace {
// How long an act tied to a ride waits for that ride to begin, and for its record to come in.
constexpr qint64 LateRideMs = 60000;
constexpr qint64 RecordAwaitedMs = 15000;
constexpr int LookAgainMs = 100;
// The shortest ride the converter runs; how long a ride whose end is put in a tick waits for the
// polling to run steady.
constexpr qint64 ShortestRideMs = 2000;
constexpr qint64 SteadyAwaitedMs = 20000;
}  // namespace

void ProgramDay::planTheWorld()
{
    for (int i = 0; i < int(plan_.rides.size()); ++i)
        at(plan_.rides[i].startMs, [this, i] { startRide(i); });
    for (const Act& a : plan_.acts) {
        std::function<void()> what;
        if (a.kind == ActKind::ReplyFault)
            what = [this, &a] { beginFault(a); };
        else if (a.kind == ActKind::AdapterPulled)
            what = [this, &a] { pullAdapter(a); };
        else if (a.kind == ActKind::FolderUnusable)
            what = [this, &a] { unusableFolder(a); };
        else
            continue;
        at(a.atMs, [this, &a, what] { atActsMoment(a, what, dayMs()); });
    }
}

int ProgramDay::rideIndex(int number) const
{
    for (int i = 0; i < int(plan_.rides.size()); ++i)
        if (plan_.rides[i].number == number)
            return i;
    return -1;
}

std::optional<qint64> ProgramDay::momentAsRun(const Act& a) const
{
    const int i = a.moment == Moment::Any ? -1 : rideIndex(a.ride);
    if (i < 0)
        return a.atMs;
    const RideRun& run = rides_[std::size_t(i)];
    if (run.started)
        return anchoredMs(a, run.startMs, run.endMs);
    if (dayMs() >= plan_.rides[std::size_t(i)].startMs)
        return std::nullopt;   // due, and not begun yet
    return a.atMs;
}

void ProgramDay::atActsMoment(const Act& a, std::function<void()> what, qint64 dueMs)
{
    const auto again = [this, &a, what, dueMs] { atActsMoment(a, what, dueMs); };
    const std::optional<qint64> when = momentAsRun(a);
    if (!when && dayMs() - dueMs < LateRideMs) {
        at(dayMs() + LookAgainMs, again);
        return;
    }
    if (when && *when > dayMs()) {
        at(*when, again);
        return;
    }
    if (a.moment == Moment::RecordComingIn && when) {
        if (receivingTrip()) {
            at(dayMs() + a.intoMs, what);
            return;
        }
        if (dayMs() - *when < RecordAwaitedMs) {
            at(dayMs() + LookAgainMs / 2, again);
            return;
        }
    }
    what();
}

void ProgramDay::awaitActsMoment(const Act& a)
{
    advanceTo(a.atMs);
    const qint64 due = dayMs();
    while (!stopped()) {
        const std::optional<qint64> when = momentAsRun(a);
        if (when) {
            advanceTo(*when);
            return;
        }
        if (dayMs() - due >= LateRideMs)
            return;
        advanceFor(LookAgainMs);
    }
}

void ProgramDay::startRide(int i)
{
    // The program's clock may have jumped past the ride's moment (a wait for a reply that does
    // not come runs the clock to its deadline at once): the ride begins now, and not before the
    // one before has begun (it may wait for steady polling) and ended: the converter runs one
    // ride at a time.
    if (i > 0 && !rides_[i - 1].started) {
        at(dayMs() + LookAgainMs, [this, i] { startRide(i); });
        return;
    }
    if (i > 0 && rides_[i - 1].endMs + 500 > dayMs()) {
        at(rides_[i - 1].endMs + 500, [this, i] { startRide(i); });
        return;
    }
    const Ride& r = plan_.rides[i];
    // A ride whose end is put in a tick begins once the polling runs steady, so that the ticks
    // to come can be foretold.
    if (r.endAt != EndAt::AsDrawn && !pollingSteady() && dayMs() - r.startMs < SteadyAwaitedMs) {
        at(dayMs() + LookAgainMs, [this, i] { startRide(i); });
        return;
    }
    const qint64 lineStartMs = [this] {
        std::lock_guard<std::mutex> l(moments_->mutex);
        return moments_->now();
    }();
    const int lengthMs = lengthAsRun(i, lineStartMs);
    // Set after the start: a ride before that ended unseen is stored as it ran.
    sim.startScriptedTrip(lengthMs, r.samples, r.kind);
    sim.setIdenticalRides(r.identical);
    RideRun& run = rides_[i];
    run.started = true;
    run.faultTrip = r.kind == sim::TripKind::Fault;
    run.startMs = lineStartMs - dayStartMs_;   // on the converter's clock
    run.endMs = run.startMs + lengthMs;
    at(run.endMs, [this, i] { tell(QStringLiteral("ride %1 ends").arg(plan_.rides[i].number) + unseenBy()); });
    run.number = sim.nextRide();
    run.record = sim::tripRecord(sim::scriptedTripSamples(r.samples, lengthMs, r.kind, run.number));
    QString own;
    // Two rides in a row alike in every byte cannot be told apart: one that would be (its ride
    // before left out of a reduced day) runs as a ride of its own.
    if (r.identical && i > 0 && rides_[i - 1].started && rides_[i - 1].record == run.record
        && rides_[i - 1].endMs - rides_[i - 1].startMs == lengthMs) {
        sim.setIdenticalRides(false);
        run.number = sim.nextRide();
        run.record = sim::tripRecord(sim::scriptedTripSamples(r.samples, lengthMs, r.kind, run.number));
        own = QStringLiteral(", not identical: the ride before is alike in every byte");
    }
    if (lengthMs != r.lengthMs)
        own += QStringLiteral(", %1 s as run").arg(double(lengthMs) / 1000.0, 0, 'f', 3);
    const qint64 late = run.startMs - r.startMs;
    tell(QStringLiteral("ride %1 begins (%2), the converter's ride %3%4%5")
             .arg(r.number)
             .arg(describe(r))
             .arg(run.number == sim::ProfileRide ? QStringLiteral("(profile)") : QString::number(run.number))
             .arg(own)
             .arg(late > 100 ? QStringLiteral(", %1 s late").arg(double(late) / 1000.0, 0, 'f', 1) : QString()));
}

// ---- the line's moments -----------------------------------------------------------------------

qint64 ProgramDay::LineMoments::now()
{
    if (!clock)
        return lastMs;
    const qint64 c = clock->monotonicMs();
    lastMs = std::max(lastMs, c + (c == liveAskedAtMs ? 1 : 0));
    return lastMs;
}

void ProgramDay::keepTheLinesMoments()
{
    {
        std::lock_guard<std::mutex> l(moments_->mutex);
        moments_->clock = &p->ctx.clock;
        moments_->liveAskedAtMs = -1;
        moments_->lastMs = 0;
    }
    sim.setTimeSource([moments = moments_] {
        std::lock_guard<std::mutex> l(moments->mutex);
        return moments->now();
    });
}

qint64 ProgramDay::metOnTheLine(const QString& command)
{
    std::lock_guard<std::mutex> l(moments_->mutex);
    if (!moments_->clock)
        return -1;
    const qint64 met = moments_->now();
    if (command == QStringLiteral("AZ?"))
        moments_->liveAskedAtMs = moments_->clock->monotonicMs();
    return met;
}

bool ProgramDay::pollingSteady()
{
    const Switches& sw = p->st.sw;
    return sw.Online && !sw.StartupInProgress && sw.Owner == LineOwner::Polling && sw.PollingActive
           && !sw.PollingHeldByDialog && !sw.LinkPaused && !program->link().line().reception()
           && !p->st.req.ReadTripRecordsRequest && p->frame.view() == MainView::Home
           && p->timers.isTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife);
}

int ProgramDay::lengthAsRun(int index, qint64 lineStartMs)
{
    const Ride& r = plan_.rides[std::size_t(index)];
    const IntervalTimer& loop = p->timers.timer(LinkTimer::Timer_Hauptprogrammschleife);
    if (r.endAt == EndAt::AsDrawn || r.identical || !loop.isEnabled() || loop.interval() <= 0)
        return r.lengthMs;
    // The ticks to come while the polling runs undisturbed: each asks the live state, and the
    // fourth live state since the last status is followed by the status in its tick.
    const qint64 period = loop.interval();
    qint64 first = loop.dueAt();
    qint64 step = period;
    if (r.endAt == EndAt::BeforeAStatus) {
        first += period * (((3 - int(p->st.link.StatePollCount)) % 4 + 4) % 4);
        step = 4 * period;
    }
    // The tick nearest the drawn end that leaves the ride its shortest length; the end comes the
    // moment after that tick's live state.
    const qint64 drawnEnd = lineStartMs + r.lengthMs;
    qint64 k = drawnEnd > first ? (drawnEnd - first + step / 2) / step : 0;
    while (first + k * step + 1 - lineStartMs < ShortestRideMs)
        ++k;
    return int(first + k * step + 1 - lineStartMs);
}

void ProgramDay::watchTheEnds(const QString& command, qint64 metMs)
{
    if (metMs < 0)
        return;
    if (command == QStringLiteral("AZ?")) {
        liveMetMs_ = metMs;
        return;
    }
    if (command != QStringLiteral("AY?"))
        return;
    for (int i = 0; i < int(rides_.size()); ++i) {
        const qint64 end = dayStartMs_ + rides_[std::size_t(i)].endMs;
        if (rides_[std::size_t(i)].started && end > liveMetMs_ && end <= metMs && endsStatusFirst_.insert(i).second)
            tell(QStringLiteral("the end of ride %1 met by a status %2 ms after it, before any live state: the status "
                                "names the new trip while the ride is seen running")
                     .arg(plan_.rides[std::size_t(i)].number)
                     .arg(metMs - end));
    }
}

QString ProgramDay::faultsStanding() const
{
    QStringList standing;
    for (const auto& [command, act] : faultsStanding_)
        standing << QStringLiteral("%1 (act %2)").arg(command).arg(act);
    return standing.join(QStringLiteral(", "));
}

void ProgramDay::beginFault(const Act& a)
{
    sim::Faults f;
    switch (FaultKind(a.variant)) {
    case FaultKind::BadSum: f.badSum = true; break;
    case FaultKind::WrongHeader: f.wrongHeader = true; break;
    case FaultKind::Truncated: f.truncateBy = a.amount; break;
    case FaultKind::Silent: f.silent = true; break;
    case FaultKind::Stalled: f.stallAfter = a.amount; break;
    }
    const QString command = faultCommand(a);
    QString beside = faultsStanding();
    if (adapterOut_)
        beside += (beside.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("the adapter out");
    sim.setFaultsFor(command, f);
    faultsStanding_[command] = a.number;   // in place of one standing for the same reply
    tell(QStringLiteral("[world %1] ").arg(a.number) + describe(a)
         + (beside.isEmpty() ? QString() : QStringLiteral("; standing: ") + beside));
    at(dayMs() + a.holdMs, [this, command, n = a.number] {
        const auto it = faultsStanding_.find(command);
        if (it == faultsStanding_.end() || it->second != n)
            return;   // another took its place and ends with its own time
        sim.clearFaultsFor(command);
        faultsStanding_.erase(it);
        tell(QStringLiteral("[world] the %1 replies are whole again").arg(command));
    });
}

void ProgramDay::pullAdapter(const Act& a)
{
    if (adapterOut_) {
        tell(QStringLiteral("%1: left out, the adapter is out").arg(describe(a)));
        return;
    }
    sim.unplug();
    adapterOut_ = true;
    const QString standing = faultsStanding();
    tell(QStringLiteral("[world %1] ").arg(a.number) + describe(a)
         + (standing.isEmpty() ? QString() : QStringLiteral("; faults standing: ") + standing));
    at(dayMs() + a.holdMs, [this] {
        if (!adapterOut_)
            return;
        sim.replug();
        adapterOut_ = false;
        tell(QStringLiteral("[world] the adapter is back"));
    });
}

void ProgramDay::unusableFolder(const Act& a)
{
    // Its parent does not exist and the program makes one level only: every save fails, also
    // for root. The files are looked for in the day's folder all the same.
    TripRecordingSettings& settings = p->program.trip().settings();
    settings.setFolder(dir.filePath(QStringLiteral("Laufwerk_fehlt/QMT_FAZ")));
    folderGoneBy_ = a.number;
    tell(QStringLiteral("[world %1] ").arg(a.number) + describe(a) + QStringLiteral(": ") + settings.folder());
    at(dayMs() + a.holdMs, [this, n = a.number] {
        if (folderGoneBy_ != n)
            return;   // another took its place and ends with its own time
        p->program.trip().settings().setFolder(folderAsSet_);
        folderGoneBy_ = 0;
        tell(QStringLiteral("[world] the recording's folder is back"));
    });
}

}  // namespace day
