#pragma once
// The one writer of CommBusy, the switch that makes the serial transfers mutually exclusive.
// A transfer holds the link with a scoped LinkBusy: set when it starts, cleared on every way
// out of its scope (its end, a time-out, a failure, an early return). A long reception that
// keeps the link after its request hands the hold over to its receive timer, and only the end
// of the reception frees it: a release by anyone else meanwhile (a command that frees the link
// before it waits for the technician) leaves the reply coming in undisturbed. A pause
// (LinkPause) holds the link as well: a release during it takes effect when it ends, so nothing
// else can take the link in between.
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
    // The link stays busy after this scope for the reception of a long reply, until
    // endReception() and release().
    void handOverToReception()
    {
        if (sw_)
            sw_->Receiving.set(true);
        sw_ = nullptr;
    }
    // The reception has ended (its reply taken, or given up); the link stays as it is until
    // released.
    static void endReception(Switches& sw) { sw.Receiving.set(false); }

    // A hold without a scope: the terminal mode, a packed frame waiting to be sent.
    static void hold(Switches& sw)
    {
        sw.CommBusy.set(true);
        sw.FreeAfterPause.set(false);
    }
    // The link is free again, whoever held it (once a pause under way has ended).
    static void release(Switches& sw)
    {
        if (sw.Receiving)
            return;   // the reception frees the link when it ends
        if (sw.LinkPaused) {
            sw.FreeAfterPause.set(true);
            return;
        }
        sw.CommBusy.set(false);
    }

    // A pause begins: the link is held; whoever held it before keeps its hold after the pause.
    static void beginPause(Switches& sw)
    {
        if (sw.LinkPaused)
            return;
        sw.FreeAfterPause.set(!sw.CommBusy);
        sw.CommBusy.set(true);
        sw.LinkPaused.set(true);
    }
    // The pause ends: the link is as its holders left it.
    static void endPause(Switches& sw)
    {
        if (!sw.LinkPaused)
            return;
        sw.LinkPaused.set(false);
        if (sw.FreeAfterPause)
            sw.CommBusy.set(false);
        sw.FreeAfterPause.set(false);
    }

private:
    Switches* sw_;
};
