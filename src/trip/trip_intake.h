#pragma once
// Takes a received trip record over, as far as the link and the live status rely on it: the
// record is checked, a valid one counts as this trip's table (which ends the automatic fetch
// and lights the yellow lamp), an invalid one says so on the status display's message line.
// The sample table, its evaluation, the graph and the trip files are not part of this yet.
#include <QString>
#include <functional>

#include "common/app_context.h"
#include "common/link_seams.h"
#include "trip/trip_clients.h"

class TripRecordIntake : public TripRecordReceiver {
public:
    // `lampYellow` is the link's ActivityLampYellow; it may be empty.
    TripRecordIntake(AppContext& ctx, const TripClients& clients, std::function<void()> lampYellow);

    // Checks a received record as one of `expectedLength` bytes (the samples the fetch asked
    // for).
    void Fahrdaten_auswerten_2(const QByteArray& record, int expectedLength);

    // TripRecordReceiver
    void tripRecordReceived(const QByteArray& record, int expectedLength) override
    {
        Fahrdaten_auswerten_2(record, expectedLength);
    }

private:
    void endAutomaticFetch();
    ProgramState& st() { return ctx_.state; }

    AppContext& ctx_;
    const TripClients& c_;
    std::function<void()> lampYellow_;
};
