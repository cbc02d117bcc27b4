#pragma once
// A day of the whole program recording every trip, against the simulator on the program's clock:
// the seed's plan (day_plan.h) played out, the rides started at their moments, the line's and
// the adapter's troubles set and cleared beside the technician's acts, notices left standing a
// while, and every step watched (the line's owner by the fixture; here the boxes, the gap notes,
// the words for trips not kept, the records coming in, the files and the frames sent). At the
// day's end everything is cleared and closed, a quiet minute passes, and the day is checked.
// A failing day prints its seed, the command that replays it alone and its trace.
#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "day_plan.h"
#include "day_plan_reach.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"

namespace day {

// The day's ms and the simulator's differ by up to a ms: a reply this close to a change of a
// fault is taken as either.
constexpr qint64 NearMs = 2;
// The trip builder's pause between a record come in and its build (TripBuilder).
constexpr qint64 BuildPauseMs = 1000;

struct DayParam {
    std::uint64_t seed = 1;
    int minutes = 10;
};
std::string dayName(const DayParam& d);
void PrintTo(const DayParam& d, std::ostream* os);
// A box of the recording saying a trip not kept (its first lines as the program shows them).
bool lossBox(const QString& text);
// The box of a build that found no trip in the record the technician fetched.
bool noRecordBox(const QString& text);

// The days `make test` runs, or the one the environment names (LORVEX_DAY_SEED,
// LORVEX_DAY_MINUTES).
std::vector<DayParam> daysToRun();
// The command line that replays the day alone.
std::string replayCommand(const DayParam& d);

// A ride as it ran.
struct RideRun {
    bool started = false;
    qint64 startMs = 0, endMs = 0;   // as it ran, in the day's ms
    int number = 0;          // the simulator's ride
    QByteArray record;       // what the converter stores for it
    bool faultTrip = false;
    int keptIn = 0;          // files that hold it
    qint64 keptAtMs = -1;    // when its first file appeared
};

// What the status line showed of the trips not kept: a rise of the count (one a trip), or a
// fall (to `to`), at a moment of the day.
struct CountMove {
    qint64 ms = 0;
    int from = 0, to = 0;
    qint64 unseenSinceMs = 0;   // the line showed no count from then until the move (else ms)
};
// A gap note the status line showed, in the day's ms (its seconds as shown: the first to the
// last ms of them).
struct GapShown {
    qint64 fromMs = 0, toMs = 0;
    bool holds(qint64 ms) const { return ms >= fromMs && ms <= toMs + 999; }
    // On the line from its first sight to its last (the line may have held other words
    // between); since when the line showed notes without it before; taken down by a span
    // begun after it went up.
    qint64 firstSeenMs = 0, lastSeenMs = 0, absentSinceMs = 0;
    bool downByNewerSpan = false;
    // Long enough to be read, or put out of date by a newer span: it stands for the rides whose
    // end its times hold.
    bool covers(qint64 ms) const;
};

class ProgramDay : public TripRecordingE2E {
protected:
    void SetUp() override;
    void TearDown() override;
    // A day paints every view it opens, whatever state it finds the program in.
    bool paintsEverything() const override { return true; }

    // The seed's day.
    void runDay(const DayParam& param);
    // A day as planned; `title` and `replay` head its trace.
    void playDay(const Plan& plan, const std::string& title, const std::string& replay);

    // ---- the clock and the world (day_driver.cpp)

    qint64 dayMs() const { return nowMs() - dayStartMs_; }
    // The world runs (rides, troubles, notices) until `ms` of the day, every step watched.
    void advanceTo(qint64 ms);
    void advanceFor(qint64 ms) { advanceTo(dayMs() + ms); }
    // ... until `done` as well, at most `limitMs`; true once done.
    bool advanceUntil(const std::function<bool()>& done, qint64 limitMs);
    void at(qint64 ms, std::function<void()> what) { world_.emplace(ms, std::move(what)); }
    // Looks at everything once a step; never ends the step.
    void watch();
    void lookAtFiles();
    void tell(const QString& what);
    QString clockText(qint64 ms) const;
    bool receivingTrip() { return program->link().line().reception() && program->link().line().reception()->isTripRecord(); }
    bool stopped() const { return stopped_; }

    // ---- the world's side (day_world.cpp)

    // The rides and the troubles set at their moments.
    void planTheWorld();
    void startRide(int index);
    void beginFault(const Act& a);
    void pullAdapter(const Act& a);
    void unusableFolder(const Act& a);
    // The moment act `a` comes with its ride as it ran (a ride may begin late); none while its
    // ride is due and has not begun.
    std::optional<qint64> momentAsRun(const Act& a) const;
    // `what` at act `a`'s moment as run; while the record of its ride comes in, so far into it.
    void atActsMoment(const Act& a, std::function<void()> what, qint64 dueMs);
    // The technician waits for act `a`'s moment as run.
    void awaitActsMoment(const Act& a);
    int rideIndex(int number) const;
    QString faultsStanding() const;

