#pragma once
// The parameter print-out: the parameter set as the model holds it, on two pages of the default
// printer, German or English, with the service sections in service mode; and the two commands
// that start it (the print button after its notice, the file menu's entry without one).
#include <QDate>
#include <QString>

#include "common/app_context.h"
#include "eventlog_print/line_printer.h"
#include "eventlog_print/parameter_printout_layout.h"

class CommandTable;
class FileCommandTimers;
class ParameterModel;

struct SheetInputs {
    bool english = false;
    bool serviceMode = false;
    QDate date;
};

// The text printed for a value row: the variable divided by the row's divisor in its pattern.
// The slip is 100 - rated speed / synchronous speed x 100; with no synchronous speed it is
// unknown and printed empty.
QString printedValueText(const PrintedValue& row, const ParameterModel& model);

// Walks the script onto the printer, from the first title line to the end of the document.
// Throws AppError from the printer.
void printParameterSheet(LinePrinter& printer, const ParameterModel& model, const SheetInputs& in);

class ParameterPrintout {
public:
    ParameterPrintout(AppContext& ctx, const ParameterModel& model, FileCommandTimers& timers,
                      PrintJobs& jobs);

    // Command12 (after "Hinweis") and Menü_Datei_Drucken.
    void addCommands(CommandTable& commands);

    // The print button: the notice, then (on OK) the watchdog off and the print-out.
    void printAfterNotice();
    // The file menu's entry: the watchdog off and the print-out.
    void printNow();
    // The print-out itself. Re-arms the watchdog on every way out; a failure discards the job
    // begun and is reported.
    void print();

    static QString documentTitle() { return QStringLiteral("Lorvex4 - Parameter"); }

private:
    AppContext& ctx_;
    const ParameterModel& model_;
    FileCommandTimers& timers_;
    PrintJobs& jobs_;
};
