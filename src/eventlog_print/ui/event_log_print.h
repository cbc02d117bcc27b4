#pragma once
// The event-log bar's print command (Command_Drucken): the print copy (header and records) on
// the printer chosen in the dialog holder's printer dialog, with the selection offered and no
// page range.
#include <QString>

#include "common/app_context.h"
#include "eventlog_print/event_log_model.h"

class FileDialogs;
class LinkTimers;
class PrinterDialogs;
class QPrinter;

// Prints the text line by line in a fixed font, indented, as many lines a page as fit. False,
// with the reason, when the printer does not take the job.
bool printEventLogText(const QString& text, QPrinter& printer, QString* why);

class EventLogPrintCommand {
public:
    EventLogPrintCommand(AppContext& ctx, EventLogModel& log, LinkTimers& timers);

    void setDialogs(FileDialogs* files, PrinterDialogs* printer)
    {
        files_ = files;
        printer_ = printer;
    }

    // Cancel prints nothing and says nothing; a failed print is reported.
    void print();

private:
    AppContext& ctx_;
    EventLogModel& log_;
    LinkTimers& timers_;
    FileDialogs* files_ = nullptr;
    PrinterDialogs* printer_ = nullptr;
};
