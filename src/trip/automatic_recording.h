#pragma once
// The automatic recording's side of a fetched trip: the record saved in the recording folder,
// a fetch that brought no trip (damaged, stalled, timed out) asked for once more, and every trip
// that cannot be kept said through one path (TripsNotKept).
#include <QByteArray>
#include <QString>

#include "common/app_context.h"
#include "trip/trip_builder.h"
#include "trip/trip_files.h"
#include "trip/trips_not_kept.h"

class AutomaticRecording : public TripRecordSaver {
public:
    AutomaticRecording(AppContext& ctx, TripFiles& files, TripsNotKept& notKept);

    // TripRecordSaver
    void prepareRecordingFolder() override { files_.prepareRecordingFolder(); }
    void saveAutomatically(const QString& fileName, const QByteArray& record, bool shown) override;
    // The first failure asks for the record once more, for the recording (the converter still
    // holds it; the fetch goes out once the link can carry it); the next is not kept.
    void fetchFailed(const TripLoss& why) override;
    void fetchSucceeded() override { retried_ = false; }
    void notKept(const TripLoss& why) override { notKept_.notKept(why); }

    bool retryPending() const { return retried_; }

private:
    AppContext& ctx_;
    TripFiles& files_;
    TripsNotKept& notKept_;
    bool retried_ = false;   // the record is being fetched once more
};
