#include "trip/automatic_recording.h"

AutomaticRecording::AutomaticRecording(AppContext& ctx, TripFiles& files, TripsNotKept& notKept)
    : ctx_(ctx), files_(files), notKept_(notKept)
{
}

void AutomaticRecording::saveAutomatically(const QString& fileName, const QByteArray& record,
                                           bool shown)
{
    QString path;
    if (const auto error = files_.saveInRecordingFolder(fileName, record, shown, &path)) {
        notKept_.notKept(tripNotSaved(TripFiles::savePhrase(path), *error, QStringLiteral("Modul COM")));
        return;
    }
    notKept_.kept();
}

void AutomaticRecording::fetchFailed(const TripLoss& why)
{
    if (retried_) {
        retried_ = false;
        notKept_.notKept(why);
        return;
    }
    retried_ = true;
    auto& st = ctx_.state;
    st.link.ManualFetchNoSave = false;
    st.req.raise(Request::ReadTripRecords);
}
