#pragma once
// The event log as a module: the event-log view's model and commands. It serves the link's
// event-log texts (EventLogView).
#include "common/app_context.h"
#include "common/ui/module.h"
#include "eventlog_print/event_log_commands.h"
#include "eventlog_print/event_log_model.h"

class FrameModel;
class LinkModule;

class EventLogModule : public Module {
public:
    EventLogModule(AppContext& ctx, FrameModel& frame, LinkModule& link);

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;

    EventLogModel& model() { return model_; }
    EventLogCommands& commands() { return commands_; }

private:
    EventLogModel model_;
    EventLogCommands commands_;
};
