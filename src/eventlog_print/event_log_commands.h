#pragma once
// The event-log view's commands: the three ways to open it (the home bar's button, the menu
// entry, the service menu's "all"), request the newest part or all again, clear, and close.
#include <functional>

#include "common/app_context.h"
#include "common/frame_controls.h"
#include "eventlog_print/event_log_model.h"

class CommandTable;
class FrameModel;
class ReceptionViews;

// A request for a log while a log of the same kind comes in joins it (the view wants it again);
// closing the view leaves the log coming in to be taken whole and dropped.
class EventLogCommands {
public:
    EventLogCommands(AppContext& ctx, FrameModel& frame, ReceptionViews& receptions,
                     EventLogModel& log);

    void addCommands(CommandTable& commands);

    // Command3, Menü_Ereignislog or Menü_KSM_Ereignis_alle.
    void open(Ctl from);
    // Command13: leaves the event-log view (also from its window's title bar).
    void close();
    void requestRestAgain();   // Command_NeuanfordernRest
    void requestAllAgain();    // Command_NeuanfordernAlle

    // Called whenever a command asks the converter for the log.
    std::function<void()> requested;

private:
    void request(bool all);

    ProgramState& st_;
    FrameModel& frame_;
    ReceptionViews& receptions_;
    EventLogModel& log_;
};
