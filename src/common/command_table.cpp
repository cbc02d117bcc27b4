#include "common/command_table.h"

#include "common/frame_model.h"
#include "common/frame_names.h"

namespace {
// The menu whose items a command belongs to, when that menu can be disabled or hidden.
QString parentMenu(const QString& command)
{
    if (pageByMenuItem(command))
        return QStringLiteral("Menü_Parameter");
    if (command.startsWith(QStringLiteral("Menü_KSM_")) || command == QStringLiteral("Menü_V25_Status"))
        return QStringLiteral("Menü_KSM");
    return {};
}
}

bool commandGateOpen(const FrameModel& frame, const QString& command)
{
    // A bar's control can be reached while the bar is shown, whatever the view: after a reset
    // from the event-log view its bar stays until the start procedure hides it.
    const GatingRow* row = findGating(command);
    if (!row)
        return false;
    const QString bar = hostBarName(row->host);
    if (!bar.isEmpty() && !frame.control(bar).visible)
        return false;
    if (!conditionHolds(*row, frame.view(), frame.arrangedServiceMode()))
        return false;
    const ControlState c = frame.control(command);
    if (!c.visible || !c.enabled)
        return false;
    const QString parent = parentMenu(command);
    if (!parent.isEmpty()) {
        const ControlState p = frame.control(parent);
        if (!p.visible || !p.enabled)
            return false;
    }
    return true;
}

void CommandTable::add(const QString& name, Action action)
{
    Q_ASSERT_X(!actions_.contains(name), "CommandTable::add", qPrintable(name));
    if (!actions_.contains(name))
        actions_.insert(name, std::move(action));
}

bool CommandTable::run(const QString& name) const
{
    if (!commandGateOpen(frame_, name))
        return false;
    invoke(name);
    return true;
}

bool CommandTable::invoke(const QString& name) const
{
    auto it = actions_.constFind(name);
    if (it == actions_.cend())
        return false;
    // A copy: the action may add commands or open boxes with nested event loops.
    const Action action = it.value();
    action();
    return true;
}
