#pragma once
// Which command of the main window acts in which view and mode: one table and one routine.
#include <cstdint>
#include <optional>
#include <span>

#include "common/frame_controls.h"

// What the client area shows. Home: the status display is visible. Terminal: the terminal or
// the modem window, which has the serial line while it is open.
enum class MainView { Home, Page, EventLog, Trip, Tool, Wizard, Terminal };

// Where a command's control sits; a bar's controls can be reached only while the bar is shown.
enum class CommandHost { Menu, Bar1, Bar2, Bar3, Bar4 };

enum class ActsWhen {
    Always,                    // whenever its control can be reached
    StatusDisplayVisible,      // home view only
    StatusDisplayServiceMenu,  // home view, and the service menus arranged
    OutsideTerminal,           // whenever reachable, but not while a terminal window is open
                               // (as its menu entries and their keys)
};

struct GatingRow {
    Ctl command;
    CommandHost host;
    ActsWhen when;
    // Its control is greyed while its condition fails in the current view (else it stays
    // enabled and does nothing).
    bool greyedWhileRefused = false;
};

std::span<const GatingRow> gatingTable();
const GatingRow* findGating(Ctl command);

// The bars shown in a view (the menu bar is always there).
bool hostReachable(CommandHost host, MainView view);
// The bar that holds a command's control; none for the menu bar.
std::optional<Ctl> hostBar(CommandHost host);

// True when the row's condition holds in the view (its control taken as reachable).
bool conditionHolds(const GatingRow& row, MainView view, std::uint8_t arrangedServiceMode);

// True when the command acts in the view, with the menus arranged for `arrangedServiceMode`
// (the mode of the last run of the start procedure). A control without a row never acts.
bool commandActs(Ctl command, MainView view, std::uint8_t arrangedServiceMode);

// The commands that open a view with a bar of its own (a parameter page, the modem settings
// page, the event log, the trip graph) or the wizard. They act only once the start procedure
// has ended: its timed steps hide the bars, read the set again, resume the polling and show the
// status display, which would leave a view opened meanwhile without its bar or its values.
std::span<const Ctl> viewOpeningCommands();
bool opensView(Ctl command);

// Visibility set by every run of the start procedure, by service mode.
enum class ModeEffect { Left, Show, Hide, ShowEnable, HideDisable };
struct ModeRow {
    Ctl element;
    ModeEffect normal;
    ModeEffect service;
};
std::span<const ModeRow> serviceModeTable();
