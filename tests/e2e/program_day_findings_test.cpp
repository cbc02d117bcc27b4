// What the randomized days found, each reduced to a short day of its own: the rides and acts
// that still show the fault, at their moments, played by the day's driver and checked as every
// day is (day_driver.h). Each names the seed and the minute of the day it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "day_driver.h"

namespace day {
namespace {

// A day written by hand: rides and acts at given moments (ms from the day's beginning).
class HandMadeDay {
public:
    int ride(qint64 startMs, int lengthMs, int samples)
    {
        plan_.rides.push_back(Ride{startMs, lengthMs, samples, sim::TripKind::Normal, int(plan_.rides.size()) + 1});
        return int(plan_.rides.size()) - 1;
    }
    // `count` rides from `atMs` on, each 6 s and a third of a second longer than the one
    // before, the next beginning `standstillMs` after the end of each.
    void ridesInARow(qint64 atMs, int count, int standstillMs)
    {
        for (int i = 0; i < count; ++i) {
            ride(atMs, 6000 + 330 * i, 50 + i);
            atMs += 6000 + 330 * i + standstillMs;
        }
    }
    // Rides `a` and `b` of one length and sample count, so of one outcome, `b` a fault trip:
    // only its record tells it from `a`.
    void identical(int a, int b)
    {
        Ride& second = plan_.rides[std::size_t(b)];
        second.lengthMs = plan_.rides[std::size_t(a)].lengthMs;
        second.samples = plan_.rides[std::size_t(a)].samples;
        second.kind = sim::TripKind::Fault;
        plan_.rides[std::size_t(a)].identical = second.identical = true;
    }
    // Ride `index` ends just after a tick's live-state request, before the next of that tick.
    void endInATick(int index, EndAt at) { plan_.rides[std::size_t(index)].endAt = at; }
    Act& act(qint64 atMs, ActKind kind, int holdMs = 0)
    {
        Act a;
        a.atMs = atMs;
        a.kind = kind;
        a.holdMs = holdMs;
        plan_.acts.push_back(a);
        return plan_.acts.back();
    }
    // Replies to `reply` damaged by `fault` from `atMs` for `holdMs`.
    Act& fault(qint64 atMs, FaultReply reply, FaultKind fault, int holdMs, int amount = 0)
    {
        Act& a = act(atMs, ActKind::ReplyFault, holdMs);
        a.reply = int(reply);
        a.variant = int(fault);
        a.amount = amount;
        return a;
    }
    // Replies to `reply` damaged from `afterMs` after the end of `ride` (as it ran) for `holdMs`.
    Act& faultAfterEnd(int ride, int afterMs, FaultReply reply, FaultKind kind, int holdMs)
    {
        Act& a = fault(plan_.rides[std::size_t(ride)].endMs() + afterMs, reply, kind, holdMs);
        a.moment = Moment::RideEnd;
        a.ride = plan_.rides[std::size_t(ride)].number;
        a.offsetMs = afterMs;
        return a;
    }
    // An act while the record of `ride` comes in, `intoMs` into it.
    Act& whileRecordComesIn(int ride, int intoMs, ActKind kind, int holdMs = 0)
    {
        Act& a = act(plan_.rides[ride].endMs(), kind, holdMs);
        a.moment = Moment::RecordComingIn;
        a.ride = plan_.rides[ride].number;
        a.intoMs = intoMs;
        return a;
    }
    Plan plan(qint64 lengthMs)
    {
        plan_.lengthMs = lengthMs;
        std::stable_sort(plan_.acts.begin(), plan_.acts.end(),
                         [](const Act& x, const Act& y) { return x.atMs < y.atMs; });
        for (std::size_t i = 0; i < plan_.acts.size(); ++i)
            plan_.acts[i].number = int(i) + 1;
        return plan_;
    }

private:
    Plan plan_;
};

class DayFindings : public ProgramDay {
protected:
    void play(HandMadeDay& day, qint64 lengthMs)
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        playDay(day.plan(lengthMs), "The finding's day " + name,
                std::string("QT_QPA_PLATFORM=offscreen ") + LORVEX_BINARY_DIR
                    + "/test_e2e --gtest_filter=DayFindings." + name);
    }
};


// Seed 24, minute 3:23 to 4:13. A trip's record comes in damaged (a wrong header) and the modem
// window cuts it; once the window is closed the record is fetched again, whole, and kept. Yet
// the trip is said not kept as well (a box and the count): the record asked again is compared
// with the damaged bytes begun before the cut, which it does not start with.
TEST_F(DayFindings, ARecordCutWhileItCameInDamagedIsKeptAndYetSaidLost)
{
    HandMadeDay day;
    const int a = day.ride(5000, 3000, 100);   // its record about 3 s on the line
    day.fault(6000, FaultReply::Trip, FaultKind::WrongHeader, 6000);
    day.whileRecordComesIn(a, 1000, ActKind::ModemWindow, 5000);
    play(day, 30000);
}

// Seeds 3 (minute 5:06) and 21 (minute 7:51). A trip ends and the recording sees it ending; before
// its fetch goes out the modem window is opened, and a newer trip runs and ends under it. After
// the window the newer trip is kept and the span noted as a gap from the window's opening on:
// the trip seen ending just before is neither kept nor said.
TEST_F(DayFindings, ATripSeenEndingJustBeforeAWindowIsLostWithoutAWord)
{
    HandMadeDay day;
    day.ride(5000, 3000, 50);
    day.ride(11000, 3000, 60);
    day.act(8400, ActKind::ModemWindow, 9000);
    play(day, 30000);
}

// Seed 18, minute 1:39 to 3:17. Two trips end while the pause holds the polling; the pause is
// released while a third runs. The status during that trip names a trip not recorded: one is
// said superseded, and the third, kept when it ends, counts as seen whole, so the span is not
// noted as a gap. Two trips lost, one word.
TEST_F(DayFindings, TripsInASpanThatEndsDuringATripGetOneWordAndNoGap)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept before the span
    day.ride(13000, 3000, 50);
    day.ride(19000, 3000, 60);
    day.ride(26000, 6000, 70);   // runs when the pause is released
    day.act(10000, ActKind::Pause, 18000);
    play(day, 50000);
}

