/*
 * Reads the printer names from the directory and turns a chosen list entry into the user's
 * default, reporting each way that fails. load keeps the names in names_ behind loaded_, so a
 * failed read is tried again on the next call. choose sets the default, then reads back the
 * effective default to tell an environment override apart from a plain refusal.
 */
#include "eventlog_print/printer_choice.h"

#include "common/reporting.h"

namespace {
QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
}

PrinterChoice::PrinterChoice(PrinterDirectory& printers, Reporter& reporter)
    : printers_(&printers), reporter_(reporter)
{
}

bool PrinterChoice::load()
{
    if (loaded_)
        return true;
    try {
        // Names that are blank after trimming are left out, so the rows of names() are exactly the
        // kept names.
        for (const QString& name : printers_->printers())
            if (!name.trimmed().isEmpty())
                names_.append(name);
        loaded_ = true;
    } catch (const AppError& e) {
        // A read that throws partway leaves no partial list, and loaded_ stays false so the next
        // load reads again.
        names_.clear();
        reporter_.show(failureText(QStringLiteral("Druckerliste lesen"), e, reporter_.english()), moduleTitle(),
                       MsgButtons::Ok);
    }
    return loaded_;
}

void PrinterChoice::choose(int index)
{
    if (index < 0 || index >= names_.size() || names_.at(index).isEmpty())
        return;
    const QString chosen = names_.at(index);
    try {
        printers_->setUserDefault(chosen);
    } catch (const AppError& e) {
        reporter_.show(QStringLiteral("SetPrinterFailed. Error code: ") + QString::number(e.number())
                           + QStringLiteral("\r\n") + e.description(reporter_.english()),
                       title(), MsgButtons::Ok);
        return;
    }
    // A setUserDefault that does not throw is not taken as success alone: the default print jobs
    // actually reach is compared with the choice.
    const PrinterDirectory::EffectiveDefault now = printers_->effectiveDefault();
    if (now.printer == chosen)
        return;
    if (!now.environmentVariable.isEmpty()) {
        reporter_.show(QStringLiteral("Der Drucker %1 ist als Standard-Drucker gespeichert, aber die "
                                      "Umgebungsvariable %2 wählt %3: die Ausdrucke dieses Programms "
                                      "gehen weiter an %3.")
                           .arg(quoted(chosen), now.environmentVariable, quoted(now.printer)),
                       title(), MsgButtons::Ok);
        return;
    }
    reporter_.show(QStringLiteral("Der Drucker %1 konnte nicht zum Standard-Drucker gemacht werden: "
                                  "Standard-Drucker ist %2.")
                       .arg(quoted(chosen), now.printer.isEmpty() ? QStringLiteral("keiner")
                                                                  : quoted(now.printer)),
                   title(), MsgButtons::Ok);
}
