// What the technician reads of the recording, and the day's check of every ride against it: the
// status line's count of trips not kept (a rise a trip, a fall a trip kept), its gap notes, and
// the boxes that say a trip not kept. The check compares the simulator's rides with these, not
// with the program's own counters.
#include <algorithm>
#include <limits>

#include "day_driver.h"

namespace day {

namespace {
// How far from a fall of the count the trip kept with it may appear among the files (they are
// looked at once a second; the count may be covered by other words meanwhile).
constexpr qint64 FallNearAFileMs = 2000;
// How long the day must be steady before the converter's last trip must be kept or said.
constexpr qint64 SteadyMs = 10000;

// Whether a file that appeared at `fileMs` goes with the fall `c` of the count: near the moment
// the fall showed, or while other words covered the count before it.
bool fallNear(const CountMove& c, qint64 fileMs)
{
    return fileMs >= c.unseenSinceMs - FallNearAFileMs && fileMs <= c.ms + FallNearAFileMs;
}
}  // namespace

bool lossBox(const QString& text)
{
    return text.startsWith(QStringLiteral("Fahrtaufzeichnung anfordern\r\n"))
           || text.startsWith(QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! \r\n"))
           || (text.startsWith(QStringLiteral("Fahrdaten auswerten 2\r\n")) && !noRecordBox(text))
           || text.startsWith(QStringLiteral("Fahrtaufzeichnung speichern: "));
}

bool noRecordBox(const QString& text) { return text.startsWith(QStringLiteral("Fahrdaten auswerten 2\r\n0\r\n")); }

void ProgramDay::watchTheLine()
{
    watchTheWorld();
    lookAtFiles();   // a trip kept is seen the step it is kept
    noteKeeps(lineCount_);
    const QString line = statusBox(QStringLiteral("Text_Option3"));
    const bool changed = line != lineSeen_;
    if (changed) {
        lineSeen_ = line;
        if (!line.startsWith(QStringLiteral("Datensätze werden gelesen")) && !line.startsWith(QStringLiteral("receiving records")))
            tell(QStringLiteral("line: \"%1\"").arg(line));
        // The line shows the notes that stand, one after the other, or another message. Made of
        // notes alone (or empty), it tells the count: the one shown, or none.
        notes_ = readNotes(line, wallStart_.time());
        watchCountMoves();
    }
    watchTheNotes(changed);
}

void ProgramDay::watchCountMoves()
{
    if (!notes_.notesOnly) {
        // Other words cover the count (a reading, a pause): it may move unseen meanwhile.
        if (!countUnseenSince_)
            countUnseenSince_ = dayMs();
        return;
    }
    countRevealedAt_.push_back(dayMs());
    const qint64 unseenSince = countUnseenSince_.value_or(dayMs());
    countUnseenSince_.reset();
    if (notes_.count == lineCount_)
        return;
    countMoves_.push_back(CountMove{dayMs(), lineCount_, notes_.count, unseenSince});
    tell(QStringLiteral("the status line's count %1 %2").arg(notes_.count > lineCount_ ? "rises to" : "falls to").arg(notes_.count));
    lineCount_ = notes_.count;
}

void ProgramDay::watchSteadiness()
{
    int last = -1;
    bool rideRunning = false;
    for (int i = 0; i < int(rides_.size()); ++i) {
        const RideRun& r = rides_[std::size_t(i)];
        if (!r.started)
            continue;
        if (r.endMs > dayMs())
            rideRunning = true;
        else if (last < 0 || r.endMs > rides_[std::size_t(last)].endMs)
            last = i;
    }
    const bool steady = faultsStanding_.empty() && folderGoneBy_ == 0 && !adapterOut_ && !rideRunning && !p->st.sw.PausedByButton && quietLine();
    if (!steady) {
        steadySinceMs_ = -1;
        return;
    }
    if (steadySinceMs_ < 0)
        steadySinceMs_ = dayMs();
    if (last < 0 || last == steadyRideChecked_ || dayMs() - steadySinceMs_ < SteadyMs)
        return;
    steadyRideChecked_ = last;
    const RideRun& r = rides_[std::size_t(last)];
    if (!expected(last) || beyondSight(last) || r.keptIn > 0)
        return;
    // Covered by a gap note shown, and asked for since its end (the converter still holds it).
    const bool covered = std::any_of(gapsShown_.begin(), gapsShown_.end(), [&](const GapShown& g) { return g.covers(r.endMs); });
    const bool asked = std::any_of(tripAsksMs_.begin(), tripAsksMs_.end(), [&](qint64 t) { return t > r.endMs; });
    if (covered && asked)
        return;
    const bool said = std::any_of(countMoves_.begin(), countMoves_.end(),
                                  [&](const CountMove& c) { return c.to > c.from && c.ms > r.endMs; });
    if (said)
        return;
    const QString name = QString::number(plan_.rides[std::size_t(last)].number);
    unkeptWhenSteady_ << name;
    tell(QStringLiteral("the converter holds ride %1 at a steady moment, neither kept nor said").arg(name));
}

bool ProgramDay::expected(int r) const
{
    const RideRun& ride = rides_[std::size_t(r)];
    qint64 until = std::numeric_limits<qint64>::max();
    for (const RideRun& other : rides_)
        if (other.started && other.endMs > ride.endMs)
            until = std::min(until, other.endMs);
    // The mode as its record, fetched after it, is saved counts too.
    for (const auto& [from, to] : fetchWindows_)
        if (from > ride.endMs) {
            if (until != std::numeric_limits<qint64>::max())
                until = std::max(until, to < 0 ? dayMs() : to);
            break;
        }
    const auto asks = [&](int mode) { return mode == 1 || (mode == 2 && ride.faultTrip); };
    int mode = 1;
    for (const auto& [ms, m] : modes_) {
        if (ms <= ride.endMs)
            mode = m;
        else if (ms <= until && !asks(m))
            return false;
    }
    return asks(mode);
}

bool ProgramDay::beyondSight(int r) const
{
    if (r == 0 || !plan_.rides[std::size_t(r)].identical || !plan_.rides[std::size_t(r - 1)].identical)
        return false;
    const RideRun& ride = rides_[std::size_t(r)];
    // Inside a fetch as the recording sees it: from the last live state seen before it.
    const bool insideAFetch = std::any_of(fetchWindows_.begin(), fetchWindows_.end(), [&](const auto& w) {
        const qint64 end = w.second < 0 ? dayMs() : w.second;
        const auto seen = std::upper_bound(sightingsMs_.begin(), sightingsMs_.end(), w.first);
        const qint64 from = seen == sightingsMs_.begin() ? w.first : std::min(w.first, *std::prev(seen));
        return ride.startMs >= from && ride.endMs <= end + 1500;
    });
    qint64 next = std::numeric_limits<qint64>::max();
    for (const RideRun& other : rides_)
        if (other.started && other.startMs > ride.startMs)
            next = std::min(next, other.startMs);
    // A poll answered whole after its end, its reply not dropped by a pause pressed meanwhile.
    const auto dropped = [&](qint64 t) {
        return std::any_of(pausesMs_.begin(), pausesMs_.end(), [&](qint64 p) { return p >= t && p <= t + 1000; });
    };
    const bool standstillSeen = std::any_of(wholePollsMs_.begin(), wholePollsMs_.end(),
                                            [&](qint64 t) { return t > ride.endMs && t < next && !dropped(t); });
    return insideAFetch || !standstillSeen;
}

void ProgramDay::checkWords()
{
    const int n = int(rides_.size());
    std::vector<bool> covered(std::size_t(n), false), matched(std::size_t(n), false);
    for (int i = 0; i < n; ++i)
        covered[std::size_t(i)] = std::any_of(gapsShown_.begin(), gapsShown_.end(),
                                              [&](const GapShown& g) { return g.covers(rides_[std::size_t(i)].endMs); });
    // A ride kept as the count fell was maybe said before and kept after all: it may take a rise
    // that came before its file.
    const auto fellAt = [&](qint64 ms) {
        return std::any_of(countMoves_.begin(), countMoves_.end(),
                           [&](const CountMove& c) { return c.to < c.from && fallNear(c, ms); });
    };
    const auto mustBeSaid = [&](int i) {
        const RideRun& r = rides_[std::size_t(i)];
        return r.started && r.keptIn == 0 && expected(i) && !covered[std::size_t(i)] && !beyondSight(i);
    };
    const auto maySay = [&](int i, qint64 riseMs) {
        const RideRun& r = rides_[std::size_t(i)];
        if (!r.started)
            return false;
        if (r.keptIn == 0)
            return true;
        return riseMs < r.keptAtMs && fellAt(r.keptAtMs);
    };
    std::vector<qint64> rises;
    for (const CountMove& c : countMoves_)
        for (int k = c.from; k < c.to; ++k)
            rises.push_back(c.ms);
    QStringList riseFor;
    // Each rise to the last ride that ended before it (the trip the program gave up on is the
    // newest it knew of); any ride ended before a rise may take it, so the count matched is the
    // most there can be.
    for (const qint64 rise : rises) {
        int pick = -1;
        for (int pass = 0; pass < 2 && pick < 0; ++pass)
            for (int i = n - 1; i >= 0 && pick < 0; --i) {
                if (matched[std::size_t(i)] || rides_[std::size_t(i)].endMs >= rise)
                    continue;
                if (pass == 0 ? mustBeSaid(i) : maySay(i, rise))
                    pick = i;
            }
        if (pick < 0) {
            ADD_FAILURE() << "the count rose at " << clockText(rise).toStdString()
                          << " for no ride that ended before and was not kept (a word for a kept trip, or one said twice)";
            continue;
        }
        matched[std::size_t(pick)] = true;
        riseFor << QStringLiteral("%1 ride %2").arg(clockText(rise)).arg(plan_.rides[std::size_t(pick)].number);
    }
    QStringList lost, fates;
    for (int i = 0; i < n; ++i) {
        const RideRun& r = rides_[std::size_t(i)];
        if (!r.started)
            continue;
        const QString name = QString::number(plan_.rides[std::size_t(i)].number);
        if (r.keptIn > 0)
            fates << name + QStringLiteral(" kept");
        else if (matched[std::size_t(i)])
            fates << name + QStringLiteral(" said");
        else if (covered[std::size_t(i)])
            fates << name + QStringLiteral(" in a gap");
        else if (!expected(i))
            fates << name + QStringLiteral(" not recorded");
        else if (beyondSight(i))
            fates << name + QStringLiteral(" beyond sight (inside a fetch, outcome unchanged)");
        else
            fates << name + QStringLiteral(" LOST");
        if (mustBeSaid(i) && !matched[std::size_t(i)])
            lost << name;
    }
    tell(QStringLiteral("rides: ") + fates.join(QStringLiteral(", ")));
    tell(QStringLiteral("rises of the count: ") + (riseFor.isEmpty() ? QStringLiteral("none") : riseFor.join(QStringLiteral(", "))));
    EXPECT_TRUE(lost.isEmpty()) << "rides neither kept, nor said by a rise of the count after their end, nor "
                                   "inside a gap note shown: "
                                << lost.join(' ').toStdString();

    EXPECT_TRUE(unkeptWhenSteady_.isEmpty())
        << "rides the converter held through a steady moment, neither kept nor said: "
        << unkeptWhenSteady_.join(' ').toStdString();

    // The count falls only as a trip is kept.
    for (const CountMove& c : countMoves_) {
        if (c.to >= c.from)
            continue;
        // In the fault-trips-only mode a trip said lost may be taken without a file.
        const bool withAFile = modeAt(c.ms) == 2 || std::any_of(rides_.begin(), rides_.end(), [&](const RideRun& r) {
            return r.keptAtMs >= 0 && fallNear(c, r.keptAtMs);
        });
        EXPECT_TRUE(withAFile) << "the count fell from " << c.from << " to " << c.to << " at "
                               << clockText(c.ms).toStdString() << " with no trip kept";
    }
    // Every box that says a trip not kept comes with a rise of the count, by the first moment
    // the line shows the count after it (a pause's note may cover the count a while). A box of a
    // build the technician asked for may say his build's failure in the same words.
    std::vector<bool> riseTaken(rises.size(), false);
    const auto countAt = [&](qint64 ms) {
        int count = 0;
        for (const CountMove& c : countMoves_)
            if (c.ms <= ms)
                count = c.to;
        return count;
    };
    for (const bool technicians : {false, true}) {
        for (const LossBox& box : lossBoxesAt_) {
            if (box.maybeTechnicians != technicians)
                continue;
            const auto revealed = std::upper_bound(countRevealedAt_.begin(), countRevealedAt_.end(), box.ms);
            const qint64 by = revealed == countRevealedAt_.end() ? dayMs() : *revealed;
            bool found = false;
            for (std::size_t k = 0; k < rises.size() && !found; ++k)
                if (!riseTaken[k] && rises[k] >= box.ms - 1000 && rises[k] <= by)
                    found = riseTaken[k] = true;
            // Said as a trip was kept, which ended the count of those said before: the word
            // stands on in a count that need not rise, as the line first shows it.
            const auto shown = std::lower_bound(countRevealedAt_.begin(), countRevealedAt_.end(), box.ms);
            const qint64 shownAt = shown == countRevealedAt_.end() ? dayMs() : *shown;
            if (!found && countAt(shownAt) >= 1)
                found = std::any_of(rides_.begin(), rides_.end(), [&](const RideRun& r) {
                    return r.keptAtMs >= box.ms - 1000 && r.keptAtMs <= shownAt;
                });
            EXPECT_TRUE(found || technicians) << "a box said a trip not kept at " << clockText(box.ms).toStdString()
                                              << ", and the count did not rise by " << clockText(by).toStdString();
        }
    }
}

}  // namespace day
