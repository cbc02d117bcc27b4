#include "common/command_table.h"

#include "common/frame_model.h"

bool commandGateOpen(const FrameModel& frame, Ctl command)
{
    // A bar's control can be reached while the bar is shown, whatever the view: after a reset
    // from the event-log view its bar stays until the start procedure hides it.
    const GatingRow* row = findGating(command);
    if (!row || frame.heldByStart(command))
        return false;
    const std::optional<Ctl> bar = hostBar(row->host);
    if (bar && !frame.control(*bar).visible)
        return false;
    if (!conditionHolds(*row, frame.view(), frame.arrangedServiceMode()))
        return false;
    const ControlState c = frame.control(command);
    if (!c.visible || !c.enabled)
        return false;
    // The menus that hold a menu item (the parameter menu is disabled in the page view, the
    // service menu hidden in normal mode).
    if (ctlKind(command) == CtlKind::MenuItem) {
        for (std::optional<Ctl> menu = ctlHolder(command); menu; menu = ctlHolder(*menu)) {
            const ControlState m = frame.control(*menu);
            if (!m.visible || !m.enabled)
                return false;
        }
    }
    return true;
}

void CommandTable::add(Ctl command, Action action)
{
    Action& slot = actions_[indexOf(command)];
    Q_ASSERT_X(!slot, "CommandTable::add", qPrintable(ctlName(command)));
    if (!slot)
        slot = std::move(action);
}

bool CommandTable::run(Ctl command)
{
    if (isHeld() || !waiting_.empty()) {
        waiting_.push_back(command);
        if (!isHeld())
            scheduleWaiting();
        return false;
    }
    if (!commandGateOpen(frame_, command))
        return false;
    invoke(command);
    return true;
}

void CommandTable::holdEnded()
{
    if (!waiting_.empty())
        scheduleWaiting();
}

void CommandTable::scheduleWaiting()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(&events_, [this] {
        scheduled_ = false;
        runWaiting();
    }, Qt::QueuedConnection);
}

void CommandTable::runWaiting()
{
    // A waiting command may open a box or a dialog whose event loop serves this call again: the
    // outer call goes on with the rest, in order.
    if (runningWaiting_)
        return;
    runningWaiting_ = true;
    // A command that holds the table again (a pause of its own) leaves the rest waiting for the
    // end of that hold.
    while (!waiting_.empty() && !isHeld()) {
        const Ctl command = waiting_.front();
        waiting_.pop_front();
        if (commandGateOpen(frame_, command))
            invoke(command);
    }
    runningWaiting_ = false;
}

bool CommandTable::invoke(Ctl command) const
{
    const Action& action = actions_[indexOf(command)];
    if (!action)
        return false;
    // A copy: the action may add commands or open boxes with nested event loops.
    const Action copy = action;
    copy();
    return true;
}
