#pragma once
// A day at the lift, drawn from one seed: the converter's rides at random intervals and lengths
// (a stretch of them identical), and among them the technician's acts and the troubles of the
// line, the adapter and the recording's folder, each at a moment of its own (any moment, during
// a ride, within 1.5 s of its start or end, while its record comes in). Troubles overlap: several
// replies damaged at once, a fault standing through a window, a pause, a dialog or the adapter
// out, a trip reply lost long enough to fail a fetch and its second try. Compound cases are built
// around rides of their own first (the recording switched on while the converter is unseen, rides
// ending under the technician's eyes), and the other acts keep off their moments. Every choice
// comes from the engine the day is seeded with, so a seed is the same day again.
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "sim_records.h"

namespace day {

// Where a ride's end falls among the polling's requests, as it may on a line where each request
// waits for the reply before it: as drawn, or just after a tick's live-state request went out and
// before the request that follows it in that tick (a fetch by hand asks the status there; the
// polling every fourth tick).
enum class EndAt : std::uint8_t { AsDrawn, InATick, BeforeAStatus };

struct Ride {
    qint64 startMs = 0;   // from the day's beginning
    int lengthMs = 0;
    int samples = 0;
    sim::TripKind kind = sim::TripKind::Normal;
    int number = 0;       // in the day's plan, from 1
    bool identical = false;   // the converter stores the profile and reports its outcome
    EndAt endAt = EndAt::AsDrawn;   // its length then differs from the drawn by a tick or four
    qint64 endMs() const { return startMs + lengthMs; }
};

enum class ActKind : std::uint8_t {
    Dialog,          // a file dialog, cancelled after it stood
    Box,             // the print notice or the send question, answered after it stood
    TerminalWindow,  // service mode's terminal emulation, open for a while
    ModemWindow,
    Pause,           // pressed, and pressed again after a while
    WholeLog,        // the whole event log, its view closed again
    NewestLog,       // the view, then its newest part asked for, the view closed again
    FetchByHand,     // "Grafik holen", its graph view closed again
    ReplyFault,      // status, live-state or trip replies damaged, lost or stalled a while
    AdapterPulled,   // and put back after a while
    Reset,
    PortChoice,      // COM1 chosen again on the port page
    Language,        // switched to the other language
    PageOk,          // the installation page's OK (a write), the page closed again
    RecordingMode,   // on the recording's settings window: fault trips only, or off; every
                     // trip again after a while
    FolderUnusable,  // the recording's folder set to one that cannot be made, set back after a while
};
const char* actName(ActKind kind);
// The acts the technician does one after the other; the others run beside them.
bool technicians(ActKind kind);
// A window, pause, dialog, box, view or mode switch: an act that stands a while.
bool standsWithAWindow(ActKind kind);

// When an act comes, relative to a ride: at its start or end it is within 1.5 s of it, before or
// after.
enum class Moment : std::uint8_t { Any, DuringRide, RideStart, RideEnd, RecordComingIn };
const char* momentName(Moment m);

enum class DialogKind : std::uint8_t { ParameterOpen, ParameterSave, TripFile };
enum class BoxKind : std::uint8_t { PrintNotice, SendQuestionCancelled, SendQuestionAnswered };
enum class FaultReply : std::uint8_t { Status, LiveState, Trip };
enum class FaultKind : std::uint8_t { BadSum, WrongHeader, Truncated, Silent, Stalled };
enum class ModeKind : std::uint8_t { FaultTripsOnly, Off };
// A pause pressed again after its hold, or ended by a view opened over it and closed again.
enum class PauseKind : std::uint8_t { Released, ViewOverIt };

struct Act {
    qint64 atMs = 0;        // the planned moment, from the day's beginning
    ActKind kind = ActKind::Reset;
    Moment moment = Moment::Any;
    int number = 0;         // in the day's plan, from 1
    int ride = 0;           // the number of the ride the moment refers to
    int offsetMs = 0;       // DuringRide, RideStart: from the ride's start; RideEnd: from its end
    int holdMs = 0;         // how long it stands, stays open, lasts or is held
    int intoMs = 0;         // RecordComingIn: how far into the record; views: into their reply
    int variant = 0;        // DialogKind, BoxKind; ReplyFault: FaultKind; RecordingMode: ModeKind;
                            // Pause: PauseKind
    int reply = 0;          // ReplyFault: FaultReply
    int amount = 0;         // ReplyFault: bytes cut off or sent before the stall
    bool dialogWhileReply = false;   // log views and the fetch: a dialog while their reply comes in
    int dialogMs = 0;                // ... standing so long
    bool bothTries = false;          // ReplyFault: long enough for a fetch and its second try
    int beside = 0;                  // a trouble drawn to stand beside act `beside`
    int lateMostMs = -1;             // left out when the technician comes later than this after
                                     // its moment (a compound's act, pointless late); -1: none
};
QString describe(const Act& act);
QString describe(const Ride& ride);
// The command a fault applies to ("AY?", "AZ?", "AZA").
QString faultCommand(const Act& act);
// The moment an act anchored to a ride comes, from the moment that ride began or ended.
qint64 anchoredMs(const Act& act, qint64 rideStartMs, qint64 rideEndMs);

struct Plan {
    qint64 lengthMs = 0;
    std::vector<Ride> rides;
    std::vector<Act> acts;   // by planned moment
};

// The day of `minutes`, drawn from `rng`.
Plan makePlan(std::mt19937_64& rng, int minutes);
// How close to a ride's start or end an act comes at those moments.
constexpr int NearRideMs = 1500;
// The technician's time from one click to the next on a window.
constexpr int ClickMs = 300;
// A switch of the recording's mode is back to every trip this long past its moment and hold:
// the settings window opened, a box ticked, the window closed, opened again and ticked.
constexpr int ModeBackOnMs = 3 * ClickMs;

// An act added to the plan (numbered in the order drawn), as added; number 0 where refused.
using AddAct = std::function<Act(Act)>;

// The moments the compound cases keep for themselves: no other act of the technician's stands
// in `technician`, no live-state or status fault and no adapter pulled in `quiet`, and no other
// switch of the recording's mode in `mode`.
struct Reserved {
    std::vector<std::pair<qint64, qint64>> technician, quiet, mode;
    bool refuses(const Act& a) const;
};
// The compound cases built around rides of their own, before the other acts are drawn
// (day_plan_compounds.cpp), per ten minutes of the day: the recording switched on again while
// the converter is unseen (the adapter out, the pause pressed right after, the live state's
// replies lost) with one or two rides ending before it is seen again; rides ending under the
// technician's eyes, their end put in a tick: a fetch by hand asked into the ride or just before
// its end, the graph left open over a later ride's end, the status damaged from just after an end.
Reserved addCompounds(std::mt19937_64& rng, Plan& plan, int minutes, const AddAct& add);

// A whole number from `lo` to `hi`, both included.
int uniform(std::mt19937_64& rng, int lo, int hi);
// True with `percent` per cent.
bool chance(std::mt19937_64& rng, int percent);

// The time a record of `samples` takes on the line at 19200 baud.
int recordMs(int samples);

}  // namespace day
