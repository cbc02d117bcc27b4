#pragma once
// The one table of the program's commands: an identity (the control that gives the command, see
// common/frame_controls.h) and what it does. Each module adds its own commands; the main
// window's controls run them through the gate of the gating table.
#include <array>
#include <functional>

#include "common/frame_controls.h"

class FrameModel;

// True when the command may act now: it has a gating row, its bar is shown, its condition holds
// in the current view, its control (and the menus that hold it) is visible and enabled, and it
// does not open a view while the start procedure runs.
bool commandGateOpen(const FrameModel& frame, Ctl command);

class CommandTable {
public:
    using Action = std::function<void()>;

    explicit CommandTable(const FrameModel& frame) : frame_(frame) {}

    // One action per command; a command added twice is a programming error (the first stays).
    void add(Ctl command, Action action);
    bool has(Ctl command) const { return bool(actions_[indexOf(command)]); }

    // As the command's control: through the gate. Returns whether the gate let it act (a gated
    // command with no action yet acts as nothing). No command acts while `held` says so.
    bool run(Ctl command) const;
    void setHeld(std::function<bool()> held) { held_ = std::move(held); }
    // Without the gate (a window's own close, the title bar): runs the action if there is one.
    bool invoke(Ctl command) const;

private:
    const FrameModel& frame_;
    std::array<Action, CtlCount> actions_;
    std::function<bool()> held_;
};
