#pragma once
// The print system through libcups: the destinations it knows, the user's default as
// `lpoptions -d` sets it (the whole list written back, so other saved options survive), the
// default print jobs go to (LPDEST, PRINTER, the saved default, the server's default) and the
// submission of a finished PDF document.
#include "eventlog_print/line_printer.h"
#include "eventlog_print/printer_choice.h"

class CupsPrinters : public PrinterDirectory, public PrintQueue {
public:
    // PrinterDirectory
    QStringList printers() override;
    void setUserDefault(const QString& printer) override;
    EffectiveDefault effectiveDefault() override;
    // PrintQueue
    QString defaultDestination() override;
    void submit(const QString& destination, const QString& pdfPath, const QString& title) override;
};
