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
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "day_plan.h"
#include "day_plan_reach.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"

namespace day {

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
};

class ProgramDay : public TripRecordingE2E {
protected:
    void SetUp() override;
    void TearDown() override;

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

    // What the acts explain.
    int writesAsked_ = 0;
    QSet<QString> explained_;   // the texts of the boxes the acts open or cause
};

}  // namespace day
