// The notes of the status line against the world, once a step. The world is what the simulator
// heard and answered (its log, on the day's clock), the faults the day set on its replies, the
// adapter, the pause and the recording's mode as the technician left them, and the files
// that appeared; never the program's own counters. Each note stands exactly while it is true:
// the count until the next trip kept, the unreadable-status note while no status can be read,
// the pause note while the pause button's pause stands with recording on (the gap note:
// day_notes_gap.cpp); and a box saying a trip not kept goes once that trip is kept after all.
#include <QRegularExpression>
#include <algorithm>

#include "day_driver.h"
#include "link/modul_comm.h"
#include "trip/recording_sight.h"

namespace day {

namespace {
const QRegularExpression CountGerman(QStringLiteral("^(\\d+) Fahrt(en)? nicht gespeichert: "));
const QRegularExpression CountEnglish(QStringLiteral("^(\\d+) trips? not saved: "));
const QRegularExpression GapGerman(
    QStringLiteral("^Aufzeichnungslücke (\\d\\d:\\d\\d:\\d\\d) - (\\d\\d:\\d\\d:\\d\\d)$"));
const QRegularExpression GapEnglish(
    QStringLiteral("^recording gap (\\d\\d:\\d\\d:\\d\\d) - (\\d\\d:\\d\\d:\\d\\d)$"));
const QStringList GapBeginnings = {QStringLiteral("Aufzeichnungslücke"), QStringLiteral("recording gap")};
const QStringList PauseNotes = {
    QStringLiteral("Pause: Fahrten werden nicht aufgezeichnet !"),
    QStringLiteral("paused: trips are not recorded !"),
};
const QStringList UnreadableNotes = {
    QStringLiteral("Status nicht lesbar: letzte Fahrt noch nicht gespeichert"),
    QStringLiteral("status not readable: last trip not saved yet"),
};
// How long the pause note may lag the pause button or the recording's switch (the polling
// loop's tick sets it again).
constexpr qint64 PauseNoteLagMs = 1000;
// How long a press may wait for a pause of the link to end (day_acts.cpp), and still act.
constexpr qint64 PressHeldMs = 5000;

// The reasons a trip's own fetch or save failed: the converter may still hold it, and it may be
// kept after all.
bool ownFailureBox(const QString& text)
{
    return text.startsWith(QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! \r\n"))
           || text.startsWith(QStringLiteral("Fahrdaten auswerten 2\r\n"))
           || text.startsWith(QStringLiteral("Fahrtaufzeichnung speichern: "))
           || text.contains(QStringLiteral("Laufwerk_fehlt"));
}
}  // namespace

ProgramDay::LineNotes ProgramDay::readNotes(const QString& line, const QTime& dayBegins)
{
    LineNotes n;
    n.notesOnly = true;
    for (const QString& part : line.split(QStringLiteral(" | "), Qt::SkipEmptyParts)) {
        QRegularExpressionMatch count = CountGerman.match(part);
        if (!count.hasMatch())
            count = CountEnglish.match(part);
        QRegularExpressionMatch gap = GapGerman.match(part);
        if (!gap.hasMatch())
            gap = GapEnglish.match(part);
        if (count.hasMatch()) {
            n.count = count.captured(1).toInt();
        } else if (gap.hasMatch()) {
            const auto ms = [&](int i) {
                return qint64(dayBegins.msecsTo(QTime::fromString(gap.captured(i), QStringLiteral("HH:mm:ss"))));
            };
            GapShown g;
            g.fromMs = ms(1);
            g.toMs = ms(2);
            n.gap = g;
        } else if (std::any_of(GapBeginnings.begin(), GapBeginnings.end(), [&](const QString& b) { return part.startsWith(b); })) {
            n.malformed = part;   // a gap note all the same: the count beside it still shows
        } else if (UnreadableNotes.contains(part)) {
            n.unreadable = true;
        } else if (PauseNotes.contains(part)) {
            n.pause = true;
        } else {
            n.notesOnly = false;   // another message: the notes do not show
        }
    }
    return n;
}

// ---- the world ---------------------------------------------------------------------------------

void ProgramDay::watchTheWorld()
{
    const qint64 now = dayMs();
    if (faultsStanding_ != faultsWatched_) {
        for (const auto& [command, act] : faultsStanding_)
            if (!faultsWatched_.count(command) || faultsWatched_.at(command) != act)
                faultTimeline_[command].emplace_back(now, act);
        for (const auto& [command, act] : faultsWatched_)
            if (!faultsStanding_.count(command))
                faultTimeline_[command].emplace_back(now, 0);
        faultsWatched_ = faultsStanding_;
    }
    if (adapterOut_ != adapterTimeline_.back().second)
        adapterTimeline_.emplace_back(now, adapterOut_);
    const bool paused = p->st.sw.PausedByButton;
    if (paused != pauseTimeline_.back().second)
        pauseTimeline_.emplace_back(now, paused);
    // The pause stops the polling, not a reply coming in.
    const bool taken = adapterOut_ || p->st.sw.Owner == LineOwner::Terminal || p->st.sw.StartupInProgress;
    if (taken && !lineTakenWatched_)
        lineTakenMs_.push_back(now);
    lineTakenWatched_ = taken;

    if (recordsAsked_.size() < fetchWindows_.size() && receivingTrip()) {
        const auto& r = program->link().line().reception();
        recordsAsked_.push_back(RecordAsked{r->expectedBytes, r->forRecording});
    }
    // The simulator's clock runs with the day's, offset by a constant: a command read the step
    // it came shows it (the largest difference seen).
    const QList<sim::ReceivedCommand> log = sim.commandLog();
    if (log.size() < commandsHeard_)
        commandsHeard_ = 0;
    for (qsizetype i = commandsHeard_; i < log.size(); ++i)
        simOffsetMs_ = std::max(simOffsetMs_.value_or(log[i].msSinceStart - now), log[i].msSinceStart - now);
    for (; commandsHeard_ < log.size(); ++commandsHeard_) {
        const sim::ReceivedCommand& c = log[commandsHeard_];
        const qint64 ms = c.msSinceStart - *simOffsetMs_;
        // A fault that changed within a ms of the command may or may not have met it.
        const auto acts = [&](qint64 t) { return std::pair{faultAt(c.text, t - NearMs), faultAt(c.text, t + NearMs)}; };
        if (c.text == QStringLiteral("AZ?")) {
            // A wrong header keeps the length: the program takes the live state as seen.
            const auto seen = [&](int act) { return act == 0 || faultKind(act) == FaultKind::WrongHeader; };
            const auto [before, after] = acts(ms);
            if (seen(before) != seen(after))
                unsureSightingsMs_.push_back(ms);
            else if (seen(before))
                sightingsMs_.push_back(ms);
        } else if (c.text == QStringLiteral("AY?")) {
            const auto [before, after] = acts(ms);
            const int act = faultAt(c.text, ms);
            StatusReading r;
            r.ms = ms;
            r.whole = act == 0;
            r.unsure = (before == 0) != (after == 0);
            // None, or too little: taken as failed once the reply time is over.
            const bool noAnswer = act != 0 && (faultKind(act) == FaultKind::Silent || faultKind(act) == FaultKind::Stalled
                                               || faultKind(act) == FaultKind::Truncated);
            r.failedAtMs = ms + (noAnswer ? ModulComm::ReplyTimeoutMs : 0);
            readings_.push_back(r);
        } else if (c.text == QStringLiteral("AZA")) {
            recordAsksMs_.push_back(ms);
        }
    }
}

int ProgramDay::faultAt(const QString& command, qint64 ms, bool* unsure) const
{
    const auto it = faultTimeline_.find(command);
    int act = 0;
    if (it != faultTimeline_.end())
        for (const auto& [from, a] : it->second) {
            if (unsure && std::abs(from - ms) <= NearMs)
                *unsure = true;
            if (from <= ms)
                act = a;
        }
    return act;
}

FaultKind ProgramDay::faultKind(int act) const
{
    for (const Act& a : plan_.acts)
        if (a.number == act)
            return FaultKind(a.variant);
    return FaultKind::Silent;
}

// ---- every step --------------------------------------------------------------------------------

void ProgramDay::watchTheNotes(bool changed)
{
    if (changed && !notes_.malformed.isEmpty())
        ADD_FAILURE() << "at " << clockText(dayMs()).toStdString() << " the status line shows a gap note without its two times: \""
                      << notes_.malformed.toStdString() << "\"";
    watchTheGapNote();
    watchLossBoxes();
    watchTheCount();
    watchTheUnreadableNote();
    watchThePauseNote();
    if (notes_.notesOnly)
        notesShownAtMs_ = dayMs();
    else
        otherShownAtMs_ = dayMs();
}

void ProgramDay::noteKeeps(int countShown)
{
    keptNoted_.resize(rides_.size(), false);
    for (std::size_t i = 0; i < rides_.size(); ++i) {
        if (rides_[i].keptAtMs < 0 || keptNoted_[i])
            continue;
        keptNoted_[i] = true;
        // Its record was asked for when the last trip record that had come in by then began.
        qint64 asked = rides_[i].keptAtMs;
        for (const auto& [from, to] : fetchWindows_)
            if (to >= 0 && to <= rides_[i].keptAtMs)
                asked = from;
        keptAwaitingCount_.push_back(KeptAwaitingCount{int(i), rides_[i].keptAtMs, asked, countShown});
    }
}

void ProgramDay::watchTheCount()
{
    if (!notes_.notesOnly)
        return;
    const qint64 now = dayMs();
    for (const KeptAwaitingCount& k : keptAwaitingCount_) {
        // The words said since its record was asked for: the rises of the count shown since, or
        // the boxes said since (a word after the count ended shows its box; the count may have
        // ended and risen again unseen).
        int rises = 0, boxes = 0;
        for (const CountMove& c : countMoves_)
            if (c.to > c.from && c.ms >= k.askedMs && c.ms <= now)
                rises += c.to - c.from;
        for (const LossBox& b : lossBoxesAt_)
            if (b.ms >= k.askedMs && b.ms <= now)
                ++boxes;
        // Covered by other words since its record was asked for (the record coming in), the
        // count may have risen unseen, its reason's box shown before: at most by the rides lost
        // so far beyond those it counted then.
        int hidden = 0;
        if (otherShownAtMs_ >= k.askedMs) {
            const int lost = int(std::count_if(rides_.begin(), rides_.end(), [&](const RideRun& r) {
                return r.started && r.endMs <= now && (r.keptAtMs < 0 || r.keptAtMs > now);
            }));
            hidden = std::max(lost - k.countBefore, 0);
        }
        // Kept after all, a trip said lost takes one word off; any other kept ends the count.
        const int allowed = std::max(k.countBefore - 1, 0) + std::max({rises, boxes, hidden});
        if (notes_.count > allowed)
            ADD_FAILURE() << "ride " << plan_.rides[std::size_t(k.ride)].number << " was kept in a file at "
                          << clockText(k.ms).toStdString() << " (its record asked for at " << clockText(k.askedMs).toStdString()
                          << "), and the count at " << clockText(now).toStdString() << " still shows " << notes_.count
                          << " (before it " << k.countBefore << ", words said since its record was asked for: "
                          << std::max(rises, boxes) << "): a trip kept ends the count of those said before";
    }
    keptAwaitingCount_.clear();
}

void ProgramDay::watchTheUnreadableNote()
{
    watchUnreadableComes();
    if (!notes_.notesOnly)
        return;
    const qint64 now = dayMs();
    if (!notes_.unreadable) {
        if (unreadableSince_) {
            tell(QStringLiteral("the unreadable-status note went"));
            // Only once nothing waits for a status any more, or one was read.
            const qint64 from = unreadableShownAtMs_ - NearMs;
            const auto in = [&](qint64 t) { return t >= from && t <= now; };
            const bool read = std::any_of(readings_.begin(), readings_.end(), [&](const StatusReading& r) {
                return (r.whole || r.unsure) && in(r.ms);
            });
            // A ride begun: as the program first sees it running.
            const auto seenBegun = [&](const RideRun& r) {
                const auto seen = std::lower_bound(sightingsMs_.begin(), sightingsMs_.end(), r.startMs);
                return r.started && r.startMs <= now && (seen == sightingsMs_.end() || *seen >= from);
            };
            const bool ended = std::any_of(recordAsksMs_.begin(), recordAsksMs_.end(), in)
                               || std::any_of(rides_.begin(), rides_.end(), seenBegun)
                               || std::any_of(modes_.begin(), modes_.end(), [&](const auto& m) { return in(m.first); });
            EXPECT_TRUE(read || ended) << "the unreadable-status note, shown from " << clockText(*unreadableSince_).toStdString()
                                       << " to " << clockText(unreadableShownAtMs_).toStdString() << ", went by "
                                       << clockText(now).toStdString()
                                       << " though no status was read whole since, no record asked for, no ride begun and the "
                                          "recording not switched: the trip still waits for a status none can read";
        }
        unreadableSince_.reset();
        unreadableAbsentAtMs_ = now;
        return;
    }
    unreadableShownAtMs_ = now;
    // A status read whole ends the failures: the note stands only where one failed since, the
    // giving-up time before now (an event then put it up again).
    const auto lastWhole = [&](qint64 by) {
        std::optional<qint64> w;
        for (const StatusReading& r : readings_)
            if (r.whole && !r.unsure && r.ms <= by)
                w = r.ms;
        return w;
    };
    const auto failedWithin = [&](qint64 from, qint64 to) {
        return std::any_of(readings_.begin(), readings_.end(),
                           [&](const StatusReading& r) { return (!r.whole || r.unsure) && r.failedAtMs > from && r.failedAtMs <= to; });
    };
    // The adapter out: a fetch waiting for its count finds no status either.
    const auto adapterOutWithin = [&](qint64 from, qint64 to) {
        for (std::size_t i = 0; i < adapterTimeline_.size(); ++i)
            if (adapterTimeline_[i].second) {
                const qint64 back = i + 1 < adapterTimeline_.size() ? adapterTimeline_[i + 1].first : now;
                if (adapterTimeline_[i].first <= to && back > from)
                    return true;
            }
        return false;
    };
    const auto reason = [&](qint64 by) {
        const qint64 after = lastWhole(by).value_or(-1);
        return failedWithin(after, by - TripLedger::LookGiveUpMs + NearMs)
               || adapterOutWithin(after, by - ModulComm::ReplyTimeoutMs + NearMs);
    };
    const auto requests = [&](qint64 from) {
        std::string asked;
        for (const StatusReading& r : readings_)
            if (r.failedAtMs > from && r.ms <= now)
                asked += " " + clockText(r.ms).toStdString() + (r.whole ? " whole" : " failed")
                         + (r.failedAtMs != r.ms ? " (at " + clockText(r.failedAtMs).toStdString() + ")" : std::string())
                         + (r.unsure ? "?" : "");
        return asked;
    };
    if (!unreadableSince_) {
        unreadableSince_ = now;
        tell(QStringLiteral("the unreadable-status note came"));
        // It comes at the earliest the giving-up time after the first status that failed since
        // the last one read whole.
        EXPECT_TRUE(reason(now)) << "the unreadable-status note came between " << clockText(unreadableAbsentAtMs_).toStdString()
                                 << " and " << clockText(now).toStdString() << ", though no status request had failed "
                                 << TripLedger::LookGiveUpMs << " ms before without one read whole since (status requests:"
                                 << requests(now - 4 * TripLedger::LookGiveUpMs) << ")";
        return;
    }
    // It goes with the first status read whole.
    if (const std::optional<qint64> w = lastWhole(now - NearMs); w && *w >= *unreadableSince_ && !reason(now))
        ADD_FAILURE() << "the unreadable-status note, shown since " << clockText(*unreadableSince_).toStdString()
                      << ", still stands at " << clockText(now).toStdString() << " though the converter answered a status request whole at "
                      << clockText(*w).toStdString() << " and none failed since (status requests:" << requests(*w - 1) << ")";
}

// Where the recording waits for a status (after a span, a ride seen ending, its own record come
// in), and every status request from then on fails: the note comes at the first reply the
// program takes LookGiveUpMs or more after the first of them failed (its live state or a
// status reply). Judged where nothing else ends the wait before (a status whole, a fetch, the
// recording switched, a ride beginning after a ride's end, the adapter out).
void ProgramDay::watchUnreadableComes()
{
    if (!notes_.notesOnly)
        return;   // judged at a step the line shows the notes
    const qint64 now = dayMs();
    const auto within = [&](const std::vector<qint64>& v, qint64 a, qint64 b) {
        return std::any_of(v.begin(), v.end(), [&](qint64 t) { return t >= a && t <= b; });
    };
    const auto running = [&](qint64 ms) {
        return std::any_of(rides_.begin(), rides_.end(),
                           [&](const RideRun& r) { return r.started && ms >= r.startMs - NearMs && ms <= r.endMs + NearMs; });
    };
    // The waits, by their beginning: each once.
    struct Wait {
        qint64 ms;
        bool tripEnded;   // a ride seen ending (a ride beginning ends the wait)
        QString what;
        qint64 fromMs;    // a span's beginning (a ride running then, seen ending at its end)
    };
    std::vector<Wait> waits;
    for (const auto& [from, end] : worldSpans())
        if (end - from > RecordingSight::BlindMs + 200 && !within(unsureSightingsMs_, from + 1, end - 1))
            waits.push_back(Wait{end, false, QStringLiteral("the span %1 - %2").arg(clockText(from), clockText(end)), from});
    for (const RideRun& r : rides_) {
        if (!r.started || r.endMs > now)
            continue;
        const auto seen = std::upper_bound(sightingsMs_.begin(), sightingsMs_.end(), r.endMs + NearMs);
        if (seen == sightingsMs_.end() || seen == sightingsMs_.begin() || running(*seen)
            || *seen - *std::prev(seen) > RecordingSight::BlindMs)
            continue;
        waits.push_back(Wait{*seen, true, QStringLiteral("the ride ended at %1").arg(clockText(r.endMs)), *seen});
    }
    for (std::size_t i = 0; i < fetchWindows_.size(); ++i)
        if (recordCameWhole(i))
            waits.push_back(Wait{fetchWindows_[i].second + BuildPauseMs, false,
                                 QStringLiteral("the recording's record in at %1").arg(clockText(fetchWindows_[i].second)),
                                 fetchWindows_[i].second + BuildPauseMs});
    for (const Wait& w : waits) {
        if (unreadableWaitsJudged_.count(w.ms))
            continue;
        // The first status asked from the wait's beginning on (one asked before is taken before
        // it: the program waits for its reply): it must fail.
        const auto first = std::find_if(readings_.begin(), readings_.end(), [&](const StatusReading& r) { return r.ms >= w.ms; });
        if (first == readings_.end())
            continue;   // not yet
        if (first->whole || first->unsure) {
            unreadableWaitsJudged_.insert(w.ms);
            continue;
        }
        const qint64 failed = first->failedAtMs;
        // The first reply taken the giving-up time after it: a live state, or a status reply.
        const qint64 giveUp = failed + TripLedger::LookGiveUpMs;
        std::optional<qint64> due;
        const auto sighting = std::lower_bound(sightingsMs_.begin(), sightingsMs_.end(), giveUp);
        if (sighting != sightingsMs_.end())
            due = *sighting;
        for (const StatusReading& r : readings_)
            if (r.failedAtMs >= giveUp && (!due || r.failedAtMs < *due))
                due = r.failedAtMs;
        if (!due || *due > now)
            continue;   // not yet
        unreadableWaitsJudged_.insert(w.ms);
        // Every status reply taken meanwhile failed, and nothing else ended the wait.
        const bool allFailed = std::all_of(readings_.begin(), readings_.end(), [&](const StatusReading& r) {
            return r.ms < w.ms || r.failedAtMs > *due || (!r.whole && !r.unsure);
        });
        bool switched = false;
        for (const auto& [ms, m] : modes_)
            switched = switched || (ms >= w.ms - 1000 && ms <= *due);
        const bool off = modeAt(w.ms) == 0;
        const bool fetch = within(recordAsksMs_, w.ms - NearMs, *due) || std::any_of(fetchWindows_.begin(), fetchWindows_.end(), [&](const auto& f) {
                               return f.first <= *due && (f.second < 0 || f.second + BuildPauseMs >= w.ms);
                           });
        // A ride beginning ends the wait for a ride seen ending (also one a look given up at a
        // ride's end left, or one that ended inside the span).
        const bool rideBegins = std::any_of(rides_.begin(), rides_.end(), [&](const RideRun& r) {
            return r.started && r.startMs >= w.ms - 500 && r.startMs <= *due
                   && (w.tripEnded || std::any_of(rides_.begin(), rides_.end(), [&](const RideRun& o) {
                           return o.started && o.endMs >= w.fromMs - 500 && o.endMs <= r.startMs;
                       }));
        });
        bool adapter = false;
        for (std::size_t i = 0; i < adapterTimeline_.size(); ++i)
            if (adapterTimeline_[i].second) {
                const qint64 back = i + 1 < adapterTimeline_.size() ? adapterTimeline_[i + 1].first : now;
                adapter = adapter || (adapterTimeline_[i].first <= *due && back >= w.ms);
            }
        if (!allFailed || switched || off || fetch || rideBegins || adapter)
            continue;
        // Shown at a step since it was due, or still standing; it may have come and gone since
        // (a status read whole, a fetch, the same moment or later).
        if (notes_.unreadable || unreadableShownAtMs_ >= *due)
            continue;
        const bool endedSince = within(recordAsksMs_, *due, now) || std::any_of(readings_.begin(), readings_.end(), [&](const StatusReading& r) {
                                    return (r.whole || r.unsure) && r.ms >= *due && r.ms <= now;
                                });
        if (endedSince)
            continue;
        tell(QStringLiteral("the status unreadable since %1 after %2: its note was due at %3").arg(clockText(failed), w.what, clockText(*due)));
        ADD_FAILURE() << "after " << w.what.toStdString() << " the recording waits for a status; every status reply from "
                      << clockText(failed).toStdString() << " to " << clockText(*due).toStdString()
                      << " failed, and at " << clockText(now).toStdString()
                      << " the line shows no unreadable-status note (last shown at " << clockText(unreadableShownAtMs_).toStdString() << ")";
    }
}

const std::vector<std::pair<qint64, qint64>>& ProgramDay::worldSpans()
{
    const std::vector<std::size_t> sizes{
        sightingsMs_.size(), fetchWindows_.size(), recordsAsked_.size(), modes_.size(),
        std::size_t(std::count_if(fetchWindows_.begin(), fetchWindows_.end(), [](const auto& w) { return w.second >= 0; }))};
    if (sizes != worldSpansFor_) {
        worldSpans_ = spansOfTheWorld(dayMs(), false, false);
        worldSpansFor_ = sizes;
    }
    return worldSpans_;
}

void ProgramDay::watchThePauseNote()
{
    if (!notes_.notesOnly)
        return;
    const qint64 now = dayMs();
    // The button's pause: begun as the technician pressed it, and not ended since (his press
    // again, or the polling resumed by a view's close).
    const qint64 since = pauseTimeline_.back().first;
    const bool down = pauseTimeline_.back().second && std::any_of(pausesMs_.begin(), pausesMs_.end(), [&](qint64 p) {
        return since >= p && since <= p + PressHeldMs;
    });
    const bool recording = modes_.back().second != 0;
    if (notes_.pause == (down && recording)) {
        pauseWrongSince_.reset();
        return;
    }
    if (!pauseWrongSince_)
        pauseWrongSince_ = now;
    if (now - *pauseWrongSince_ >= PauseNoteLagMs)
        ADD_FAILURE() << "at " << clockText(now).toStdString() << " the pause note " << (notes_.pause ? "stands" : "is missing")
                      << " since " << clockText(*pauseWrongSince_).toStdString() << ", with the pause button "
                      << (down ? "down" : "up") << " and the recording " << (recording ? "on" : "off");
}

// ---- the boxes saying a trip not kept ---------------------------------------------------------

void ProgramDay::watchLossBoxes()
{
    const qint64 now = dayMs();
    for (; lossBoxesRead_ < reporter.boxes.size(); ++lossBoxesRead_) {
        const ReportedBox& b = reporter.boxes[lossBoxesRead_];
        if (!lossBox(b.text))
            continue;
        // Said when the watch saw it said (queued behind a modal box, when it was queued).
        const std::size_t k = lossBoxesShown_.size();
        LossBoxShown s;
        s.text = b.text;
        s.title = b.title;
        s.ms = k < lossBoxesAt_.size() ? lossBoxesAt_[k].ms : now;
        s.technicians = k < lossBoxesAt_.size() && lossBoxesAt_[k].maybeTechnicians;
        lossBoxesShown_.push_back(s);
    }
    const auto onScreen = [&](const LossBoxShown& s) {
        return std::any_of(reporter.onScreen().begin(), reporter.onScreen().end(),
                           [&](const ReportBox& b) { return b.text == s.text && b.title == s.title; });
    };
    for (; withdrawnRead_ < reporter.withdrawn.size(); ++withdrawnRead_) {
        const WithdrawnBox& w = reporter.withdrawn[withdrawnRead_];
        for (LossBoxShown& s : lossBoxesShown_)
            if (s.leftMs < 0 && s.text == w.text && s.title == w.title) {
                s.withdrawn = true;
                s.leftMs = now;
            }
    }
    // The ride a box of a trip's own fetch or save speaks of: the converter's last when the
    // recording's record that failed, or failed to be saved, was asked for (a fetch by hand
    // since is the technician's, and brings no box of the recording's).
    const auto rideOf = [&](const LossBoxShown& s) {
        qint64 asked = s.ms;
        for (std::size_t i = 0; i < fetchWindows_.size() && i < recordsAsked_.size(); ++i) {
            // One asked for at the box's moment comes after it.
            if (recordsAsked_[i].recordings && fetchWindows_[i].first < s.ms)
                asked = fetchWindows_[i].first;
        }
        return lastRideEndedBy(asked);
    };
    for (LossBoxShown& s : lossBoxesShown_) {
        if (s.leftMs >= 0 && s.leftMs < now)
            continue;
        if (s.leftMs < 0 && !onScreen(s))
            s.leftMs = now;   // clicked away
        if (s.technicians || !ownFailureBox(s.text))
            continue;
        const int r = rideOf(s);
        const QString box = QString(s.text).replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
        if (s.withdrawn && s.leftMs == now) {
            // Taken back as a trip is kept: its own after all, or, where a newer trip may have
            // taken its place unseen, one the gap note on the line stands beside it for.
            bool keptNow = std::any_of(rides_.begin(), rides_.end(), [&](const RideRun& o) {
                return o.keptAtMs >= s.ms && o.keptAtMs >= now - 1000;
            });
            bool own = r >= 0 && rides_[std::size_t(r)].keptAtMs >= s.ms && rides_[std::size_t(r)].keptAtMs >= now - 1000;
            // In the fault-trips-only mode a trip said lost, its record come in whole again, is
            // taken without a file.
            for (std::size_t i = 0; modeAt(now) == 2 && i < fetchWindows_.size(); ++i) {
                const qint64 built = fetchWindows_[i].second + BuildPauseMs;
                if (!recordCameWhole(i) || built < s.ms || built < now - 1000 || built > now)
                    continue;
                keptNow = true;
                own = own || (r >= 0 && lastRideEndedBy(fetchWindows_[i].first + NearMs) == r);
            }
            const bool covered = r >= 0 && gapOnLine_ && gapsShown_[*gapOnLine_].holds(rides_[std::size_t(r)].endMs);
            EXPECT_TRUE(keptNow && (own || covered))
                << "the program took back the box \"" << box.toStdString() << "\" (said at " << clockText(s.ms).toStdString()
                << ") at " << clockText(now).toStdString() << ", though its trip was not kept just then";
            continue;
        }
        // Still on screen once its trip was kept after all and no trip counted stands: it should
        // have closed.
        if (s.leftMs >= 0 || r < 0 || !notes_.notesOnly || notes_.count != 0)
            continue;
        const RideRun& ride = rides_[std::size_t(r)];
        const bool newer = std::any_of(rides_.begin(), rides_.end(), [&](const RideRun& o) {
            return o.started && o.endMs > ride.endMs && o.endMs <= std::max(ride.keptAtMs, s.ms);
        });
        if (ride.keptAtMs >= s.ms && ride.keptAtMs < now && !newer)
            ADD_FAILURE() << "the box \"" << box.toStdString() << "\" (said at " << clockText(s.ms).toStdString()
                          << ") still stands at " << clockText(now).toStdString() << ", though its trip, ride "
                          << plan_.rides[std::size_t(r)].number << ", was kept after all at "
                          << clockText(ride.keptAtMs).toStdString() << " and no trip counted stands";
    }
}

}  // namespace day
