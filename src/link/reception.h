#pragma once
// One long reply coming in (a trip record, the whole event log or its newest part): what its
// request expected when it went out, where the reply goes, and how far it has come. The line
// (Line) holds at most one and is the only one that changes it.
#include <QtGlobal>
#include <cstdint>

enum class ReceptionKind : std::uint8_t { TripRecord, EventLogAll, EventLogNewest };

// Why a reception ends; each says what follows and who owns the line next.
enum class ReceptionEnd : std::uint8_t {
    Whole,        // the reply is in (an event log: it stopped growing)
    Stalled,      // a trip record stopped coming before it was whole
    Restart,      // the start procedure took the port
    PortChoice,   // another port was chosen
    Window,       // the terminal or modem window took the port
    PortFailed,   // the port failed under it
    ProgramEnd,   // the program ends
};

const char* receptionEndName(ReceptionEnd why);

struct Reception {
    ReceptionKind kind = ReceptionKind::TripRecord;
    // A trip record: 58 bytes a sample and the two header bytes. An event log has no length
    // of its own: it is in once it stops growing.
    int expectedBytes = 0;
    // A trip record: the automatic recording asked for it (it is saved), the technician asked
    // for it (it is shown). A file the technician chose in its place withdraws the showing.
    bool forRecording = false;
    bool forTechnician = false;
    // An event log: its view still wants it (a file chosen or the view closed: it is taken
    // whole all the same, and dropped).
    bool wanted = true;

    int bytesSeen = 0;
    qint64 lastGrowthMs = 0;
    // Its count of what has come stands on the status display's message line.
    bool progressShown = false;

    bool isTripRecord() const { return kind == ReceptionKind::TripRecord; }
    bool isEventLog() const { return !isTripRecord(); }
    // Nobody waits for the reply any more: it is taken and dropped.
    bool dropped() const { return isTripRecord() ? !forRecording && !forTechnician : !wanted; }

    // What a look at the bytes waiting finds.
    enum class Look : std::uint8_t {
        Growing,   // more bytes than at the last look
        Waiting,   // no more, but not yet whole, stalled or at its end
        Whole,     // a trip record: all its bytes (bytes beyond them: once they stop); an
                   // event log: it stopped growing
        Stalled,   // a trip record whose bytes stopped for stallMs
    };
    // Takes `waiting` bytes at `nowMs` into account.
    Look look(int waiting, qint64 nowMs, int stallMs);
};

// The trip record of `samples` samples, asked for at `nowMs`.
Reception tripRecordReception(int samples, bool forRecording, bool forTechnician, qint64 nowMs);
// The event log, whole or its newest part, asked for at `nowMs`.
Reception eventLogReception(bool all, qint64 nowMs);