// Seed 1, minute 3:16 to 4:21. A trip ends, and the adapter is pulled before its fetch goes out;
// two more trips run and end while it is out, and it is put back while a fourth runs. The trip
// the recording waited for is said superseded, the fourth is kept and counts as seen whole: the
// two trips that ended while the adapter was out are neither kept, nor said, nor in a gap.
TEST_F(DayFindings, TripsEndedWhileTheAdapterWasOutAreLostWithoutAWord)
{
    HandMadeDay day;
    day.ride(5000, 3000, 40);
    day.ride(13000, 3000, 50);
    day.ride(19000, 3000, 60);
    day.ride(27000, 5000, 70);   // runs when the adapter is back
    day.act(8400, ActKind::AdapterPulled, 20000);
    play(day, 50000);
}

// Seed 8, minute 8:44 to 9:15. A trip's record comes in damaged; a newer trip begins while it
// comes in, and the event log (asked meanwhile) keeps the live state unseen until that trip has
// ended. The second try of the fetch brings the newer trip, which is kept as the one seen
// ending: the first is lost without a word.
TEST_F(DayFindings, TheSecondTryOfADamagedFetchBringsANewerTripAndTheFirstIsNotSaid)
{
    HandMadeDay day;
    const int a = day.ride(5000, 3000, 100);
    day.ride(10500, 3000, 60);
    day.fault(7000, FaultReply::Trip, FaultKind::WrongHeader, 4000);
    day.whileRecordComesIn(a, 500, ActKind::WholeLog, 8000);
    play(day, 40000);
}

