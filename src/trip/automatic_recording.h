#pragma once
// The automatic recording's side of a fetched trip: the record saved in the recording folder,
// a fetch that brought no trip (damaged, stalled, timed out, no usable status) asked for once
// more, and every trip that cannot be kept said through one path (TripsNotKept). The trip it
// waits for is its own until it is kept or said: a fetch by hand that meets or joins its second
// try ends it, and a new trip that begins first has taken its place in the converter. After a
// span in which the live state went unseen, the converter's last trip is fetched again and
// kept unless it is the record last recorded; one that is new is noted with the span's times.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "common/app_context.h"
#include "trip/trip_builder.h"
#include "trip/trip_files.h"
#include "trip/trips_not_kept.h"

class AutomaticRecording : public TripRecordSaver {
public:
    // `showInterruption` puts the note of the last interruption on the status line (empty:
    // none).
    AutomaticRecording(AppContext& ctx, TripFiles& files, TripsNotKept& notKept,
                       std::function<void(const QString&)> showInterruption = {});

    // TripRecordSaver
    void prepareRecordingFolder() override { files_.prepareRecordingFolder(); }
    bool takeFetched(const QByteArray& record) override;
    void saveAutomatically(const QString& fileName, const QByteArray& record, bool shown) override;
    // The first failure asks for the record once more, for the recording (the converter still
    // holds it; the fetch goes out once the link can carry it); the next is not kept.
    void fetchFailed(const TripLoss& why) override;
    void notKept(const TripLoss& why) override { notKept_.notKept(why); }

    // The port was taken while the trip's record came in; it is asked for again. `begun` is
    // what had come of its `expectedLength` bytes.
    void recordCut(const QByteArray& begun, int expectedLength);
    // A new trip began; the recording waited for the one before (`lastAwaited`), which the
    // converter no longer holds once this one ends.
    void tripBegan(bool lastAwaited);
    // The live state went unseen for `unseenMs`: the next record the recording takes is the
    // converter's last trip, asked for again.
    void blindSpanEnded(qint64 unseenMs);
    // Shows the notes again in the language now shown.
    void showNotesAgain();

    bool retryPending() const { return retry_.has_value(); }
    // How many spans the live state went unseen long enough to hide a trip have ended.
    int blindSpans() const { return blindSpans_; }

private:
    void endRetry();
    // The recording's fetch of the trip it waited for is dropped (a fetch by hand stays).
    void dropOwnFetch();
    QString interruptionNote() const;

    AppContext& ctx_;
    TripFiles& files_;
    TripsNotKept& notKept_;
    std::function<void(const QString&)> showInterruption_;
    std::optional<TripLoss> retry_;   // the first failure of the trip asked for once more
    // A record cut short by a restart, a port choice or a window: what had come of it.
    struct Cut {
        QByteArray begun;
        int expectedLength = 0;
    };
    std::optional<Cut> cut_;
    std::optional<QByteArray> lastRecorded_;   // the record the recording last took
    // The last span the live state went unseen, while its last trip is still to be taken, and
    // the last one whose trip was new (the note shows it).
    struct Span {
        QDateTime from, to;
    };
    std::optional<Span> pendingSpan_;
    std::optional<Span> noted_;
    int blindSpans_ = 0;
};