    // ---- the technician (day_acts.cpp)

    void perform(const Act& a);
    bool press(Ctl command, const char* what);
    // A dialog opened by `command`, standing `ms`, then cancelled or given `choose`.
    bool standingDialog(Ctl command, int ms, const QString& choose = QString());
    void box(const Act& a);
    void window(const Act& a);
    void pause(const Act& a);
    void eventLog(const Act& a);
    void fetchByHand(const Act& a);
    void choosePort();
    void switchLanguage();
    void pageOk(const Act& a);
    void recordingMode(const Act& a);
    // The recording's mode (0 off, 1 every trip, 2 fault trips only) set on its settings window
    // as the technician does it; false when the window did not open.
    bool setMode(int mode);
    // The mode as the program now has it, noted in modes_ where it changed.
    void noteMode();
    // A dialog opened while the reply of the act just asked comes in.
    void dialogWhileReply(const Act& a);
    // Every view, page and window the acts left open closed, the home view back.
    void leaveViews();
    void closeTripView();
    bool tripViewShown();
    bool shown(FormId form) { return p->frame.isShown(form); }

    // ---- the day's end (day_checks.cpp)

    void endTheDay();
    void checkTheDay();
    void checkFiles();
    void checkBoxes();
    void checkWrites();
    void printTheDay();
    bool quietLine();

    // ---- what the technician reads (day_words.cpp)

    // The status line once a step: the count of trips not kept, the gap notes.
    void watchTheLine();
    // The converter's last trip at a steady moment (no trouble, no ride running, the pause
    // button up and the line quiet for a while): kept by then, or said.
    void watchSteadiness();
    // Every ride kept once and whole, or matched one to one to a rise of the count after its
    // end, or its end inside a gap note that was shown; every rise matched to a distinct ride
    // not kept (or to one said and kept after all, whose word then went); the count ends only
    // with a trip kept; every loss box with a rise of the count.
    void checkWords();
    // Whether the recording was to keep ride `r`: every mode in force from its end until the
    // next ride's end (while the converter held it) asks for it. A switch meanwhile is the
    // technician's choice not to record it.
    bool expected(int r) const;
    // Ride `r` is what the recording cannot tell: it left the status outcome of the ride before
    // it unchanged, and no fetch could tell their records apart (it ran inside a fetch of a
    // trip record, or no live state was answered between its end and the next ride's start).
    bool beyondSight(int r) const;
    // The ride whose record `bytes` is, as the converter held it at `ms`: the last that had
    // ended by then with those bytes.
    int rideOfRecord(const QByteArray& bytes, qint64 ms) const;
    // The converter's last ride at `ms`: the last that had ended by then (-1: none).
    int lastRideEndedBy(qint64 ms) const;
    // The recording's mode at `ms` (modes_).
    int modeAt(qint64 ms) const;
    QString lineState();

    std::string title_;
    std::string replay_;
    std::mt19937_64 rng_;
    Plan plan_;
    std::vector<RideRun> rides_;
    qint64 dayStartMs_ = 0;
    QDateTime wallStart_;
    std::multimap<qint64, std::function<void()>> world_;   // by the day's ms, in order set
    std::map<QString, int> faultsStanding_;   // by command, the act whose fault stands
    bool adapterOut_ = false;
    int folderGoneBy_ = 0;     // the act whose unusable folder stands
    QString folderAsSet_;      // the recording's folder as the day began
    bool stopped_ = false;
    NextDialog dialog_;

