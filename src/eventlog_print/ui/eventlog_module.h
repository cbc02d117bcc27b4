#pragma once
// The event log as a module: the event-log window with its model, the reply's decoder (it
// receives the link's event-log replies) and the event-log view's commands: open, request
// again, clear, close, open a file, save and print.
#include "common/app_context.h"
#include "common/ui/module.h"
#include "eventlog_print/event_log_clients.h"
#include "eventlog_print/event_log_commands.h"
#include "eventlog_print/event_log_decoder.h"
#include "eventlog_print/event_log_file_commands.h"
#include "eventlog_print/event_log_model.h"
#include "eventlog_print/ui/event_log_print.h"

class FrameModel;
class LinkModule;
class ParametersModule;

class EventLogModule : public Module {
public:
    EventLogModule(AppContext& ctx, FrameModel& frame, LinkModule& link,
                   ParametersModule& parameters);

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;
    QStringList unconnectedClients() const override
    {
        return clients_.unconnectedRequired(QStringLiteral("EventLogClients"));
    }

    // The file and printer dialogs the commands open; the program connects them.
    EventLogClients& clients() { return clients_; }

    EventLogModel& model() { return model_; }
    EventLogCommands& commands() { return commands_; }
    EventLogDecoder& decoder() { return decoder_; }
    EventLogFileCommands& files() { return files_; }
    EventLogPrintCommand& printing() { return print_; }

private:
    EventLogClients clients_;
    EventLogModel model_;
    EventLogCommands commands_;
    EventLogDecoder decoder_;
    EventLogFileCommands files_;
    EventLogPrintCommand print_;
};
