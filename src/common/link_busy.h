#pragma once
// The one writer of CommBusy, the switch that makes the serial transfers mutually exclusive, and
// of the line's owner. A transfer of the polling loop holds the link with a scoped LinkBusy: set
// when it starts, cleared on every way out of its scope (its end, a time-out, a failure, an
// early return). The line is handed to another owner (a reception, the start procedure, the
// terminal) with handTo(); while it owns the line, CommBusy stays set and a release by anyone
// else (a command that frees the link before it waits for the technician, a transfer the owner
// runs itself) changes nothing: only handing the line back to the polling loop frees it. A pause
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
    // The line goes to `owner` with this transfer's hold (the request of a long reply hands it
    // to its reception).
    void handOverTo(LineOwner owner)
    {
        if (sw_)
            handTo(*sw_, owner);
        sw_ = nullptr;
    }

    // The line's owner changes: any owner but the polling loop holds it; back with the polling
    // loop, the line is free (once a pause under way has ended).
    static void handTo(Switches& sw, LineOwner owner)
    {
        sw.Owner.set(owner);
        if (owner != LineOwner::Polling) {
            hold(sw);
            return;
        }
        release(sw);
    }

    // A hold without a scope: a packed frame waiting to be sent.
    static void hold(Switches& sw)
    {
        sw.CommBusy.set(true);
        sw.FreeAfterPause.set(false);
    }
    // The link is free again, whoever held it, while the polling loop owns the line (once a
    // pause under way has ended).
    static void release(Switches& sw)
    {
        if (sw.Owner != LineOwner::Polling)
            return;   // its owner frees the line when it hands it back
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
