#include "trip/trip_intake.h"

#include "trip/trip_record.h"

TripRecordIntake::TripRecordIntake(AppContext& ctx, const TripClients& clients,
                                   std::function<void()> lampYellow)
    : ctx_(ctx), c_(clients), lampYellow_(std::move(lampYellow))
{
}

void TripRecordIntake::Fahrdaten_auswerten_2(const QByteArray& record, int expectedLength)
{
    auto& st = ctx_.state;
    st.sw.AutoFetchRunning = 0;
    const int samples = tripSamplesIn(expectedLength);
    switch (checkTripRecord(record, samples)) {
    case TripRecordCheck::Valid:
        if (lampYellow_)
            lampYellow_();
        st.sw.TripTableBuilt = 1;
        st.sw.AutoFetchRunning = 0;
        return;
    case TripRecordCheck::NotATrip:
        c_.statusView->setText_Option3(QStringLiteral("keine Fahrkurve geladen !"));
        endAutomaticFetch();
        return;
    case TripRecordCheck::Short:
        endAutomaticFetch();
        ctx_.reporter.show(failureText(QStringLiteral("Fahrdaten auswerten 2"),
                                       AppError::subscriptOutOfRange()),
                           QStringLiteral("Modul Fahrtaufzeichnung"));
        return;
    }
}

void TripRecordIntake::endAutomaticFetch()
{
    // Fetching the same record again would give the same result: the automatic fetch of this
    // standstill is over. AutoFetchRunning stays set so the live-state decoder does not ask
    // again; the next trip's first record clears it.
    st().req.AutoTripRecordRequest = false;
    st().sw.AutoFetchRunning = 1;
}
