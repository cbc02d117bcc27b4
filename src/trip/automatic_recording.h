#pragma once
// The automatic recording: what the link sees of the converter goes into the ledger of its
// trips (TripLedger), and what the ledger decides is done here. Its wants become the link's
// requests (AutoTripRecordRequest for a status look or a fetch, withdrawn once it is no longer
// wanted; a fetch of its own still to go out is dropped with it); a record it keeps is saved in
// the recording folder; every trip it cannot keep is said through TripsNotKept (and its word
// taken back when it is kept after all); the gap in the recording, and a trip waiting for a
// readable status, are noted on the status line.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "common/app_context.h"
#include "common/standing_note.h"
#include "trip/trip_builder.h"
#include "trip/trip_files.h"
#include "trip/trip_ledger.h"
#include "trip/trips_not_kept.h"

class AutomaticRecording : public TripRecordSaver {
public:
    // `showNote` puts its notes on the status line (the gap, the unreadable status; empty:
    // none).
    AutomaticRecording(AppContext& ctx, TripFiles& files, TripsNotKept& notKept,
                       std::function<void(StandingNote, const QString&)> showNote = {});

    // TripRecordSaver: what the build does with a record the recording fetched.
    void prepareRecordingFolder() override { files_.prepareRecordingFolder(); }
    bool takeFetched(const QByteArray& record) override;
    void saveAutomatically(const QString& fileName, const QByteArray& record, bool shown) override;
    void keptWithoutFile() override;
    void fetchFailed(const TripLoss& why) override { fetchFailed(why, TripLedger::Failure::Record); }
    void notKept(const TripLoss& why) override;
    void buildFailed() override { tooLong(); }

    // ---- what the link sees

    // The recording settings changed (switched on or off, its mode).
    void settingsChanged();
    void liveStateSeen(bool tripRunning);
    // A status reply as it came (one that fails its test could not be read).
    void statusReplied(const QByteArray& statusRecord);
    // The fetch brought no trip (`why`, for `failure`).
    void fetchFailed(const TripLoss& why, TripLedger::Failure failure);
    // A fetch goes out: true when it is the recording's (it waits for the converter's trip).
    bool takesFetch();
    // Its reception, or the build after it, is over.
    void fetchEnded();
    // The port was taken while its record came in: `begun` of `expectedLength` bytes had come.
    void recordCut(const QByteArray& begun, int expectedLength);
    // The converter holds more samples than a record can carry (or the build failed): the trip
    // is not asked for again.
    void tooLong();

    // ---- what it asks of the link

    // The converter's last trip is wanted now (a fetch going out takes it for the recording).
    bool wantsTrip() const { return on() && ledger_.want() == TripLedger::Want::Fetch; }
    // Its loss would be said (a trip seen ending, or one the status named).
    bool owesTrip() const { return on() && ledger_.owesTrip(); }
    bool retryPending() const { return ledger_.retryPending(); }
    // The gap in the recording the status line notes, if any.
    const std::optional<TripLedger::Span>& gap() const { return gap_; }
    const TripLedger& ledger() const { return ledger_; }

    // Shows the notes again in the language now shown.
    void showNotesAgain();

private:
    bool on() const { return ctx_.state.start.AutoRecordOn == 1; }
    void statusUnreadable();
    // Recording switched on since the last event: the ledger starts again. False while it is off.
    bool follow();
    TripLedger::Moment now() const;
    void act(const TripLedger::Decision& d);
    // The link's requests follow the ledger's wants.
    void sync();
    QString gapNote() const;
    QString unreadableNote() const;
    void show(StandingNote which, const QString& text);

    AppContext& ctx_;
    TripFiles& files_;
    TripsNotKept& notKept_;
    std::function<void(StandingNote, const QString&)> showNote_;
    TripLedger ledger_;
    bool wasOn_ = false;
    std::optional<TripLedger::Span> gap_;   // the gap the status line notes
};
