// The gap note against the world: its times are those of a blind stretch the day really had
// (the live state unanswered longer than a trip takes, a trip record asked for, the recording
// switched), it comes no later than its end and goes only when its truth ends: a newer span, or
// a trip seen whole kept after another trip kept since it was noted. It stands for the rides
// whose end its times hold once it stood long enough to be read, or a newer span took it down.
#include <algorithm>

#include "day_driver.h"
#include "trip/recording_sight.h"

namespace day {

namespace {
// How long a gap note stands before the technician can be taken to have read it: a glance at
// the status display between two steps of his work. A note that stood shorter was a flicker.
constexpr qint64 GapReadMs = 5000;
// The live state unanswered this long may begin a span (the recording's own measure is more
// than RecordingSight::BlindMs; the slack takes the day's and the simulator's clocks as they
// differ).
constexpr qint64 SpanSlackMs = 20;
// A span of the live state the recording cannot have missed: this much longer than its measure.
constexpr qint64 ClearSpanMs = RecordingSight::BlindMs + 200;
}  // namespace

QString ProgramDay::gapText(const GapShown& g) const
{
    const auto wall = [&](qint64 ms) { return wallStart_.addMSecs(ms).toString(QStringLiteral("HH:mm:ss")); };
    return QStringLiteral("%1 - %2 (the day's %3 - %4)").arg(wall(g.fromMs), wall(g.toMs), clockText(g.fromMs), clockText(g.toMs));
}

bool GapShown::covers(qint64 ms) const
{
    return holds(ms) && (lastSeenMs - firstSeenMs >= GapReadMs || downByNewerSpan);
}

std::vector<qint64> ProgramDay::blindStartsIn(qint64 fromMs, qint64 toMs, qint64 unseenMs) const
{
    std::vector<qint64> starts;
    const qint64 now = dayMs();
    const auto first = std::lower_bound(sightingsMs_.begin(), sightingsMs_.end(), fromMs);
    for (auto it = first; it != sightingsMs_.end() && *it <= toMs; ++it) {
        const qint64 next = std::next(it) == sightingsMs_.end() ? now : *std::next(it);
        if (next - *it > unseenMs)
            starts.push_back(*it);
    }
    // A reply whose fault changed as it came may have been the last one seen.
    for (const qint64 ms : unsureSightingsMs_)
        if (ms >= fromMs && ms <= toMs)
            starts.push_back(ms);
    for (const qint64 ms : recordAsksMs_)
        if (ms >= fromMs && ms <= toMs)
            starts.push_back(ms);
    // A trip record in and built (the builder's pause after it): the recording knows the
    // converter's last trip as of then, and a span may begin there.
    for (const auto& [from, to] : fetchWindows_)
        if (to >= 0 && to + BuildPauseMs >= fromMs && to + BuildPauseMs <= toMs)
            starts.push_back(to + BuildPauseMs);
    for (const auto& [ms, mode] : modes_)
        if (ms > 0 && ms >= fromMs && ms <= toMs)
            starts.push_back(ms);
    // While a ride runs, the last status read whole (or the first sight of the ride running)
    // before a status request failed: from then on no status could tell a ride ended and the
    // next begun between two sightings.
    const auto running = [&](qint64 ms) {
        return std::any_of(rides_.begin(), rides_.end(),
                           [&](const RideRun& r) { return r.started && ms >= r.startMs - NearMs && ms <= r.endMs + NearMs; });
    };
    const auto failsAfter = [&](qint64 ms) {
        for (const StatusReading& r : readings_) {
            if (r.ms <= ms || !running(r.ms))
                continue;
            if (r.whole && !r.unsure)
                return false;
            return true;
        }
        return false;
    };
    for (const StatusReading& r : readings_)
        if (r.whole && r.ms >= fromMs && r.ms <= toMs && running(r.ms) && failsAfter(r.ms))
            starts.push_back(r.ms);
    // The recording's first sight of a ride running: the first or, at its very start, the second
    // after it began; and the first the recording takes after it was switched on during the ride
    // (a live state asked just before the switch whose reply comes after it included).
    for (const RideRun& r : rides_) {
        auto it = std::lower_bound(sightingsMs_.begin(), sightingsMs_.end(), r.startMs - NearMs);
        for (int k = 0; k < 2 && it != sightingsMs_.end() && *it <= r.endMs; ++k, ++it)
            if (r.started && *it >= fromMs && *it <= toMs && failsAfter(*it))
                starts.push_back(*it);
    }
    const qint64 liveReplyMs = qint64(sim::StateRecordSize) * sim::ConverterSim::DefaultByteTimeUs / 1000;
    for (std::size_t i = 1; i < modes_.size(); ++i) {
        if (modes_[i].second == 0 || modes_[i - 1].second != 0)
            continue;
        const auto it = std::lower_bound(sightingsMs_.begin(), sightingsMs_.end(), modes_[i].first - liveReplyMs);
        if (it != sightingsMs_.end() && *it >= fromMs && *it <= toMs && running(*it) && failsAfter(*it))
            starts.push_back(*it);
    }
    std::sort(starts.begin(), starts.end());
    return starts;
}

bool ProgramDay::recordCameWhole(std::size_t i) const
{
    if (i >= recordsAsked_.size() || !recordsAsked_[i].recordings || fetchWindows_[i].second < 0)
        return false;
    const auto& [from, to] = fetchWindows_[i];
    bool unsure = false;
    const bool cut = std::any_of(lineTakenMs_.begin(), lineTakenMs_.end(), [&](qint64 t) { return t >= from && t <= to + NearMs; });
    // Recording switched off while it came in: no longer the recording's.
    const bool switchedOff = std::any_of(modes_.begin(), modes_.end(), [&](const auto& m) {
        return m.second == 0 && m.first >= from && m.first <= to + BuildPauseMs;
    });
    return faultAt(QStringLiteral("AZA"), from, &unsure) == 0 && !unsure && !cut && !switchedOff
           && to - from >= qint64(recordsAsked_[i].bytes) * sim::ConverterSim::DefaultByteTimeUs / 1000 - 20;
}

std::vector<std::pair<qint64, qint64>> ProgramDay::spansOfTheWorld(qint64 toMs, bool goingOn, bool unsureSeen) const
{
    enum class Event { Seen, FetchBegins, FetchBuilt, On, Off };
    std::vector<std::pair<qint64, Event>> events;
    for (const qint64 t : sightingsMs_)
        events.emplace_back(t, Event::Seen);
    if (unsureSeen)
        for (const qint64 t : unsureSightingsMs_)
            events.emplace_back(t, Event::Seen);
    // The recording's own record asked for, and come in whole and built: the converter's last
    // trip is known as of then.
    for (std::size_t i = 0; i < fetchWindows_.size() && i < recordsAsked_.size(); ++i) {
        if (!recordsAsked_[i].recordings)
            continue;
        events.emplace_back(fetchWindows_[i].first, Event::FetchBegins);
        if (recordCameWhole(i))
            events.emplace_back(fetchWindows_[i].second + BuildPauseMs, Event::FetchBuilt);
    }
    for (std::size_t i = 1; i < modes_.size(); ++i)
        if ((modes_[i].second != 0) != (modes_[i - 1].second != 0))
            events.emplace_back(modes_[i].first, modes_[i].second != 0 ? Event::On : Event::Off);
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<qint64, qint64>> spans;
    std::optional<qint64> lastSeen;
    bool on = true;
    const auto unseenUntil = [&](qint64 t) {
        if (lastSeen && t - *lastSeen > RecordingSight::BlindMs)
            spans.emplace_back(*lastSeen, t);
    };
    for (const auto& [t, e] : events) {
        if (t > toMs)
            break;
        if (e == Event::On) {
            on = true;
            lastSeen = t;
        } else if (!on) {
            continue;
        } else if (e == Event::Off) {
            unseenUntil(t);
            on = false;
        } else if (e == Event::FetchBuilt) {
            lastSeen = t;
        } else if (e == Event::Seen || (lastSeen && t - *lastSeen > RecordingSight::BlindMs)) {
            unseenUntil(t);
            lastSeen = t;
        }
    }
    if (goingOn && on)
        unseenUntil(toMs);
    return spans;
}

bool ProgramDay::seenWhole(int ride) const
{
    const RideRun& r = rides_[std::size_t(ride)];
    std::vector<qint64> all = sightingsMs_;
    all.insert(all.end(), unsureSightingsMs_.begin(), unsureSightingsMs_.end());
    // The recording's own fetch takes the line from the last sight, and its record come in whole
    // tells the converter's last trip as a sight would.
    std::vector<std::pair<qint64, qint64>> fetched;
    for (std::size_t i = 0; i < fetchWindows_.size() && i < recordsAsked_.size(); ++i)
        if (recordCameWhole(i)) {
            fetched.push_back(fetchWindows_[i]);
            all.push_back(fetchWindows_[i].first);
            all.push_back(fetchWindows_[i].second);
        }
    std::sort(all.begin(), all.end());
    const auto onTheLine = [&](qint64 a, qint64 b) {
        return std::any_of(fetched.begin(), fetched.end(), [&](const auto& w) { return a >= w.first && b <= w.second; });
    };
    const auto firstFrom = [&](qint64 ms) {
        const auto it = std::lower_bound(all.begin(), all.end(), ms);
        return it == all.end() ? dayMs() : *it;
    };
    const qint64 begun = firstFrom(r.startMs), ended = firstFrom(r.endMs);
    // Sightings the sight's limit apart, give or take the slack, may be seen either way: taken
    // as seen (the note may go for that trip).
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i + 1] - all[i] > RecordingSight::BlindMs + SpanSlackMs && all[i + 1] > begun && all[i] < ended
            && !onTheLine(all[i], all[i + 1]))
            return false;
    return true;
}

