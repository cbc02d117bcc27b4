#pragma once
// Takes a received trip record over, as far as the link and the live status rely on it: the
// record is checked, a valid one counts as this trip's table (which ends the automatic fetch
// and lights the yellow lamp), an invalid one says so on the status display's message line.
// The sample table, its evaluation, the graph and the trip files are not part of this yet.
#include <QString>
#include <functional>

#include "common/app_context.h"
#include "common/link_seams.h"
#include "link/link_view.h"

class TripRecordIntake : public TripRecordReceiver {
public:
    // `lampYellow` is the link's ActivityLampYellow; it may be empty.
    TripRecordIntake(AppContext& ctx, LinkView& view, std::function<void()> lampYellow);

    // Checks buf.TripRecordBuffer as a record of the samples TripRecordLength counts.
    void Fahrdaten_auswerten_2();

    // TripRecordReceiver
    void tripRecordReceived() override { Fahrdaten_auswerten_2(); }

private:
    void endAutomaticFetch();
    ProgramState& st() { return ctx_.state; }

    AppContext& ctx_;
    LinkView& view_;
    std::function<void()> lampYellow_;
};
