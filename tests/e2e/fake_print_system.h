#pragma once
// A print system for the whole program in place of CUPS: a few printers, the saved default, and
// print jobs counted (their documents are dropped).
#include <QStringList>

#include "eventlog_print/line_printer.h"
#include "eventlog_print/printer_choice.h"

struct FakePrintSystem : PrinterDirectory, PrintQueue {
    QStringList names = {QStringLiteral("Buero-Laserdrucker"), QStringLiteral("PDF"),
                         QStringLiteral("Werkstatt")};
    QString saved = QStringLiteral("Buero-Laserdrucker");
    int jobs = 0;

    QStringList printers() override { return names; }
    void setUserDefault(const QString& printer) override { saved = printer; }
    EffectiveDefault effectiveDefault() override { return {saved, {}}; }
    QString defaultDestination() override { return saved; }
    void submit(const QString&, const QString&, const QString&) override { ++jobs; }
};
