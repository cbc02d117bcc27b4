#pragma once
// What a day's plan reaches of the compound cases: troubles overlapping each other and the acts,
// acts and troubles near a ride's start or end, a fetch failing twice, saves failing, the
// recording's mode switched, identical rides, the recording switched on while the converter is
// unseen, rides ending under the technician's eyes. Read from the plan's moments as planned.
#include <QString>
#include <set>

#include "day_plan.h"

namespace day {

struct Reach {
    int faultsAtOnce = 0;           // pairs of faults on different replies standing at once
    int faultsWhileAdapterOut = 0;  // faults standing while the adapter is out
    int actsUnderAFault = 0;        // windows, pauses, dialogs, boxes, views, mode switches
    int nearStart = 0;              // acts and troubles beginning within 1.5 s of a ride's start
    int nearEnd = 0;                // ... of a ride's end
    std::set<ActKind> kindsNearStart, kindsNearEnd;
    int fetchFailsTwice = 0;
    int fetchFailsTwiceInARow = 0;  // ... for two rides one after the other
    int savesDue = 0;               // rides whose save is due while the folder is unusable
    int faultTripsOnly = 0;         // switches to fault trips only
    int recordingOff = 0;           // switches off and on again
    int modeSwitches = 0;           // both
    int identicalRides = 0;
    int identicalHidden = 0;        // the second of them under a pause or the live state lost whole
    int lookUnanswered = 0;         // a ride under a pause, the status unreadable till the next ends
    // The recording switched back on while the converter is unseen, rides ending before it is
    // seen again: the adapter out, the pause pressed within 1.5 s after, the live state lost.
    int onWhileUnseen = 0;
    int onWhileUnplugged = 0, onThenPaused = 0, onWhileLiveLost = 0;
    int onWhileUnseenTwoRides = 0;       // two rides or more end in that span
    int onWhileUnseenFetchReplaced = 0;  // trip replies damaged as it ends until the next ride begins
    // Rides whose end is put in a tick, under the technician's eyes: a fetch by hand asked 0.5
    // to 1 s into the ride or within 1.5 s before its end; the status damaged from 0.3 to 1 s
    // after the end.
    int byHandIntoARide = 0, byHandBeforeAnEnd = 0;
    int statusLostAfterAnEnd = 0;
    int graphOpenAtAnEnd = 0;   // a fetch by hand's graph open as a later ride ends
};

Reach reachOf(const Plan& plan);
QString describe(const Reach& reach);

}  // namespace day
