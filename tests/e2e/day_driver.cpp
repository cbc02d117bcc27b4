/*
 * Drives one simulated day: a seeded plan of rides and technician acts is played against the
 * program on a virtual clock, with world_ holding timed happenings that fire between runs of the
 * program's event loop. playDay sets up the converter and the program, starts it, enters service
 * mode and plans the world, then performs each technician's act at its moment and ends and checks
 * the day. advanceTo and advanceUntil move the clock on, firing due world entries first and
 * stopping the day at the first test failure. At each step watch drains the commands the simulated
 * converter received (queued by its observer under commandsMutex_) and turns them, boxes, views,
 * ledger states, receptions and new files into the trace and the counters the end checks read.
 */
#include "day_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "support/file_bytes.h"

namespace day {

namespace {
// The wall clock the day runs on: a working day's morning, the same for every run.
const QDateTime DayBegins(QDate(2024, 6, 12), QTime(7, 0));
// A standing notice is clicked away a random 0.5 to 30 s after watch first sees one on screen.
constexpr int NoticeStandsMinMs = 500;
constexpr int NoticeStandsMaxMs = 30000;
// watch looks at the trip folder at most once per second of the day's clock; endTheDay also looks
// directly.
constexpr int FilesLookEveryMs = 1000;

// The ledger's state in the trace's words; watch tells it only when the words change, and a value
// outside these cases reads "?".
const char* stateName(TripLedger::State st)
{
    switch (st) {
    case TripLedger::State::Idle: return "idle";
    case TripLedger::State::TripRunning: return "a trip runs";
    case TripLedger::State::Unknown: return "waits for the converter's last trip";
    case TripLedger::State::AwaitTripEnded: return "waits for the trip (seen ending)";
    case TripLedger::State::AwaitNew: return "waits for the trip (new outcome)";
    case TripLedger::State::AwaitAgain: return "waits for the trip (again)";
    case TripLedger::State::Retry: return "waits for the trip, the second try";
    case TripLedger::State::StatusUnreadable: return "waits for a readable status";
    case TripLedger::State::OnTheLine: return "its fetch on the line";
    case TripLedger::State::Keeping: return "keeps its record";
    case TripLedger::State::Held: return "holds a trip said lost";
    case TripLedger::State::SpanLook: return "looks at the status (after a span)";
    case TripLedger::State::AwaitedLook: return "looks at the status (for the trip awaited)";
    case TripLedger::State::CutLook: return "looks at the status (after a cut)";
    case TripLedger::State::AfterFetchLook: return "looks at the status (after its fetch)";
    }
    return "?";
}
}  // namespace

// The test's name part, e.g. seed 3 of 10 minutes gives "Seed_3_10min".
std::string dayName(const DayParam& d)
{
    return "Seed_" + std::to_string(d.seed) + "_" + std::to_string(d.minutes) + "min";
}

void PrintTo(const DayParam& d, std::ostream* os) { *os << "seed " << d.seed << ", " << d.minutes << " minutes"; }

// With a non-empty seed in the environment only that one day runs, its minutes from the second
// variable when set and raised to at least 1 (so "0" or text gives 1), otherwise DayParam's own
// default; without it four ten-minute days of seeds 1 to 4.
std::vector<DayParam> daysToRun()
{
    if (const char* seed = std::getenv("LORVEX_DAY_SEED"); seed && *seed) {
        DayParam d;
        d.seed = std::strtoull(seed, nullptr, 10);
        if (const char* minutes = std::getenv("LORVEX_DAY_MINUTES"); minutes && *minutes)
            d.minutes = std::max(1, std::atoi(minutes));
        return {d};
    }
    return {DayParam{1, 10}, DayParam{2, 10}, DayParam{3, 10}, DayParam{4, 10}};
}

// Keeps, in their order, the items whose number is in the comma list; a null or empty list keeps
// all, and a list naming none leaves the vector empty, e.g. "3,7" keeps items 3 and 7.
template <class T>
void keepOnly(std::vector<T>& items, const char* numbers)
{
    if (!numbers || !*numbers)
        return;
    const QStringList named = QString::fromLatin1(numbers).split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<T> kept;
    for (const T& item : items)
        if (named.contains(QString::number(item.number)))
            kept.push_back(item);
    items = kept;
}

// The shell line that replays this one day alone, offscreen, through the environment variables
// daysToRun and runDay read.
std::string replayCommand(const DayParam& d)
{
    return "LORVEX_DAY_SEED=" + std::to_string(d.seed) + " LORVEX_DAY_MINUTES=" + std::to_string(d.minutes)
           + " QT_QPA_PLATFORM=offscreen " + LORVEX_BINARY_DIR + "/test_e2e --gtest_filter='Day/Day.*'";
}

void ProgramDay::SetUp()
{
    // The default locale is set before the base fixture starts the program, so whatever reads it
    // formats alike on every machine.
    QLocale::setDefault(QLocale::c());
    TripRecordingE2E::SetUp();
    converterBehindADeviceLink();   // the adapter can be pulled and put back
}

// The observer, the dialog answer and the box handler all capture this day, so they are dropped
// before the base fixture tears the program down.
void ProgramDay::TearDown()
{
    sim.setCommandObserver({});
    dialog_.drop();
    reporter.whileAsking = nullptr;
    TripRecordingE2E::TearDown();
}

// ---- the day ----------------------------------------------------------------------------------

void ProgramDay::runDay(const DayParam& param)
{
    // Seeded once here: the plan and every later draw (notice times, dialog holds) come from this
    // one generator, so a seed replays the same day as long as the draws come in the same order.
    rng_.seed(param.seed);
    Plan plan = makePlan(rng_, param.minutes);
    // Reducing a failing day: only the acts and rides named (their numbers in the trace).
    keepOnly(plan.acts, std::getenv("LORVEX_DAY_ACTS"));
    keepOnly(plan.rides, std::getenv("LORVEX_DAY_RIDES"));
    playDay(plan, "The day of seed " + std::to_string(param.seed) + " (" + std::to_string(param.minutes)
                      + " simulated minutes)",
            replayCommand(param));
}

void ProgramDay::playDay(const Plan& plan, const std::string& title, const std::string& replay)
{
    plan_ = plan;
    title_ = title;
    replay_ = replay;
    // One run per planned ride, indexed alike; modes_ starts with mode 1 at ms 0 so modes_.back()
    // has an entry from the start.
    rides_.assign(plan_.rides.size(), RideRun{});
    modes_ = {{0, 1}};   // "alle Fahrten aufzeichnen"

    // The converter: a full event log; the long replies come at the line's pace on the clock.
    sim.setEventCount(255);
    sim.setClockPace({QStringLiteral("AZA"), QStringLiteral("AEA"), QStringLiteral("AEB")});
    // The observer is guarded by a mutex; it stamps when each command met the line as it arrives,
    // and watch drains both lists under the same lock.
    sim.setCommandObserver([this](const sim::ReceivedCommand& c) {
        const qint64 met = metOnTheLine(c.text);
        std::lock_guard<std::mutex> l(commandsMutex_);
        commandsIn_ << c.text;
        metIn_.emplace_back(c.text, met);
    });
    // The parameter file the technician opens.
    writeAll(dir.filePath(QStringLiteral("Satz.ap4")), sim.image());

    // Every trip recorded, matching the first entry of modes_.
    setAutomaticRecording(1, 1);   // "alle Fahrten aufzeichnen"
    useVirtualTime();
    // Virtual time first, then the wall clock set by hand, so every run starts from the same wall
    // time.
    p->ctx.clock.setManual(DayBegins);
    keepTheLinesMoments();
    // A program that does not start ends the day at once, its trace printed.
    if (!startAndWaitOnline() || !runUntil([&] {
            return p->mainWindow.isVisible() && p->frame.isShown(FormName::Statusanzeige)
                   && !p->st.sw.StartupInProgress && p->st.sw.Online && recordingIdle();
        }, 8000)) {
        ADD_FAILURE() << "the program did not start: " << boxTexts().toStdString();
        printTheDay();
        return;
    }
    enterServiceMode();
    reporter.leaveNoticesOpen(true);   // the notices stand until the technician clicks them away
    // wallStart_ is the wall time the gap notes in watch are measured from.
    dayStartMs_ = nowMs();
    wallStart_ = p->ctx.clock.now();
    // The files present before the day are the baseline, so lookAtFiles attributes only files kept
    // during it.
    filesSeen_ = tripFiles();
    folderAsSet_ = p->program.trip().settings().folder();
    tell(QStringLiteral("the day begins: %1 minutes, %2 rides, %3 acts")
             .arg(double(plan_.lengthMs) / 60000.0, 0, 'f', 1)
             .arg(plan_.rides.size())
             .arg(plan_.acts.size()));
    tell(QStringLiteral("it reaches: ") + describe(reachOf(plan_)));

    planTheWorld();

    for (const Act& a : plan_.acts) {
        // Acts the technician does not do are skipped here.
        if (!technicians(a.kind))
            continue;
        awaitActsMoment(a);
        // Waits up to 15 s for a record coming in or for a compound's moment; it goes intoMs into
        // the record only if one is really coming, and perform decides on a compound's moment.
        if (a.moment == Moment::RecordComingIn) {
            // The ride's record asked for and coming in, then so far into it (not past a
            // compound's moment: the act is left out then).
            if (advanceUntil([&] { return receivingTrip() || runsIntoACompound(a); }, 15000) && receivingTrip())
                advanceFor(a.intoMs);
        }
        if (stopped())
            break;
        perform(a);
        if (stopped())
            break;
    }
    // Once stopped this returns at once; the end and its checks are left out, and the trace
    // printed on failure or when asked for.
    advanceTo(plan_.lengthMs);
    if (!stopped()) {
        endTheDay();
        checkTheDay();
    }
    if (HasFailure() || std::getenv("LORVEX_DAY_TRACE"))
        printTheDay();
}

// ---- the clock and the world ------------------------------------------------------------------

void ProgramDay::advanceTo(qint64 ms)
{
    // done never holds, so time runs to ms; a moment already past is clamped to zero, still firing
    // due world entries and one watch.
    advanceUntil([] { return false; }, ms - dayMs());
}

bool ProgramDay::advanceUntil(const std::function<bool()>& done, qint64 limitMs)
{
    // Each round fires every due world entry, stops on the first failure, watches and checks done,
    // then runs the event loop to the earlier of the end and the next entry; e.g. at 10 000 with
    // end 12 000 and an entry at 10 500 it runs 500 ms, fires it, then runs 1 500.
    const qint64 end = dayMs() + std::max<qint64>(0, limitMs);
    for (;;) {
        while (!world_.empty() && world_.begin()->first <= dayMs()) {
            // Moved out and erased before it runs, since it may add entries to world_ itself.
            auto what = std::move(world_.begin()->second);
            world_.erase(world_.begin());
            what();
        }
        if (!stopped_ && HasFailure()) {
            stopped_ = true;
            tell(QStringLiteral("the day stops at its first failure"));
        }
        if (stopped_)
            return false;
        watch();
        if (done())
            return true;
        if (dayMs() >= end)
            return false;
        qint64 next = end;
        if (!world_.empty())
            next = std::min(next, std::max(dayMs(), world_.begin()->first));
        bool finished = false;
        runUntil([&] {
            watch();
            finished = done();
            return finished || stopped_ || HasFailure();
        }, int(next - dayMs()));
        if (finished)
            return true;
    }
}

// ---- the watch --------------------------------------------------------------------------------

void ProgramDay::watch()
{
    if (!program)
        return;
    QStringList in;
    std::vector<std::pair<QString, qint64>> met;
    {
        std::lock_guard<std::mutex> l(commandsMutex_);
        in.swap(commandsIn_);
        met.swap(metIn_);
    }
    // The ends are judged by the moment each command met the line, not the moment watch drains it.
    for (const auto& [command, ms] : met)
        watchTheEnds(command, ms);
    for (const QString& c : in) {
        if (c == QStringLiteral("AZ?")) {
            if (lastPollMs_ >= 0 && dayMs() - lastPollMs_ > 2000)
                tell(QStringLiteral("the live state asked again after %1 s").arg(double(dayMs() - lastPollMs_) / 1000.0, 0, 'f', 1));
            // A live-state poll counts as whole only with the adapter in and no fault standing for
            // it.
            lastPollMs_ = dayMs();
            // Answered whole: no fault stands for the live state, and the adapter is in.
            if (!adapterOut_ && !faultsStanding_.count(QStringLiteral("AZ?")))
                wholePollsMs_.push_back(dayMs());
        }
        if (c == QStringLiteral("AZA"))
            tripAsksMs_.push_back(dayMs());
        // Each command starting with "Ap" counts as one write frame and each "AEC" as a clear;
        // checkWrites compares them with what was asked.
        if (c.startsWith(QStringLiteral("Ap")))
            ++writeFrames_;
        if (c == QStringLiteral("AEC"))
            ++clears_;
        if (c.startsWith(QStringLiteral("Ap")) || c == QStringLiteral("AEC") || c == QStringLiteral("AZA")
            || c == QStringLiteral("AEA") || c == QStringLiteral("AEB") || c == QStringLiteral("AV?")
            || c == QStringLiteral("AP?"))
            tell(QStringLiteral("sent ") + c);
    }

    // A box said while a modal one stands waits behind it: it was said when it was queued.
    for (const ReportBox& q : reporter.queued()) {
        // A loss box is stamped when first seen waiting in the queue, once per text.
        if (lossBox(q.text) && !lossQueuedAt_.count(q.text)) {
            lossQueuedAt_[q.text] = dayMs();
            tell(QStringLiteral("a box waits behind the one standing: \"%1\"").arg(QString(q.text).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
        }
    }
    // Each reported box is traced once; a loss box takes its queued moment if one was seen, else
    // now, and is marked the technician's when its text is the second evaluation's and a by-hand
    // reception ended at most 5 s before.
    for (; boxesSeen_ < reporter.boxes.size(); ++boxesSeen_) {
        const ReportedBox& b = reporter.boxes[boxesSeen_];
        QString text = b.text;
        if (lossBox(b.text)) {
            const auto queued = lossQueuedAt_.find(b.text);
            const bool technicians = b.text.startsWith(QStringLiteral("Fahrdaten auswerten 2\r\n"))
                                     && byHandEndedAt_ >= 0 && dayMs() - byHandEndedAt_ <= 5000;
            lossBoxesAt_.push_back(LossBox{queued != lossQueuedAt_.end() ? queued->second : dayMs(), technicians});
            if (queued != lossQueuedAt_.end())
                lossQueuedAt_.erase(queued);
        }
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
        tell(QStringLiteral("box %1\"%2: %3\"").arg(b.waited ? QString() : QStringLiteral("(notice) "), b.title, text));
    }
    // One withdrawn before it showed (its word no longer held) was not said.
    for (auto it = lossQueuedAt_.begin(); it != lossQueuedAt_.end();) {
        const bool waits = std::any_of(reporter.queued().begin(), reporter.queued().end(),
                                       [&](const ReportBox& q) { return q.text == it->first; });
        it = waits ? std::next(it) : lossQueuedAt_.erase(it);
    }
    // Only one click-away is scheduled at a time; the flag is cleared when it fires.
    if (!reporter.onScreen().isEmpty() && !noticeCloseSet_) {
        noticeCloseSet_ = true;
        at(dayMs() + uniform(rng_, NoticeStandsMinMs, NoticeStandsMaxMs), [this] {
            noticeCloseSet_ = false;
            if (!reporter.onScreen().isEmpty())
                tell(QStringLiteral("the standing notices clicked away"));
            reporter.closeNotices();
        });
    }

    const AutomaticRecording& recording = program->trip().recording();
    const auto& gap = recording.gap();
    const auto same = [](const TripLedger::Span& x, const TripLedger::Span& y) { return x.from == y.from && x.to == y.to; };
    if (gap && (!gapShown_ || !same(*gap, *gapShown_)))
        tell(QStringLiteral("gap noted %1 - %2")
                 .arg(clockText(wallStart_.msecsTo(gap->from)), clockText(wallStart_.msecsTo(gap->to))));
    if (!gap && gapShown_)
        tell(QStringLiteral("gap note down"));
    gapShown_ = gap;
    watchTheLine();
    watchSteadiness();

    const int view = int(p->frame.view());
    if (view != viewSeen_) {
        // Indexed by the view's int value, which must lie within these seven names.
        static const char* const views[] = {"home", "page", "event log", "trip", "tool window", "wizard", "terminal"};
        tell(QStringLiteral("view: ") + QString::fromLatin1(views[view]));
        viewSeen_ = view;
    }
    const QString wants = QString::fromLatin1(stateName(recording.ledger().state()));
    if (wants != ledgerSaid_) {
        tell(QStringLiteral("recording: ") + wants);
        ledgerSaid_ = wants;
    }

    // Reception start and end open and close a fetch window (end -1 while open); a by-hand end is
    // kept for marking loss boxes.
    const bool receiving = receivingTrip();
    if (receiving != receiving_) {
        const auto& r = program->link().line().reception();
        tell(receiving ? QStringLiteral("a trip record of %1 samples comes in%2")
                             .arg((r->expectedBytes - 2) / 58)
                             .arg(r->forTechnician ? QStringLiteral(" (by hand)") : QString())
                       : QStringLiteral("the trip record's reception ended"));
        if (receiving) {
            fetchWindows_.push_back({dayMs(), -1});
            receivingByHand_ = r->forTechnician;
        } else {
            if (!fetchWindows_.empty())
                fetchWindows_.back().second = dayMs();
            if (receivingByHand_)
                byHandEndedAt_ = dayMs();
        }
        receiving_ = receiving;
    }

    if (filesLookedAt_ < 0 || dayMs() - filesLookedAt_ >= FilesLookEveryMs)
        lookAtFiles();
}

void ProgramDay::lookAtFiles()
{
    filesLookedAt_ = dayMs();
    const QStringList files = tripFiles();
    // The list is compared whole; only names not seen before are read and attributed, and
    // unmatched ones go to strayFiles_ for checkFiles.
    if (files == filesSeen_)
        return;
    for (const QString& f : files) {
        if (filesSeen_.contains(f))
            continue;
        const QByteArray bytes = readAll(QDir(tripFolder()).filePath(f));
        const int ride = rideOfRecord(bytes, dayMs());
        if (ride >= 0) {
            RideRun& run = rides_[ride];
            ++run.keptIn;
            if (run.keptAtMs < 0)
                run.keptAtMs = dayMs();
        } else {
            strayFiles_ << f;
        }
        tell(QStringLiteral("file %1 (%2 samples%3)")
                 .arg(f)
                 .arg((bytes.size() - 2) / 58)
                 .arg(ride >= 0 ? QStringLiteral(", ride %1").arg(plan_.rides[ride].number) : QStringLiteral(", no ride's record")));
    }
    filesSeen_ = files;
}

// Among started rides ended by ms whose record equals the bytes, the latest ending wins; e.g.
// equal records ending at 40 s and 90 s, looked at 100 s, give the 90 s ride; none gives -1.
int ProgramDay::rideOfRecord(const QByteArray& bytes, qint64 ms) const
{
    int found = -1;
    for (int i = 0; i < int(rides_.size()); ++i)
        if (rides_[i].started && rides_[i].endMs <= ms && rides_[i].record == bytes
            && (found < 0 || rides_[i].endMs > rides_[found].endMs))
            found = i;
    return found;
}

// The started ride with the latest end at or before ms, or -1.
int ProgramDay::lastRideEndedBy(qint64 ms) const
{
    int last = -1;
    for (int i = 0; i < int(rides_.size()); ++i)
        if (rides_[i].started && rides_[i].endMs <= ms && (last < 0 || rides_[i].endMs > rides_[last].endMs))
            last = i;
    return last;
}

// The last mode switched at or before ms, 1 before any; modes_ is appended in time order.
int ProgramDay::modeAt(qint64 ms) const
{
    int mode = 1;
    for (const auto& [at, m] : modes_)
        if (at <= ms)
            mode = m;
    return mode;
}

// mm:ss.s from tenths; e.g. 125 340 ms is 1253 tenths, giving "02:05.3".
QString ProgramDay::clockText(qint64 ms) const
{
    const qint64 tenths = ms / 100;
    return QStringLiteral("%1:%2.%3")
        .arg(tenths / 600, 2, 10, QLatin1Char('0'))
        .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

void ProgramDay::tell(const QString& what) { trace_ << clockText(dayMs()) + QLatin1Char(' ') + what; }

}  // namespace day
