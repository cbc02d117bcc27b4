#pragma once
// The trip build (Fahrdaten auswerten 2): a record fetched, loaded or shown again is checked,
// every sample goes into the table and the evaluation, an automatic fetch is saved as the
// recording settings ask (so is a fetch by hand of a trip the automatic recording still waits
// for), and then the graph is drawn or, after an automatic fetch, polling resumes. The caller
// says where the record came from; only a record the recording fetched reaches the recording.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/app_context.h"
#include "common/client_slot.h"
#include "common/interval_timer.h"
#include "common/link_seams.h"
#include "trip/trip_clients.h"
#include "trip/trip_data.h"
#include "trip/trip_evaluation.h"
#include "trip/trip_graph.h"
#include "trip/trips_not_kept.h"

enum class TripOrigin { AutomaticFetch, ManualFetch, FileLoad, Redisplay };

// The trip recording's own flags.
struct TripFlags {
    std::uint8_t FaultTripFlag = 0;       // the shown trip went through a fault phase
};

// What the automatic recording does with what it fetched: the record saved, a fetch that
// brought none asked for again, a trip it cannot keep said. Every body does nothing, so the
// build runs without it.
class TripRecordSaver {
public:
    virtual ~TripRecordSaver() = default;
    // Makes sure the automatic-recording folder exists (every build asks); throws AppError when
    // it cannot be made.
    virtual void prepareRecordingFolder() {}
    // Writes the record under `fileName` into that folder (under a free variant of it when
    // the name is taken) and reports its own failures. The trip windows' captions name the file
    // when the record is the trip they show (`shown`).
    virtual void saveAutomatically(const QString& /*fileName*/, const QByteArray& /*record*/,
                                   bool /*shown*/) {}
    // A fetch for the recording brought no trip (`why`): asked for once more, then not kept.
    virtual void fetchFailed(const TripLoss& /*why*/) {}
    // A fetch for the recording brought its trip, `record`: false when it is not to be kept
    // (it is the record last kept, asked for again).
    virtual bool takeFetched(const QByteArray& /*record*/) { return true; }
    // The trip taken is not saved: the recording's mode saves no trip of its kind.
    virtual void keptWithoutFile() {}
    // The trip cannot be kept (its folder cannot be made).
    virtual void notKept(const TripLoss& /*why*/) {}
    // The build of a trip fetched for the recording failed for another reason than its record
    // (the status line says why): the trip is not asked for again.
    virtual void buildFailed() {}
};

// year-month-day-hour-minute-second, e.g. 2004-03-09-14-05-07.
QString autoRecordTimeStamp(const QDateTime& now);
// The name an automatically saved record gets by recording mode (1 every trip, 2 fault trips
// only); nothing when that mode saves no record of this kind.
std::optional<QString> autoRecordFileName(std::uint8_t mode, bool faultTrip, const QDateTime& now);
// `name` when `taken` says no file has it yet, else the first of name_2, name_3, ... (the
// suffix before the extension) that is free: an automatic save never replaces an earlier file,
// even of a trip stamped in the same second.
QString freeAutoRecordFileName(const QString& name,
                               const std::function<bool(const QString&)>& taken);

// Its client slots: the activity lamp, the pause and the automatic save.
class TripBuilder : public ClientSlots {
public:
    // How often a graph built under a dialog looks whether it can be drawn.
    static constexpr int DrawLookMs = 50;

    TripBuilder(AppContext& ctx, TripData& data, TripEvaluation& evaluation, TripGraph& graph,
                const TripClients& clients, TripFlags& flags);

    void setLampYellow(std::function<void()> lamp) { lampYellow_ = std::move(lamp); }
    // The one-second pause before the table is made: holds the link for `ms` and then runs
    // the rest of the build (the window keeps running meanwhile).
    using Pause = void(int, std::function<void()>);
    void setPause(std::function<Pause> pause) { pause_ = std::move(pause); }
    void setSaver(TripRecordSaver* saver) { saver_ = saver; }
    // Told when a record the automatic recording fetched has been built, its pause over.
    void setRecordingFetchBuilt(std::function<void()> built) { recordingFetchBuilt_ = std::move(built); }

    // Builds the table of `record`, whose length in bytes is `recordLength` (the sample count
    // follows from it). The steps after the pause run when it is over, so the table is there
    // once the pause has ended. A failure asked for by hand is reported in a box once the build
    // has ended, so a reception that handed the record over is finished and frees the link
    // first. A fetch by hand that the automatic recording waited for (`recorded`) is saved as
    // well.
    //
    // The trip the technician chose (fetched by hand, loaded, shown again) is what the trip
    // view shows: an automatic fetch that ends while such a trip is being built or shown is
    // saved, and the shown trip, its table and the record kept for a re-display stay as they
    // are. A build by hand pauses the cyclic polling (its graph is shown); an automatic build
    // leaves the polling as it stands.
    void Fahrdaten_auswerten_2(const QByteArray& record, int recordLength, TripOrigin origin,
                               bool recorded = false);

    // A record read from a trip file: it becomes the shown record (TripRecordBuffer and
    // TripRecordLength), its sample count follows from its length, and it is built.
    void UseLoadedTripRecord(const QByteArray& fileBytes);
    // A record the link received for `whom`: shown when the technician asked for it (and saved
    // as well when the recording waited for it), else saved by the automatic recording. Unless
    // it is only saved, it becomes the shown record (TripRecordBuffer, TripRecordLength).
    void UseReceivedTripRecord(const QByteArray& record, int recordLength, TripRecordFor whom);

private:
    // The steps after the pause; `awaited`: the automatic recording waited for this trip when
    // the build began.
    void buildAfterPause(const QByteArray& record, int recordLength, TripOrigin origin,
                         bool awaited);
    // An automatic fetch while the technician's trip is shown: only its file is written.
    void saveOnly(const QByteArray& record, int samples);
    void autoSave(TripOrigin origin, bool awaited, bool faultTrip, const QByteArray& record,
                  bool shown);
    // The build ends without a table; `damaged`: the record itself is no trip.
    void fail(TripOrigin origin, const QString& statusText, const AppError& error, bool damaged);
    // The technician's trip is being built or shown.
    bool technicianTripShown() const;
    // Draws the graph of a trip built by hand, once no dialog or box waits for an answer.
    void drawWhenAnswered();

    AppContext& ctx_;
    TripData& data_;
    TripEvaluation& evaluation_;
    TripGraph& graph_;
    const TripClients& c_;
    TripFlags& flags_;
    Required<void()> lampYellow_{this, "lampYellow"};
    Required<Pause> pause_{this, "pause"};
    Required<TripRecordSaver> saver_{this, "saver"};
    std::function<void()> recordingFetchBuilt_;
    IntervalTimer failureBox_;
    IntervalTimer drawLook_;   // a graph to draw once the technician has answered
    QString failureText_;
    int buildsByHand_ = 0;   // builds of the technician's trips still in their pause
};
