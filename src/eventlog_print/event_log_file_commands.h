#pragma once
// The event-log bar's file commands: save the print copy (Command_Speichern) and open a saved
// log into the list (Command_LogOpen), through the dialog holder's CommonDialog1.
#include <QString>
#include <functional>

#include "common/app_context.h"
#include "eventlog_print/event_log_clients.h"
#include "eventlog_print/event_log_model.h"

class ReceptionViews;
class LinkTimers;

class EventLogFileCommands {
public:
    EventLogFileCommands(AppContext& ctx, const EventLogClients& clients, EventLogModel& log,
                         LinkTimers& timers, ReceptionViews& receptions, std::function<QString()> serialNumber);

    // Saves the print copy (header and records) under the chosen name; Cancel writes nothing
    // and says nothing, a failed write is reported and leaves no partial file.
    void save();
    // Loads the chosen file into the list; the print copy keeps the last decoded log. A file
    // that cannot be read leaves the list empty and is reported. The file takes the place of a
    // log coming in: that one is taken whole and dropped.
    void open();

private:
    AppContext& ctx_;
    const EventLogClients& clients_;
    EventLogModel& log_;
    LinkTimers& timers_;
    ReceptionViews& receptions_;
    std::function<QString()> serialNumber_;
};

// A failed write or print of the event log: the convention's box under the module's title.
void reportEventLogFailure(Reporter& reporter, const QString& phrase, int number,
                           const QString& description);
// The same for an error, described in the language shown.
void reportEventLogFailure(Reporter& reporter, const QString& phrase, const AppError& error,
                           bool english);
