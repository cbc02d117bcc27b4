#include "eventlog_print/ui/event_log_print.h"

#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "eventlog_print/event_log_file_commands.h"
#include "eventlog_print/ui/event_log_fonts.h"
#include "link/link_timers.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/ui/form_datei_operation.h"

namespace {
constexpr DialogId Dialog = DialogId::CommonDialog2;
constexpr int PrintPointSize = 9;
constexpr qreal IndentPoints = 20;   // left and right, while the copy is printed
}

bool printEventLogText(const QString& text, QPrinter& printer, QString* why)
{
    QTextDocument doc;
    doc.setDefaultFont(eventLogListFont(PrintPointSize));
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    doc.setPlainText(plain);
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QTextBlockFormat indent;
    // Block margins are in the document's pixels, which follow the printer's resolution.
    const qreal px = IndentPoints * printer.resolution() / 72.0;
    indent.setLeftMargin(px);
    indent.setRightMargin(px);
    all.mergeBlockFormat(indent);

    doc.print(&printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        if (why)
            *why = QStringLiteral("Der Drucker hat den Auftrag nicht angenommen");
        return false;
    }
    return true;
}

EventLogPrintCommand::EventLogPrintCommand(AppContext& ctx, EventLogModel& log, LinkTimers& timers)
    : ctx_(ctx), log_(log), timers_(timers)
{
}

void EventLogPrintCommand::print()
{
    if (!files_ || !printer_)
        return;
    const QString copy = log_.printCopy;
    DialogSettings& s = files_->settings(Dialog);
    s.flags = DialogFlags::ReturnDc | DialogFlags::NoPageNumbers
              | (copy.isEmpty() ? 0 : DialogFlags::PrintSelection);
    timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
    QPrinter printer(QPrinter::HighResolution);
    if (printer_->showPrinter(Dialog, printer)) {
        QString why;
        if (!printEventLogText(copy, printer, &why))
            reportEventLogFailure(ctx_.reporter, QStringLiteral("Ereignislog drucken"),
                                  ErrorNumber::DeviceIo, why);
    }
    timers_.WatchdogReset();
}