    // What the watch saw.
    QStringList trace_;
    qsizetype boxesSeen_ = 0;
    bool noticeCloseSet_ = false;
    std::optional<TripLedger::Span> gapShown_;
    bool receiving_ = false;
    std::vector<std::pair<qint64, qint64>> fetchWindows_;   // trip records coming in, from, to
    std::vector<qint64> wholePollsMs_;   // live-state polls the converter answered whole
    std::vector<qint64> pausesMs_;       // the pause pressed (a reply on the line is dropped)
    std::vector<qint64> tripAsksMs_;     // trip records the converter was asked for ("AZA")
    // The status line as read: its last text, the count it last showed, the count's moves and
    // the gap notes it showed.
    QString lineSeen_;
    int lineCount_ = 0;
    std::optional<qint64> countUnseenSince_;   // the line shows other words than the count
    std::vector<CountMove> countMoves_;
    std::vector<GapShown> gapsShown_;
    // When each box saying a trip not kept was said, and whether it may be the technician's
    // (a build of a record he fetched that found no folder says it in the same words).
    struct LossBox {
        qint64 ms = 0;
        bool maybeTechnicians = false;
    };
    std::vector<LossBox> lossBoxesAt_;
    std::vector<qint64> countRevealedAt_;   // when the line showed the count (or its absence)
    bool receivingByHand_ = false;
    qint64 byHandEndedAt_ = -1;             // when a record fetched by hand last came in
    std::map<QString, qint64> lossQueuedAt_; // such boxes waiting behind a modal one, since
    qint64 steadySinceMs_ = -1;              // steady since then (-1: not steady)
    int steadyRideChecked_ = -1;             // the last ride checked at a steady moment
    QStringList unkeptWhenSteady_;           // rides the converter held, neither kept nor said
    // The recording's mode by the day's ms: 0 off, 1 every trip, 2 fault trips only.
    std::vector<std::pair<qint64, int>> modes_;
    QString ledgerSaid_;
    int viewSeen_ = 0;   // the main view last seen (MainView)
    QStringList filesSeen_;
    QStringList strayFiles_;   // files that hold no ride's record
    qint64 filesLookedAt_ = -1;
    std::mutex commandsMutex_;
    QStringList commandsIn_;   // from the simulator's thread, for the watch
    int writeFrames_ = 0;
    int clears_ = 0;           // "AEC"
    qint64 lastPollMs_ = -1;   // the last "AZ?"

    // ---- the line's moments (day_world.cpp)

    // In virtual time a tick's requests go out at one moment of the program's clock. On the line
    // each waits for the reply before it: the converter meets the requests that follow a
    // live-state request in the same tick a moment (1 ms) later, so a ride can end between the
    // live state and the status asked after it.
    struct LineMoments {
        std::mutex mutex;
        const Clock* clock = nullptr;
        qint64 liveAskedAtMs = -1;   // the program's clock when a live state was last asked
        qint64 lastMs = 0;           // the converter's clock never goes back
        qint64 now();                // under `mutex`
    };
    // The simulator's clock follows the line's moments from now on.
    void keepTheLinesMoments();
    // The moment (the program's monotonic ms) the converter met `command` (the simulator's
    // thread).
    qint64 metOnTheLine(const QString& command);
    // Ride `index`'s length: as drawn, or put so that its end falls between a tick's live-state
    // request and the one that follows it (EndAt); `lineStartMs` the converter's clock as it
    // begins.
    int lengthAsRun(int index, qint64 lineStartMs);
    // The polling loop asks the live state every tick, nothing else holding the line.
    bool pollingSteady();
    // Act `a`, begun now, would run into a compound's act or the ride before a tick's status.
    bool runsIntoACompound(const Act& a);
    // What keeps the program from seeing the converter now, for the trace (empty: nothing).
    QString unseenBy() const;
    // A status asked after a ride's end before any live state: it names the new trip while the
    // program still sees the ride running.
    void watchTheEnds(const QString& command, qint64 metMs);
    std::shared_ptr<LineMoments> moments_ = std::make_shared<LineMoments>();
    std::vector<std::pair<QString, qint64>> metIn_;   // commands as met, for the watch
    qint64 liveMetMs_ = -1;                           // the last live state asked, as met
    std::set<int> endsStatusFirst_;                   // rides whose end a status named first

    // What the acts explain.
    int writesAsked_ = 0;
    QSet<QString> explained_;   // the texts of the boxes the acts open or cause

    // ---- each note on the status line against the world, once a step (day_notes*.cpp)

