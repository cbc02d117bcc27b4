#pragma once
// The event-log bar's print command (Command_Drucken): the print copy (header and records) on
// the printer chosen in the dialog holder's printer dialog, with the selection offered and no
// page range.
#include <QString>

#include "common/app_context.h"
#include "eventlog_print/event_log_clients.h"
#include "eventlog_print/event_log_model.h"

class LinkTimers;
class QPrinter;

// Prints the text line by line in a fixed font, indented, as many lines a page as fit. False,
// with the reason, when the printer does not take the job.
bool printEventLogText(const QString& text, QPrinter& printer, QString* why);

class EventLogPrintCommand {
public:
    EventLogPrintCommand(AppContext& ctx, const EventLogClients& clients, EventLogModel& log,
                         LinkTimers& timers);

    // Cancel prints nothing and says nothing; a failed print is reported.
    void print();

private:
    AppContext& ctx_;
    const EventLogClients& clients_;
    EventLogModel& log_;
    LinkTimers& timers_;
};