void ProgramDay::watchTheGapNote()
{
    if (!notes_.notesOnly)
        return;   // other words cover it
    const qint64 now = dayMs();
    std::optional<std::size_t> shown;
    if (notes_.gap) {
        for (std::size_t k = 0; k < gapsShown_.size() && !shown; ++k)
            if (gapsShown_[k].fromMs == notes_.gap->fromMs && gapsShown_[k].toMs == notes_.gap->toMs)
                shown = k;
        if (!shown) {
            GapShown g = *notes_.gap;
            g.firstSeenMs = g.lastSeenMs = now;
            g.absentSinceMs = std::max<qint64>(notesShownAtMs_, 0);
            gapsShown_.push_back(g);
            shown = gapsShown_.size() - 1;
            gapNoteCameUp(gapsShown_.back());
        }
        gapsShown_[*shown].lastSeenMs = now;
    }
    if (gapOnLine_ && gapOnLine_ != shown)
        gapNoteWentDown(*gapOnLine_, shown);
    gapOnLine_ = shown;
    if (!shown)
        return;

    // Standing, it goes once a span of the live state begun after it showed has ended (none of
    // the recording's fetches in it, the recording on throughout).
    const GapShown& g = gapsShown_[*shown];
    const auto first = std::upper_bound(sightingsMs_.begin(), sightingsMs_.end(), g.firstSeenMs);
    for (auto it = first; it != sightingsMs_.end() && std::next(it) != sightingsMs_.end(); ++it) {
        const qint64 from = *it, to = *std::next(it);
        if (to - from <= ClearSpanMs || to >= now - NearMs)
            continue;
        const bool fetch = std::any_of(recordAsksMs_.begin(), recordAsksMs_.end(), [&](qint64 t) { return t >= from && t <= to; })
                           || std::any_of(fetchWindows_.begin(), fetchWindows_.end(), [&](const auto& w) {
                                  return w.first <= to && (w.second < 0 || w.second >= from);
                              });
        const bool unsure = std::any_of(unsureSightingsMs_.begin(), unsureSightingsMs_.end(),
                                        [&](qint64 t) { return t > from && t < to; });
        bool switched = false;
        int mode = 1;
        for (const auto& [ms, m] : modes_) {
            if (ms <= from)
                mode = m;
            else if (ms <= to)
                switched = true;
        }
        if (fetch || unsure || switched || mode == 0)
            continue;
        ADD_FAILURE() << "the gap note " << gapText(g).toStdString()
                      << " (shown since " << clockText(g.firstSeenMs).toStdString() << ") still stands at "
                      << clockText(now).toStdString() << ", though the live state went unanswered from "
                      << clockText(from).toStdString() << " to " << clockText(to).toStdString() << ", a span begun after it showed";
        return;
    }
}