// Seed 20, minute 2:45 (and 13 more seeds of the first 200). COM1 chosen again on the port page,
// and the terminal window opened a moment later, while the start procedure runs: the line is
// left to the terminal with neither its timer nor its request.
TEST_F(DayFindings, TheTerminalOpenedRightAfterAPortChoiceHoldsTheLineForNobody)
{
    HandMadeDay day;
    day.act(10000, ActKind::PortChoice);
    day.act(10300, ActKind::TerminalWindow, 3000);
    play(day, 20000);
}

// Seeds 42 (minute 1:45) and 92 (minute 6:24); 1138 (minute 22:40) pressed it after the trip.
// "Grafik holen" during a trip while the status replies come damaged: when the trip ends, the
// record is fetched with the count of samples of the trip before, and the first samples of the
// new trip are kept as a trip file (the whole trip is kept once more later).
TEST_F(DayFindings, AFetchByHandWithAStaleCountKeepsACutRecordAsATrip)
{
    HandMadeDay day;
    day.ride(3000, 3000, 60);
    day.ride(20000, 6000, 200);
    day.fault(18000, FaultReply::Status, FaultKind::BadSum, 12000);
    day.act(22000, ActKind::FetchByHand, 12000);
    play(day, 45000);
}

// Seed 152, minute 3:58 to 4:15. A trip's fetch fails (its record cut short); the next trip
// begins before the second try and the first is said not kept. A span during the next trip
// (the live state lost a while) ends with the status naming that same trip: it is said a
// second time.
TEST_F(DayFindings, ATripSaidLostIsSaidAgainAfterASpanDuringTheNextTrip)
{
    HandMadeDay day;
    day.ride(5000, 3000, 100);
    day.ride(11000, 24000, 60);
    day.fault(6000, FaultReply::Trip, FaultKind::Truncated, 5000, 100);
    day.fault(25000, FaultReply::LiveState, FaultKind::Silent, 4000);
    play(day, 50000);
}

// Seed 1041, minute 11:24 to 13:12. The adapter is pulled while a trip runs, which ends while it
// is out, and two more trips run and end; when it is back, the trip is seen standing and awaited
// as one seen ending, and the next trip begins before its fetch went out: one trip is said, and
// the trip kept next, seen whole, takes the gap away: the other two are lost without a word.
TEST_F(DayFindings, TripsEndedWhileTheAdapterWasOutDuringATripAreLostWithoutAWord)
{
    HandMadeDay day;
    day.ride(5000, 6000, 40);    // runs when the adapter is pulled
    day.ride(15000, 3000, 50);
    day.ride(21000, 3000, 60);
    day.act(8000, ActKind::AdapterPulled, 18000);
    day.ride(29400, 4000, 70);   // begins just after the trip is seen standing
    play(day, 50000);
}

// Seed 121, minute 7:39 to 8:22. The adapter is pulled; COM1 is chosen again while it is out and
// the pause pressed while the start runs (the pause is over by itself 3 s later: the button
// shows none). The adapter is put back, and the program never asks for the converter again:
// offline, with the reconnect off, while the polling loop keeps the watchdog from its restart.
TEST_F(DayFindings, AfterAPortChoiceAndThePauseWhileTheAdapterIsOutTheProgramNeverComesBack)
{
    HandMadeDay day;
    day.act(15000, ActKind::AdapterPulled, 10000);
    day.act(20000, ActKind::PortChoice);
    day.act(20300, ActKind::Pause, 3000);
    play(day, 60000);
}

// Seed 34098, minute 9:46 to 10:49. The pause is pressed while the live state's replies stall
// (offline) and released once they are whole again: the converter answers at once, and the
// reconnect armed by the release is still due. The pause pressed again while a trip's record
// comes in, and released during the one-second pause after it: the reconnect comes in between
// and ends the pause, and the release, held until the second is over, pauses again. The program
// stays paused after the technician released it.
TEST_F(DayFindings, ThePauseReleasedDuringTheRecordsBuildStaysPaused)
{
    HandMadeDay day;
    day.ride(5000, 3000, 258);   // its record about 7.5 s on the line
    day.fault(8500, FaultReply::LiveState, FaultKind::Stalled, 20000, 36);
    day.act(28500, ActKind::Pause, 30000);
    day.act(67500, ActKind::Pause, 800);
    play(day, 90000);
}

