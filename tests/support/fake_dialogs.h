#pragma once
// The dialog holder for tests: the file dialogs answer with a given path (or Cancel), the
// printer dialog with a PDF file (or Cancel); each remembers how it was asked.
#include <QPrinter>
#include <map>
#include <optional>

#include "link/link_timers.h"
#include "common/file_dialogs.h"
#include "common/ui/printer_dialogs.h"

struct FakeDialogs : FileDialogs, PrinterDialogs {
    std::map<DialogId, DialogSettings> dialogs;
    std::optional<QString> answer;       // the chosen path; nothing: Cancel
    std::optional<QString> pdf;          // the printer: a PDF file; nothing: Cancel
    int shown = 0;
    DialogId lastId = DialogId::CommonDialog_Drucker;
    bool watchdogWhileShown = true;
    const LinkTimers* timers = nullptr;  // to see the watchdog while a dialog is open

    DialogSettings& settings(DialogId id) override { return dialogs[id]; }
    std::optional<QString> showOpen(DialogId id) override { return show(id); }
    std::optional<QString> showSave(DialogId id) override { return show(id); }
    bool showPrinter(DialogId id, QPrinter& printer) override
    {
        show(id);
        if (!pdf)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*pdf);
        return true;
    }

private:
    std::optional<QString> show(DialogId id)
    {
        ++shown;
        lastId = id;
        if (timers)
            watchdogWhileShown = timers->isTimerEnabled(LinkTimer::Timer_Watchdog);
        return answer;
    }
};