void ProgramDay::gapNoteCameUp(GapShown& g)
{
    const QString times = gapText(g);
    tell(QStringLiteral("gap note shown: %1").arg(times));
    EXPECT_LE(g.fromMs, g.toMs) << "the gap note " << times.toStdString() << " begins after it ends";
    EXPECT_LE(g.toMs, g.firstSeenMs) << "the gap note " << times.toStdString() << ", shown at "
                                     << clockText(g.firstSeenMs).toStdString() << ", ends later than that";
    // Its from is the beginning of a blind stretch of the world within its times (a span's
    // beginning as the recording saw it: the last live state answered before the stretch, its
    // own fetch going out, the switch), in the very second it shows.
    const std::vector<qint64> starts =
        blindStartsIn(g.fromMs - NearMs, g.toMs + 999 + NearMs, RecordingSight::BlindMs - SpanSlackMs);
    if (starts.empty()) {
        const std::vector<qint64> before = blindStartsIn(g.fromMs - 60000, g.fromMs, RecordingSight::BlindMs - SpanSlackMs);
        ADD_FAILURE() << "the gap note " << times.toStdString() << " (shown at " << clockText(g.firstSeenMs).toStdString()
                      << ") holds the beginning of no blind stretch of the day"
                      << (before.empty() ? std::string()
                                         : "; the last before it began at " + clockText(before.back()).toStdString());
    }
}