// Seed 43, minute 9:39 to 10:09 (acts 4, 6, 9, 26, 27 and ride 10 of its day still show it). After a
// terminal window earlier in the day, the modem window is closed and a file dialog opened at
// once: the program goes offline and never asks for the converter again (the reconnect stays
// off, the polling loop keeps the watchdog from its restart).
TEST_F(DayFindings, TheModemWindowClosedIntoAFileDialogLeavesTheProgramOfflineForGood)
{
    HandMadeDay day;
    day.act(10000, ActKind::TerminalWindow, 5000);
    day.act(20800, ActKind::ModemWindow, 3000);
    day.act(23800, ActKind::Dialog, 8700).variant = int(DialogKind::TripFile);
    play(day, 40000);
}

// A span's status look still unanswered when the next trip ends is dropped: the pause hides a
// trip, the status replies come damaged until after the next trip, which is seen whole and takes
// the spans away. The hidden trip: no file, no word, no gap.
TEST_F(DayFindings, ASpansLookUnansweredWhenTheNextTripEndsLosesTheHiddenTrip)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept
    day.ride(12000, 3000, 50);   // hidden by the pause
    day.ride(25000, 4000, 60);   // seen whole
    day.act(10000, ActKind::Pause, 12000);
    day.fault(20000, FaultReply::Status, FaultKind::BadSum, 11000);
    play(day, 50000);
}

// A trip ends while the status replies come damaged: both tries fail for want of a readable
// status and it is held without an outcome. The pause then hides a newer trip, found after it
// and kept: taken for the held trip kept after all, so the held one is lost and its word taken
// back.
TEST_F(DayFindings, ATripHeldWithoutAnOutcomeIsTakenForANewerTripKept)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept
    day.ride(10000, 3000, 50);   // its status unreadable
    day.ride(34000, 3000, 60);   // hidden by the pause
    day.fault(12000, FaultReply::Status, FaultKind::BadSum, 20000);
    day.act(30000, ActKind::Pause, 14000);
    play(day, 70000);
}

// A trip's fetch fails twice (its replies lost) and it is said and held. The pause hides a newer
// trip, named by the status as new; its replies are lost again and both tries fail: nothing is
// said, as one trip is held already, and the held one is overwritten.
TEST_F(DayFindings, ASecondTripWhoseFetchFailsTwiceIsNotSaidWhileAnotherIsHeld)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept
    day.ride(10000, 2000, 50);   // its fetch fails twice
    day.ride(38000, 3000, 60);   // hidden by the pause, its fetch fails twice
    day.fault(12000, FaultReply::Trip, FaultKind::Silent, 20000);
    day.act(35000, ActKind::Pause, 12000);
    day.fault(44000, FaultReply::Trip, FaultKind::Silent, 30000);
    play(day, 110000);
}

// A trip's record stalls while the next trip runs and ends; the second try brings the newer
// trip, which was kept as the one seen ending: the first is lost without a word. (A fetch that
// fails is no sighting of the live state: the span it leaves is looked at before the second try.)
TEST_F(DayFindings, AFetchStallingWhileTheNextTripEndsLosesTheFirstWithoutAWord)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);     // kept
    day.ride(8000, 3000, 300);    // its record stalls
    day.ride(13500, 3000, 60);    // runs and ends while it stalls
    day.fault(11000, FaultReply::Trip, FaultKind::Stalled, 9000, 1000);
    play(day, 50000);
}

// A trip runs and ends inside the recording's fetch of the trip before; the status after that
// fetch cannot be read until the next trip, seen whole, has ended: the trip inside the fetch is
// lost without a word or a gap.
TEST_F(DayFindings, ATripInsideTheOwnFetchIsLostWhenTheStatusAfterItCannotBeRead)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);     // kept
    day.ride(8000, 3000, 300);    // its record, 9 s on the line from about 12.5 s
    day.ride(14000, 3000, 60);    // inside that fetch
    day.fault(20000, FaultReply::Status, FaultKind::BadSum, 18000);
    day.ride(28000, 5000, 70);    // seen whole
    play(day, 70000);
}

