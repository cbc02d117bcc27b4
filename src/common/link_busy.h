#pragma once
// The one writer of CommBusy, the switch that makes the serial transfers mutually exclusive.
// A transfer holds the link with a scoped LinkBusy: set when it starts, cleared on every way
// out of its scope (its end, a time-out, a failure, an early return). A long reception that
// keeps the link after its request hands the hold over; the end of its receive timer releases
// it.
#include "common/program_state.h"

class LinkBusy {
public:
    explicit LinkBusy(Switches& sw) : sw_(&sw) { hold(sw); }
    ~LinkBusy()
    {
        if (sw_)
            release(*sw_);
    }
    LinkBusy(const LinkBusy&) = delete;
    LinkBusy& operator=(const LinkBusy&) = delete;

    // The link stays busy after this scope, until release().
    void handOver() { sw_ = nullptr; }

    // A hold without a scope: the terminal mode, a packed frame waiting to be sent.
    static void hold(Switches& sw) { sw.CommBusy.set(true); }
    // The link is free again, whoever held it.
    static void release(Switches& sw) { sw.CommBusy.set(false); }

private:
    Switches* sw_;
};
