#pragma once
// The confirmation of a parameter write through the converter's transfer counter: four
// one-shot timers (each disables itself first) that request the controller status twice and
// compare the reported counter with the frame's.
//   TimerCheckParameter   500 ms: status request; starts TimerCheckParameter2
//   TimerCheckParameter2  500 ms: status decoded again; the check; starts TimerCheckStatus
//   TimerCheckStatus     1500 ms: status request; starts TimerCheckStatus2
//   TimerCheckStatus2    1000 ms: status decoded again
// A status request waits while the port is busy (CommBusy): the timer stays enabled and tries
// again one interval later instead of cutting into a reception.
#include <functional>

#include "common/interval_timer.h"
#include "common/link_seams.h"
#include "parameters/parameter_clients.h"

struct AppContext;
class ChangeTracker;

// Outcome of the comparison after a write.
enum class WriteCheck { Confirmed, Refused, Neither };

// The comparison on its own. A frame carrying 255 is confirmed by a reported 0 (the status
// decoder takes a reported 255 as 0), so the wrap is no false refusal; a report taken while
// the start procedure overrides the counter confirms nothing; without a status record decoded
// since the frame was built the write counts as not confirmed.
WriteCheck judgeWrite(std::uint8_t reported, std::uint8_t sent, bool confirmPending,
                      bool paramSetChanged, bool startupOverride, bool freshStatus);

class WriteConfirmation {
public:
    WriteConfirmation(AppContext& ctx, const ParameterClients& clients, ParameterSetService& params,
                      ChangeTracker& changes);

    // Started by the polling loop's write step right after the frame went out.
    IntervalTimer& TimerCheckParameter() { return *first_; }
    // Runs the first step on another timer (the one the polling loop enables) instead of the
    // confirmation's own.
    void useAsTimerCheckParameter(IntervalTimer& timer);
    // Besides CommBusy, the status requests also wait while this says the link is busy (a
    // request or a polling tick under way in a nested event loop).
    void setLinkBusy(std::function<bool()> busy) { linkBusy_ = std::move(busy); }
    IntervalTimer& TimerCheckParameter2() { return checkParameter2_; }
    IntervalTimer& TimerCheckStatus() { return checkStatus_; }
    IntervalTimer& TimerCheckStatus2() { return checkStatus2_; }

private:
    void onCheckParameter();
    void onCheckParameter2();
    void onCheckStatus();
    void onCheckStatus2();
    void check();
    bool busy() const;

    AppContext& ctx_;
    const ParameterClients& clients_;
    ParameterSetService& params_;
    ChangeTracker& changes_;
    IntervalTimer checkParameter_;
    IntervalTimer checkParameter2_;
    IntervalTimer checkStatus_;
    IntervalTimer checkStatus2_;
    IntervalTimer* first_ = &checkParameter_;
    std::function<bool()> linkBusy_;
};
