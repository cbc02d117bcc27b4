#pragma once
// The one table of the program's commands: an identity (the control that gives the command, see
// common/frame_controls.h) and what it does. Each module adds its own commands; the main
// window's controls run them through the gate of the gating table.
#include <QObject>
#include <array>
#include <deque>
#include <functional>

#include "common/client_slot.h"
#include "common/frame_controls.h"

class FrameModel;

// True when the command may act now: it has a gating row, its bar is shown, its condition holds
// in the current view, its control (and the menus that hold it) is visible and enabled, and it
// does not open a view while the start procedure runs.
bool commandGateOpen(const FrameModel& frame, Ctl command);

class CommandTable : public ClientSlots {
public:
    using Action = std::function<void()>;

    explicit CommandTable(const FrameModel& frame) : frame_(frame) {}

    // One action per command; a command added twice is a programming error (the first stays).
    void add(Ctl command, Action action);
    // A command whose meaning is taken as it is given (a button that says what it does): `press`
    // runs at once, through the gate as it stands then, and returns the action, which runs now
    // or, while commands wait, in its turn after the hold, without the gate again.
    using Press = std::function<Action()>;
    void addPress(Ctl command, Press press);
    bool has(Ctl command) const
    {
        return bool(actions_[indexOf(command)]) || bool(presses_[indexOf(command)]);
    }

    // As the command's control: through the gate. Returns whether it acted now (a gated command
    // with no action yet acts as nothing). While `held` says so, a command waits instead: once
    // holdEnded() has been called, the waiting commands run from the event loop, as clicks are
    // served, each once and in the order given, each through the gate as it stands then (a press
    // as it was taken). A command given while others still wait goes behind them.
    bool run(Ctl command);
    void holdEnded();
    // Whether commands wait now (never, until connected).
    Required<bool()> held{this, "held"};
    // Without the gate (a window's own close, the title bar): runs the action if there is one.
    bool invoke(Ctl command) const;

private:
    bool isHeld() const { return held(); }
    void scheduleWaiting();
    void runWaiting();

    // A command given while the table is held; a press's action as it was taken.
    struct Waiting {
        Ctl command;
        Action taken;
    };

    const FrameModel& frame_;
    std::array<Action, CtlCount> actions_;
    std::array<Press, CtlCount> presses_;
    std::deque<Waiting> waiting_;
    bool scheduled_ = false;
    bool runningWaiting_ = false;
    QObject events_;   // the waiting commands' calls from the event loop go with the table
};
