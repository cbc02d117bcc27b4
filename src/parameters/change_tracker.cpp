/*
 * Tracks which sources have pending edits and keeps the ParamSetChanged switch and the blinking
 * indicator in step with them. Marking any source turns both on; settling a source turns them off
 * only when none is left pending, while settleAll clears everything at once. The static helpers
 * set the switch for whole-set operations without touching the marks.
 */
#include "parameters/change_tracker.h"

#include "common/program_state.h"
#include "parameters/parameter_clients.h"

ChangeTracker::ChangeTracker(ProgramState& state, const ParameterClients& clients)
    : state_(state), clients_(clients)
{
}

void ChangeTracker::markChanged(Var source)
{
    setPending(source, true);
    marked();
}

void ChangeTracker::markChanged(const QString& source)
{
    setPending(source, true);
    marked();
}

void ChangeTracker::settleAtReference(Var source)
{
    setPending(source, false);
    settled();
}

void ChangeTracker::settleAtReference(const QString& source)
{
    setPending(source, false);
    settled();
}

void ChangeTracker::marked()
{
    setBlinking(true);
    state_.sw.ParamSetChanged.set(true);
}

void ChangeTracker::settled()
{
    // While another source is still pending, the indicator and the switch stay on.
    if (anyPending())
        return;
    setBlinking(false);
    state_.sw.ParamSetChanged.set(false);
}

void ChangeTracker::settleAll()
{
    clearMarks();
    state_.sw.ParamSetChanged.set(false);
    setBlinking(false);
}

void ChangeTracker::wholeSetChanged(Switches& sw) { sw.ParamSetChanged.set(true); }
void ChangeTracker::restored(Switches& sw) { sw.ParamSetChanged.set(true); }

bool ChangeTracker::packing(Switches& sw)
{
    // The previous state is returned so packRefused can put it back: false before, true while
    // packing, and false again after a refusal.
    const bool before = sw.ParamSetChanged;
    sw.ParamSetChanged.set(true);
    return before;
}

void ChangeTracker::packRefused(Switches& sw, bool changedBefore)
{
    sw.ParamSetChanged.set(changedBefore);
}

void ChangeTracker::setPending(const QString& source, bool pending)
{
    if (pending)
        marks_.insert(source);
    else
        marks_.remove(source);
}

// Every call goes through clients_.blink, so that client must be set before blinking is changed or
// queried.
void ChangeTracker::setBlinking(bool on) { clients_.blink->setBlinking(on); }
bool ChangeTracker::isBlinking() const { return clients_.blink->isBlinking(); }
