#pragma once
// A day at the lift, drawn from one seed: the converter's rides at random intervals and lengths
// (a stretch of them identical), and among them the technician's acts and the troubles of the
// line, the adapter and the recording's folder, each at a moment of its own (any moment, during
// a ride, within 1.5 s of its start or end, while its record comes in). Troubles overlap: several
// replies damaged at once, a fault standing through a window, a pause, a dialog or the adapter
// out, a trip reply lost long enough to fail a fetch and its second try. Every choice comes from
// the one engine the day is seeded with, so a seed is the same day again.
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <random>
#include <vector>

#include "sim_records.h"

namespace day {

struct Ride {
    qint64 startMs = 0;   // from the day's beginning
    int lengthMs = 0;
    int samples = 0;
    sim::TripKind kind = sim::TripKind::Normal;
    int number = 0;       // in the day's plan, from 1
    bool identical = false;   // the converter stores the profile and reports its outcome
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

struct Act {
    qint64 atMs = 0;        // the planned moment, from the day's beginning
    ActKind kind = ActKind::Reset;
    Moment moment = Moment::Any;
    int number = 0;         // in the day's plan, from 1
    int ride = 0;           // the number of the ride the moment refers to
    int offsetMs = 0;       // DuringRide, RideStart: from the ride's start; RideEnd: from its end
    int holdMs = 0;         // how long it stands, stays open, lasts or is held
    int intoMs = 0;         // RecordComingIn: how far into the record; views: into their reply
    int variant = 0;        // DialogKind, BoxKind; ReplyFault: FaultKind; RecordingMode: ModeKind
    int reply = 0;          // ReplyFault: FaultReply
    int amount = 0;         // ReplyFault: bytes cut off or sent before the stall
    bool dialogWhileReply = false;   // log views and the fetch: a dialog while their reply comes in
    int dialogMs = 0;                // ... standing so long
    bool bothTries = false;          // ReplyFault: long enough for a fetch and its second try
    int beside = 0;                  // a trouble drawn to stand beside act `beside`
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

// A whole number from `lo` to `hi`, both included.
int uniform(std::mt19937_64& rng, int lo, int hi);
// True with `percent` per cent.
bool chance(std::mt19937_64& rng, int percent);

// The time a record of `samples` takes on the line at 19200 baud.
int recordMs(int samples);

}  // namespace day
