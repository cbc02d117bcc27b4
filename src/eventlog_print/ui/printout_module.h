#pragma once
// The print-outs as a module: the parameter print-out with its two commands, the capture of a
// window printed to fit a page (the trip graph's print), the print jobs on the default queue
// and the default-printer dialog Form_Drucker. The print system is CUPS unless tests hand in
// their own.
#include "common/app_context.h"
#include "common/ui/module.h"
#include "eventlog_print/parameter_printout.h"
#include "eventlog_print/printer_choice.h"
#include "eventlog_print/printer_choice_cups.h"
#include "eventlog_print/ui/line_printer_qt.h"
#include "eventlog_print/ui/window_print.h"

class FrameModel;
class LinkModule;
class ParametersModule;

class PrintoutModule : public Module {
public:
    PrintoutModule(AppContext& ctx, FrameModel& frame, ParametersModule& parameters, LinkModule& link);

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;

    // Prints to and chooses among these in place of CUPS (before the dialog is first shown).
    void setPrintSystem(PrinterDirectory& printers, PrintQueue& queue);

    ParameterPrintout& printout() { return printout_; }
    WindowPrint& windowPrint() { return windowPrint_; }
    PrinterChoice& choice() { return choice_; }

private:
    void fillPrinterList();

    FrameModel& frame_;
    FormRegistry* forms_ = nullptr;
    bool listFilled_ = false;
    CupsPrinters cups_;
    PdfPrintJobs jobs_{cups_};
    WindowPrint windowPrint_{cups_};
    ParameterPrintout printout_;
    PrinterChoice choice_;
};