// Two trips end in a pause that is released while a third runs, whose fetch then fails twice:
// one word for the three and no gap note.
TEST_F(DayFindings, TwoTripsInAPauseAndAThirdWhoseFetchFailsTwiceGetOneWord)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);     // kept
    day.ride(11000, 3000, 50);    // in the pause
    day.ride(17000, 3000, 60);    // in the pause
    day.ride(27000, 6000, 70);    // runs when the pause is released; its fetch fails twice
    day.act(9000, ActKind::Pause, 21000);
    day.fault(33000, FaultReply::Trip, FaultKind::Silent, 25000);
    play(day, 90000);
}

// Seeds 20017 (minute 8:59), 20077 (minute 8:36) and 20146 (minute 6:47). The recording switched
// off, and on again while the adapter is out; two trips end before the converter is seen again.
// Once it is, the first fetch of the converter's last trip comes with a wrong header, and the
// next trip begins before the second try. The two trips are neither kept, nor said, nor inside a
// gap note.
TEST_F(DayFindings, TripsEndedAfterRecordingWasSwitchedOnWithTheAdapterOutAreLostWithoutAWord)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept
    day.act(10000, ActKind::RecordingMode, 5000).variant = int(ModeKind::Off);   // on at about 15.9 s
    day.act(12000, ActKind::AdapterPulled, 28000);
    day.ride(18000, 3000, 50);   // ends while the adapter is out
    day.ride(26000, 3000, 60);   // ... and so does this
    day.fault(40000, FaultReply::Trip, FaultKind::WrongHeader, 8000);
    day.ride(46000, 4000, 70);   // begins after the first fetch has failed
    play(day, 90000);
}

// The status read at a trip's end names it before the live state shows the standstill; from half
// a second after the end the status replies come damaged for 40 s. The trip is said superseded
// at once ("neue Fahrt vor dem Abholen"), then waits for a readable status and is kept.
TEST_F(DayFindings, ATripNamedByTheStatusAtItsEndIsSaidSupersededWhileItWaitsForAReadableStatus)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept
    const int named = day.ride(12000, 6000, 80);
    day.endInATick(named, EndAt::BeforeAStatus);
    day.faultAfterEnd(named, 500, FaultReply::Status, FaultKind::BadSum, 40000);
    play(day, 90000);
}

// Found under X. "Grafik holen" pressed 0.7 s into a trip of a converter riding every 20 s: the
// fetch by hand asks the status in every tick after the live state until the trip ends, and the
// status read at its end names the new trip before the live state shows the standstill. Every
// trip is fetched and kept whole, yet one is said not kept ("neue Fahrt vor dem Abholen").
TEST_F(DayFindings, AFetchByHandDuringATripSaysTheTripKeptAtItsEndLost)
{
    HandMadeDay day;
    for (qint64 start = 5000; start < 70000; start += 20000)
        day.endInATick(day.ride(start, 8000, 60), EndAt::InATick);
    day.act(25700, ActKind::FetchByHand, 2000);
    play(day, 90000);
}

// Seed 40127, minute 5:10. A view stands while rides end and the next begin half a second
// later; under the view the live state is read once a second and the status only by the
// recording. A ride whose end and the next one's beginning fell between two sightings was lost
// without a word.
TEST_F(DayFindings, ATurnoverUnderAViewLosesTheFirstTripWithoutAWord)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);   // kept
    day.act(10000, ActKind::WholeLog, 50000);
    day.ridesInARow(12000, 4, 300);
    play(day, 90000);
}

// Seed 9017, minute 7:09. The converter's last trip when recording is switched on again cannot
// be saved (the folder cannot be made) and is held; after a long span it is fetched again. The
// gap note that reaches back to it showed no start ("Aufzeichnungslücke  - 07:09:28").
TEST_F(DayFindings, ATripHeldAfterTheSwitchNotesItsGapWithBothTimes)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept
    day.act(8000, ActKind::RecordingMode, 12000).variant = int(ModeKind::Off);
    day.ride(10000, 3000, 50);   // ends while recording is off
    day.act(15000, ActKind::FolderUnusable, 30000);
    day.act(26000, ActKind::AdapterPulled, 10000);
    play(day, 90000);
}

