/*
 * Prints the event log's print copy. The command sets the dialog flags, shows the printer dialog
 * and hands the text to printEventLogText, which paints it page by page.
 */
#include "eventlog_print/ui/event_log_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "eventlog_print/event_log_file_commands.h"
#include "eventlog_print/ui/event_log_fonts.h"
#include "link/link_timers.h"
#include "common/file_dialogs.h"
#include "common/ui/printer_dialogs.h"

namespace {
constexpr DialogId Dialog = DialogId::CommonDialog2;
constexpr int PrintPointSize = 9;
constexpr qreal IndentPoints = 20;   // the copy stands this far in from the printable edge
}

bool printEventLogText(const QString& text, QPrinter& printer, QString* why)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (why)
            *why = QStringLiteral("Der Drucker hat den Auftrag nicht angenommen");
        return false;
    }
    const QFont font = eventLogListFont(PrintPointSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    // The indent is in points: at 1200 dpi, 20 points is 20 * 1200 / 72, about 333 device pixels.
    const qreal indent = IndentPoints * printer.resolution() / 72.0;
    const qreal lineHeight = metrics.lineSpacing();
    // At least one line a page, so a font taller than the area still prints and the modulo below
    // never divides by zero.
    const int linesPerPage = std::max(1, int(area.height() / lineHeight));

    QString plain = text;
    // CRLF line ends become LF before splitting, so no stray carriage return is drawn.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = plain.split(QLatin1Char('\n'));
    bool ok = true;
    for (int i = 0; i < lines.size() && ok; ++i) {
        const int row = i % linesPerPage;
        if (i > 0 && row == 0 && !printer.newPage())
            ok = false;
        else
            painter.drawText(QPointF(indent, row * lineHeight + metrics.ascent()), lines[i]);
    }
    if (!ok)
        printer.abort();
    painter.end();
    // The state is checked after end too, since the job can fail or be aborted without newPage
    // returning false.
    if (!ok || printer.printerState() == QPrinter::Error
        || printer.printerState() == QPrinter::Aborted) {
        if (why)
            *why = QStringLiteral("Der Ausdruck wurde abgebrochen");
        return false;
    }
    return true;
}

EventLogPrintCommand::EventLogPrintCommand(AppContext& ctx, const EventLogClients& clients,
                                           EventLogModel& log, LinkTimers& timers)
    : ctx_(ctx), clients_(clients), log_(log), timers_(timers)
{
}

void EventLogPrintCommand::print()
{
    FileDialogs* files = clients_.fileDialogs.get();
    PrinterDialogs* printerDialogs = clients_.printerDialogs.get();
    if (!files || !printerDialogs)
        return;
    const QString copy = log_.printCopy;
    DialogSettings& s = files->settings(Dialog);
    s.flags = DialogFlags::ReturnDc | DialogFlags::NoPageNumbers
              | (copy.isEmpty() ? 0 : DialogFlags::PrintSelection);
    // The watchdog is off while the modal dialog and the print run, and is reset afterwards
    // whether or not anything printed.
    timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
    QPrinter printer(QPrinter::HighResolution);
    if (printerDialogs->showPrinter(Dialog, printer)) {
        QString why;
        if (!printEventLogText(copy, printer, &why))
            reportEventLogFailure(ctx_.reporter, QStringLiteral("Ereignislog drucken"),
                                  ErrorNumber::DeviceIo, why);
    }
    timers_.WatchdogReset();
}