void ProgramDay::gapNoteWentDown(std::size_t k, std::optional<std::size_t> next)
{
    const qint64 now = dayMs();
    GapShown& g = gapsShown_[k];
    const QString times = gapText(g);
    // Grown by spans that belong on it: still the same note.
    if (next && gapsShown_[*next].fromMs <= g.fromMs && gapsShown_[*next].toMs >= g.toMs)
        return;
    const qint64 upFrom = std::max(g.absentSinceMs, g.toMs);
    // Replaced by the note of spans begun after it went up (its from in that second or later).
    if (next && gapsShown_[*next].fromMs + 999 >= upFrom) {
        g.downByNewerSpan = true;
        tell(QStringLiteral("gap note %1 down: a newer span's note").arg(times));
        return;
    }
    // A newer span: one begun after it went up (no earlier than its end); one going on too, as
    // a reply whose fault changed as it came may have ended it (or begun it: taken either way).
    for (const bool unsureSeen : {false, true}) {
        const std::vector<std::pair<qint64, qint64>> spans = spansOfTheWorld(now, true, unsureSeen);
        g.downByNewerSpan = g.downByNewerSpan
                            || std::any_of(spans.begin(), spans.end(), [&](const auto& sp) { return sp.first >= upFrom - NearMs; });
    }
    if (g.downByNewerSpan) {
        tell(QStringLiteral("gap note %1 down: a newer span").arg(times));
        return;
    }
    // A trip seen whole kept just now (its record built, in a file or, fault trips only, not),
    // after another kept since it was noted (a record of the recording's built: kept, or the
    // one kept before once more).
    const qint64 notedFrom = g.absentSinceMs;
    std::vector<std::pair<qint64, qint64>> built;   // built at, asked at
    for (std::size_t i = 0; i < fetchWindows_.size(); ++i)
        if (recordCameWhole(i))
            built.emplace_back(fetchWindows_[i].second + BuildPauseMs, fetchWindows_[i].first);
    bool wholeKept = false;
    for (const auto& [at, asked] : built) {
        if (at <= g.lastSeenMs || at > now)
            continue;
        const int ride = lastRideEndedBy(asked + NearMs);
        const bool keptBefore = std::any_of(built.begin(), built.end(), [&, at = at](const auto& o) {
            return o.first >= notedFrom && o.first < at;
        });
        wholeKept = wholeKept || (ride >= 0 && seenWhole(ride) && keptBefore);
    }
    tell(QStringLiteral("gap note %1 down: %2").arg(times, wholeKept ? QStringLiteral("a trip seen whole kept") : QStringLiteral("no reason")));
    EXPECT_TRUE(wholeKept) << "the gap note " << times.toStdString() << " (shown from " << clockText(g.firstSeenMs).toStdString()
                           << ") went at " << clockText(now).toStdString() << (next ? " for another" : "")
                           << ": no span began since it went up, and no trip seen whole was kept after another kept since";
}

}  // namespace day
