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
    Q_ASSERT_X(!slot && !presses_[indexOf(command)], "CommandTable::add", qPrintable(ctlName(command)));
    if (!slot && !presses_[indexOf(command)])
        slot = std::move(action);
}

void CommandTable::addPress(Ctl command, Press press)
{
    Press& slot = presses_[indexOf(command)];
    Q_ASSERT_X(!slot && !actions_[indexOf(command)], "CommandTable::addPress",
               qPrintable(ctlName(command)));
    if (!slot && !actions_[indexOf(command)])
        slot = std::move(press);
}

bool CommandTable::run(Ctl command)
{
    const Press& press = presses_[indexOf(command)];
    const bool waits = isHeld() || !waiting_.empty();
    if (waits && !press) {
        waiting_.push_back(Waiting{command, {}});
        if (!isHeld())
            scheduleWaiting();
        return false;
    }
    if (!commandGateOpen(frame_, command))
        return false;
    if (!waits) {
        invoke(command);
        return true;
    }
    // Taken now, as the control showed it; it acts in its turn.
    waiting_.push_back(Waiting{command, Press(press)()});
    if (!isHeld())
        scheduleWaiting();
    return false;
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
        const Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        if (w.taken)
            w.taken();
        else if (commandGateOpen(frame_, w.command))
            invoke(w.command);
    }
    runningWaiting_ = false;
}

bool CommandTable::invoke(Ctl command) const
{
    if (const Press& press = presses_[indexOf(command)]) {
        const Press copy = press;
        if (const Action taken = copy())
            taken();
        return true;
    }
    const Action& action = actions_[indexOf(command)];
    if (!action)
        return false;
    // A copy: the action may add commands or open boxes with nested event loops.
    const Action copy = action;
    copy();
    return true;
}
