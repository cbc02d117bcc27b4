#pragma once
// The line printer's page on a QPrinter: the document is painted with QPainter into a PDF (the
// default queue's page size, portrait, the fixed print font) and handed to the print queue
// when it ends; an aborted or failed document is discarded and never reaches the queue.
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "eventlog_print/line_printer.h"

// The print font (Liberation Sans, installed from fonts-liberation, loaded from its files so
// the layout does not depend on what fontconfig would substitute) in the printer's settings.
QFont printFont(const PrintFont& font);

class QtPrintSurface : public PrintSurface {
public:
    // Paints on `printer` (a PDF printer); a finished document is handed to `finish`.
    QtPrintSurface(std::unique_ptr<QPrinter> printer, std::function<void()> finish);
    ~QtPrintSurface() override;

    void beginDocument() override;
    double averageCharWidth(const PrintFont& font) override;
    double lineHeight(const PrintFont& font) override;
    double textWidth(const QString& text, const PrintFont& font) override;
    double pageHeight() override;
    void drawText(double x, double y, const QString& text, const PrintFont& font) override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;

    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::function<void()> finish_;
    QPainter painter_;
};

// A QPrinter that paints the PDF `file` for the queue `destination`: the queue's default page
// size (A4 when it has none), the given orientation, a quarter inch margin.
std::unique_ptr<QPrinter> queuePdfPrinter(const QString& destination, const QString& file,
                                          const QString& title, QPageLayout::Orientation orientation);

// Print jobs for the default queue: each job a temporary PDF painted through QPrinter, sent to
// the queue's default destination at its end.
class PdfPrintJobs : public PrintJobs {
public:
    explicit PdfPrintJobs(PrintQueue& queue) : queue_(&queue) {}
    void setQueue(PrintQueue& queue) { queue_ = &queue; }

    std::unique_ptr<PrintSurface> open(const QString& title) override;

private:
    PrintQueue* queue_;
};