// Seeds 31263 (minute 9:42) and 33006 (minute 8:09). Under a view the live state is read once a
// second; a ride ends and the next begins half a second later, between two sightings, and the
// status replies fail from then on, so no status read during the next ride tells the
// turnover. The next ride was seen ending, fetched and kept; the one before went without a
// file, a word or a gap note.
TEST_F(DayFindings, ATurnoverWhileTheStatusFailsLosesTheFirstTripWithoutAWord)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);   // kept
    day.act(10000, ActKind::WholeLog, 60000);
    day.ridesInARow(12000, 4, 500);
    day.fault(14000, FaultReply::Status, FaultKind::BadSum, 30000);
    play(day, 90000);
}

// Seeds 31141 (minute 3:25) and 34188 (minute 5:14). Recording switched on again while the
// folder cannot be made: the converter's last trip is fetched and its save fails (one word), a
// trip runs while that fetch is on the line, and the status after it names the new trip. That
// trip was said replaced before its fetch, then said again when its own save failed: three
// words for two trips.
TEST_F(DayFindings, ATripRunningDuringTheFetchOfOneNotSavedIsSaidTwice)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);   // kept
    day.act(12000, ActKind::RecordingMode, 12000).variant = int(ModeKind::Off);
    day.ride(14000, 4000, 250);   // ends while recording is off
    day.act(19000, ActKind::FolderUnusable, 30000);
    day.ride(27000, 2500, 60);    // while the record of the one before comes in
    play(day, 90000);
}

// Seed 30073, minute 8:11. A trip waits for a status none can read, and the note says so; the
// pause is pressed and released, the status still unreadable. With the span the pause made the
// note went, though the trip still waited and no status could be read, and came back only
// seconds later.
TEST_F(DayFindings, TheUnreadableNoteGoesWithAPauseThoughTheTripStillWaits)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);   // kept
    day.ride(10000, 4000, 50);
    day.fault(13500, FaultReply::Status, FaultKind::BadSum, 40000);
    day.act(22000, ActKind::Pause, 5000);
    play(day, 90000);
}

// Seed 33137, minute 6:17. A gap note stands; the recording's own fetch of a trip is on the
// line while the next trip begins, and the modem window follows the fetch. That trip, first
// seen running after the window, was kept as one seen whole, after another kept since the
// note, and took the note down: it was not seen beginning.
TEST_F(DayFindings, ATripBegunDuringTheOwnFetchTakesTheGapNoteDownAsSeenWhole)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);   // kept
    day.act(9000, ActKind::ModemWindow, 20000);
    day.ride(10000, 3000, 50);  // under the window: the gap note goes up after it
    const int fetched = day.ride(20000, 3000, 397);   // under the window too: kept after the note
    day.ride(33000, 14000, 60);                       // begins while that record comes in
    day.whileRecordComesIn(fetched, 12300, ActKind::ModemWindow, 1000);
    play(day, 90000);
}

// Seed 36321, minute 2:35 to 5:30. A span whose look finds the outcome unchanged, and the fetch
// to compare cut by the adapter pulled as the next trip begins; the status lost from then on, so
// the live state is seen only every few seconds between reconnects. When the trip after begins
// the cut fetch is given up and the spans noted, at that very sighting; the span from it took
// the note down again before any step could see it, and the trip that ended meanwhile went
// without a word or a note shown.
TEST_F(DayFindings, AGapNoteTakenDownByASpanBegunAsItWentUpIsNeverSeen)
{
    HandMadeDay day;
    day.ride(3000, 3000, 233);   // kept
    day.act(20000, ActKind::ModemWindow, 17000);
    day.act(90000, ActKind::Pause, 14000);
    day.fault(103700, FaultReply::Status, FaultKind::BadSum, 11300);
    day.ride(118500, 7300, 251);   // begins as the fetch to compare comes in
    day.act(118500, ActKind::FetchByHand, 17300);
    day.act(119300, ActKind::AdapterPulled, 1800);
    day.fault(125500, FaultReply::Status, FaultKind::Silent, 59800);
    day.ride(174500, 10000, 222);
    play(day, 260000);
}