    // The notes of a line made of notes alone (or empty); `notesOnly` false: another message
    // covers them, and what it lacks may stand unseen.
    struct LineNotes {
        bool notesOnly = false;
        int count = 0;
        std::optional<GapShown> gap;
        bool unreadable = false, pause = false;
        QString malformed;   // a part that begins as a gap note and is not one
    };
    static LineNotes readNotes(const QString& line, const QTime& dayBegins);
    // The world as it went, from the simulator's log and the day's own acts.
    void watchTheWorld();
    // The count as the line shows it, each move noted.
    void watchCountMoves();
    // Each note against the world (`changed`: the line's text moved since the last step).
    void watchTheNotes(bool changed);
    void watchTheCount();
    void watchTheUnreadableNote();
    // The unreadable-status note due where the recording waits for a status none can read.
    void watchUnreadableComes();
    void watchThePauseNote();
    void watchTheGapNote();
    void gapNoteCameUp(GapShown& g);
    // Its times as the line shows them, and on the day's clock.
    QString gapText(const GapShown& g) const;
    // Gap note `k` no longer on the line; `next` the one shown in its place.
    void gapNoteWentDown(std::size_t k, std::optional<std::size_t> next);
    void watchLossBoxes();
    // The rides newly kept in a file, with the count the line showed before.
    void noteKeeps(int countShown);
    // The blind stretches of the world that may begin a span of the recording, from `fromMs` to
    // `toMs`: the last live-state reply before a stretch of more than `unseenMs` without one
    // (one still going on included), a trip record asked for or built, the recording switched,
    // and during a ride the last status read whole before one failed.
    std::vector<qint64> blindStartsIn(qint64 fromMs, qint64 toMs, qint64 unseenMs) const;
    // The spans of the live state unseen long enough to hide a trip, as the recording measures
    // them, from the world's events up to `toMs`: its replies of full length, each trip record
    // the recording asked for (a span before it ends there) and, come in whole, built (seen as
    // of then), the recording switched on (seen then) and off (a span going on ends);
    // `goingOn`: one still going on at `toMs` as well; `unsureSeen`: a reply whose fault
    // changed as it came taken as seen.
    std::vector<std::pair<qint64, qint64>> spansOfTheWorld(qint64 toMs, bool goingOn, bool unsureSeen) const;
    // Trip record `i` (fetchWindows_) was the recording's and came in whole: its reply
    // undamaged, all its bytes on the line's pace, nothing taking the line meanwhile, the
    // recording not switched off before it was built.
    bool recordCameWhole(std::size_t i) const;
    // ... up to now, made again only when the world's events grew.
    const std::vector<std::pair<qint64, qint64>>& worldSpans();
    std::vector<std::pair<qint64, qint64>> worldSpans_;
    std::vector<std::size_t> worldSpansFor_;
    // The live-state replies a ride was seen through, start and end (a stretch without one
    // that ended at its first sighting aside).
    bool seenWhole(int ride) const;
    // The fault standing for `command`'s replies at `ms` (its act, 0 none); `unsure` within a
    // few ms of a change.
    int faultAt(const QString& command, qint64 ms, bool* unsure = nullptr) const;
    FaultKind faultKind(int act) const;

    // The simulator's log read so far, and the offset of its clock from the day's.
    qsizetype commandsHeard_ = 0;
    std::optional<qint64> simOffsetMs_;
    // Live-state replies the program takes whole (a wrong header too: it keeps the length);
    // status replies as answered (`failedAtMs`: when the program finds it unreadable, after
    // the reply time-out where none comes); trip records asked for.
    std::vector<qint64> sightingsMs_;
    std::vector<qint64> unsureSightingsMs_;   // its fault changed as it came
    struct StatusReading {
        qint64 ms = 0;
        bool whole = false, unsure = false;
        qint64 failedAtMs = 0;
    };
    std::vector<StatusReading> readings_;
    std::vector<qint64> recordAsksMs_;
    // By trip record coming in (fetchWindows_): its length, whether the recording took it.
    struct RecordAsked {
        int bytes = 0;
        bool recordings = false;
    };
    std::vector<RecordAsked> recordsAsked_;
    // The faults standing by command (their acts), the adapter and the pause button's pause,
    // each by the day's ms from when it held.
    std::map<QString, std::vector<std::pair<qint64, int>>> faultTimeline_;
    std::map<QString, int> faultsWatched_;
    std::vector<std::pair<qint64, bool>> adapterTimeline_{{0, false}};
    std::vector<std::pair<qint64, bool>> pauseTimeline_{{0, false}};
    // Moments something took the line from a reply coming in: the adapter pulled, a terminal
    // window or the start procedure taking it.
    std::vector<qint64> lineTakenMs_;
    bool lineTakenWatched_ = false;
    // What the line showed of the notes.
    LineNotes notes_;
    qint64 notesShownAtMs_ = -1;   // the last step the line showed notes alone
    qint64 otherShownAtMs_ = -1;   // the last step it showed another message
    std::optional<qint64> unreadableSince_;   // seen up since (first sight)
    std::set<qint64> unreadableWaitsJudged_;  // the waits for a status judged, by their beginning
    qint64 unreadableAbsentAtMs_ = 0;         // the last step notes showed without it
    qint64 unreadableShownAtMs_ = -1;         // the last step notes showed it
    std::optional<qint64> pauseWrongSince_;
    std::optional<std::size_t> gapOnLine_;    // in gapsShown_
    // Rides kept, waiting for the line to show the count: the file's moment, when its record
    // was asked for, and the count shown before it.
    struct KeptAwaitingCount {
        int ride = 0;
        qint64 ms = 0, askedMs = 0;
        int countBefore = 0;
    };
    std::vector<KeptAwaitingCount> keptAwaitingCount_;
    std::vector<bool> keptNoted_;
    // Boxes saying a trip not kept, as they stood on the screen.
    struct LossBoxShown {
        QString text, title;
        qint64 ms = 0, leftMs = -1;
        bool withdrawn = false, technicians = false;
    };
    std::vector<LossBoxShown> lossBoxesShown_;
    qsizetype lossBoxesRead_ = 0, withdrawnRead_ = 0;
};

}  // namespace day
