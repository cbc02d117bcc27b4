#include "eventlog_print/ui/eventlog_module.h"

#include "link/ui/link_module.h"

EventLogModule::EventLogModule(AppContext& ctx, FrameModel& frame, LinkModule& link)
    : commands_(ctx, frame, link.timers(), model_)
{
}

// The event-log window comes with the log's decoder.
void EventLogModule::registerForms(FormRegistry&) {}

void EventLogModule::addCommands(CommandTable& commands) { commands_.addCommands(commands); }
