#pragma once
// What the views that wait for a long reply may do to the one coming in: ask for it again (and
// join it), or take something else in its place. The line implements it; every body does
// nothing, for a view without a line.
#include "link/reception.h"

class ReceptionViews {
public:
    virtual ~ReceptionViews() = default;
    virtual bool receiving(ReceptionKind /*kind*/) const { return false; }
    // A second request of the kind coming in joins it: the trip record is then shown to the
    // technician as well; the event log's view wants it again. False when none of that kind
    // comes in.
    virtual bool joinTripRecordByHand() { return false; }
    virtual bool joinEventLog(ReceptionKind /*kind*/) { return false; }
    // The technician chose something else for the view: the reply is still taken whole (it is
    // on the line), but a trip record is not shown (and a fetch by hand not yet sent is
    // dropped) and an event log is dropped.
    virtual void withdrawTripRecordFromView() {}
    virtual void withdrawEventLogFromView() {}
};
