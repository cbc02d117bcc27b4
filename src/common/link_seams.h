#pragma once
// How the link hands replies on and asks for the parameter set to be packed. The link passes
// each reply it has collected as an argument; the subsystems that own the record layouts
// implement these. Every body is empty: a client that is not connected does nothing.
#include <QByteArray>
#include <cstdint>
#include <optional>

// Live-state and controller-status decoders.
class StatusDecoders {
public:
    virtual ~StatusDecoders() = default;
    // Decodes a live-state record (58 bytes) into the status display and the shared switches.
    virtual void Statusanzeige_aktualisieren(const QByteArray& /*stateRecord*/) {}
    // Checks ("@Y", sum 0 mod 256) and decodes a controller-status record; ignores a bad one.
    virtual void V25_Status_aktualisieren(const QByteArray& /*statusRecord*/) {}
};

// The parameter set.
class ParameterSetService {
public:
    virtual ~ParameterSetService() = default;
    // Checks and loads a parameter reply ("@P", then image byte i at element i + 2).
    virtual void Parameter_einlesen(const QByteArray& /*reply*/) {}
    // Packs the page variables into the image and returns the write frame (516 bytes); none
    // (and has reported why) when nothing may be sent.
    virtual std::optional<QByteArray> Parameter_übernehmen() { return std::nullopt; }
    // Decodes the current image into the page variables again, discarding unsent edits.
    virtual void Parameter_wiederherstellen() {}
};

// Who a trip record was fetched for: the automatic recording (it is saved), the technician (it
// is shown), or both.
struct TripRecordFor {
    bool recording = false;
    bool technician = false;
};

// Why a fetch brought no trip record.
enum class TripFetchFailure : std::uint8_t {
    NoAnswer,    // the record never came
    CutShort,    // it stopped coming before it was whole
    NoStatus,    // no status reply could be read for the count of samples
    NoSamples,   // the status said no samples are stored, although a trip has run
};

// Receivers of the long replies collected by the receive timers, and what the trip recording
// is told of the converter as the link sees it and asked of the link.
class TripRecordReceiver {
public:
    virtual ~TripRecordReceiver() = default;
    // A complete record ("@", "I", then 58 bytes a sample) of the length the fetch asked for.
    virtual void tripRecordReceived(const QByteArray& /*record*/, int /*expectedLength*/,
                                    TripRecordFor /*whom*/) {}
    // The fetch for `whom` brought no record (`why`).
    virtual void tripRecordFailed(TripRecordFor /*whom*/, TripFetchFailure /*why*/) {}
    // The port was taken while the record for `whom` came in. `begun` holds the bytes that had
    // come of the `expectedLength`, so that the record that comes next can be told apart from a
    // newer trip's. A fetch by hand is asked for again by the link; the recording decides.
    virtual void tripRecordCut(TripRecordFor /*whom*/, const QByteArray& /*begun*/,
                               int /*expectedLength*/) {}
    // A live-state record was decoded; `tripRunning`: it shows a trip running.
    virtual void liveStateSeen(bool /*tripRunning*/) {}
    // A status reply ("AY?") came: `statusRecord` as received, whether it passed its test or
    // not; none at all when it did not come.
    virtual void statusReplied(const QByteArray& /*statusRecord*/) {}
    // The recording wants the converter's last trip now: a fetch going out is also its own.
    virtual bool recordingWantsTrip() const { return false; }
    // ... and a trip's loss would be said (a count of no samples is then a failed fetch).
    virtual bool recordingOwesTrip() const { return false; }
    // A fetch goes out ("AZA"): true when it is also the recording's (it waits for the
    // converter's last trip). Its reception ended.
    virtual bool recordingTakesFetch() { return false; }
    virtual void recordingFetchEnded() {}
    // The converter holds more samples than one record can carry: the recording's fetch is not
    // made.
    virtual void recordingTripTooLong() {}
};

class EventLogReceiver {
public:
    virtual ~EventLogReceiver() = default;
    // The collected event-log reply and the number of bytes that arrived for it.
    virtual void eventLogReceived(const QByteArray& /*reply*/, int /*bytesSeen*/) {}
};
