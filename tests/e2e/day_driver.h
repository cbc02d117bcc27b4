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
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"

namespace day {

struct DayParam {
    std::uint64_t seed = 1;
    int minutes = 10;
};
std::string dayName(const DayParam& d);
void PrintTo(const DayParam& d, std::ostream* os);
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
    int keptIn = 0;          // files that hold it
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
    void startRide(int index);
    void beginFault(const Act& a);
    void pullAdapter(const Act& a);
    // Looks at everything once a step; never ends the step.
    void watch();
    void lookAtFiles();
    void tell(const QString& what);
    QString clockText(qint64 ms) const;
    bool receivingTrip() { return program->link().line().reception() && program->link().line().reception()->isTripRecord(); }
    bool stopped() const { return stopped_; }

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
    void checkWords();
    void checkBoxes();
    void checkWrites();
    void printTheDay();
    // The ride `r`'s run, in the day's ms, touches a gap the recording noted.
    bool inANotedGap(int r) const;
    bool quietLine();
    QString lineState();

    std::string title_;
    std::string replay_;
    std::mt19937_64 rng_;
    Plan plan_;
    std::vector<RideRun> rides_;
    qint64 dayStartMs_ = 0;
    QDateTime wallStart_;
    std::multimap<qint64, std::function<void()>> world_;   // by the day's ms, in order set
    bool faultSet_ = false;
    bool adapterOut_ = false;
    bool stopped_ = false;
    NextDialog dialog_;

    // What the watch saw.
    QStringList trace_;
    qsizetype boxesSeen_ = 0;
    bool noticeCloseSet_ = false;
    std::optional<TripLedger::Span> gapShown_;
    std::vector<TripLedger::Span> gaps_;   // every distinct gap noted
    int said_ = 0, recovered_ = 0;
    bool receiving_ = false;
    QString ledgerSaid_;
    QStringList filesSeen_;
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