// The whole event log opened over the pause and closed again ends the pause, and the note that
// trips are not recorded goes with it, though the button was not pressed again.
TEST_F(DayFindings, AViewClosedOverThePauseEndsItAndItsNote)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);   // kept
    day.act(10000, ActKind::Pause, 16000).variant = int(PauseKind::ViewOverIt);
    day.ride(32000, 3000, 50);  // kept: the polling runs again
    play(day, 60000);
}

// An independent generator's day. A trip's record, asked for by the recording, stalls after 722
// bytes; before the second try the adapter is pulled, and two trips run and end while it is out.
// Once it is back a fetch by hand brings the converter's last trip, and the status then names
// another outcome than the first trip's: that one is said lost with its fetch's reason, and the
// last is fetched and kept. The box stays true: it speaks of the first trip, never kept, not of
// the one the fetch by hand brought.
TEST_F(DayFindings, ABoxOfTheRecordingsFetchSpeaksOfItsTripNotOfOneFetchedByHandSince)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);    // kept
    day.ride(10000, 3000, 100);  // its record stalls after 722 bytes
    day.fault(12500, FaultReply::Trip, FaultKind::Stalled, 7600, 722);
    day.act(19900, ActKind::AdapterPulled, 14000);
    day.ride(21000, 3000, 50);   // while the adapter is out
    day.ride(27000, 3000, 60);   // ... and this, fetched by hand once it is back
    day.fault(33000, FaultReply::Status, FaultKind::BadSum, 15000);
    day.act(34500, ActKind::FetchByHand, 3000);
    play(day, 80000);
}

// Seed 37286, minute 0:28 to 1:30. The status replies come damaged through a ride; recording is
// switched off and on again while it runs, and the program first sees it running a tenth of a
// second after the switch, in the next second of the clock. The stretch no status could tell
// is noted from that first sight: where the day took only the switch as its beginning, a true
// note failed.
TEST_F(DayFindings, AStretchNoStatusToldAfterTheSwitchBeginsAtTheFirstSightOfTheRide)
{
    HandMadeDay day;
    day.fault(28900, FaultReply::Status, FaultKind::BadSum, 63000);
    day.ride(70200, 19500, 387);
    day.act(79300, ActKind::RecordingMode, 4600).variant = int(ModeKind::Off);   // on at 84.9 s
    play(day, 130000);
}

// Seed 500220, minute 8:30 to 9:16. A trip's record comes with a wrong header; a page's OK
// writes the set and the pause holds the second try, while a trip of the same outcome (a fault
// trip of the same profile) runs and ends, and the status replies stall, so the program goes
// offline. Released, the newest event log is asked at once: after the identification the status
// names the same outcome and the second try goes out before any live state, bringing the newer
// trip, kept as the one awaited. The first was lost without a word or a gap note.
TEST_F(DayFindings, ATripOfTheSameOutcomeInThePauseBeforeTheSecondTryLosesTheFirstWithoutAWord)
{
    HandMadeDay day;
    day.ride(3000, 3000, 40);   // kept
    const int first = day.ride(10000, 6000, 226);
    day.fault(15000, FaultReply::Trip, FaultKind::WrongHeader, 12000);
    day.act(25300, ActKind::PageOk, 900);
    day.act(26600, ActKind::Pause, 30000);
    const int second = day.ride(27400, 6000, 226);
    day.identical(first, second);
    day.fault(27400, FaultReply::Status, FaultKind::Stalled, 14400, 24);
    day.act(56600, ActKind::NewestLog, 4700);
    play(day, 100000);
}

}  // namespace
}  // namespace day
