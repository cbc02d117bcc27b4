#pragma once
// The one table of the program's commands: a name (the objectName of the menu item, button or
// field that gives it) and what it does. Each module adds its own commands; the main window's
// controls run them through the gate of the gating table.
#include <QHash>
#include <QString>
#include <functional>

class FrameModel;

// True when the command may act now: it has a gating row, its bar is shown, its condition holds
// in the current view, and its control (and the menu that holds it) is visible and enabled.
bool commandGateOpen(const FrameModel& frame, const QString& command);

class CommandTable {
public:
    using Action = std::function<void()>;

    explicit CommandTable(const FrameModel& frame) : frame_(frame) {}

    // One action per name; a name added twice is a programming error (the first stays).
    void add(const QString& name, Action action);
    bool has(const QString& name) const { return actions_.contains(name); }

    // As the command's control: through the gate. Returns whether the gate let it act (a gated
    // command with no action yet acts as nothing).
    bool run(const QString& name) const;
    // Without the gate (a window's own close, the title bar): runs the action if there is one.
    bool invoke(const QString& name) const;

private:
    const FrameModel& frame_;
    QHash<QString, Action> actions_;
};
