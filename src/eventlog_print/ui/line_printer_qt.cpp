/*
 * Paints print documents into PDF files through QPrinter and hands finished ones to the print
 * queue. PdfPrintJobs::open checks for a default destination, makes a temporary folder and a PDF
 * printer, and returns a QtPrintSurface whose finish callback submits the file. The surface
 * expects the calls in this order: beginDocument, then measuring, drawText and newPage, then
 * endDocument. Only a successful endDocument runs finish, and only once. abortDocument drops
 * finish, ends the painter and deletes the file. Measuring and drawing both use printFont at the
 * printer's resolution, so widths and heights are in the same device pixels as the page.
 */
#include "eventlog_print/ui/line_printer_qt.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinterInfo>

#include "common/reporting.h"

namespace {
const char* const FontFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

// The font files are registered once per process, through the static local. The family of the last
// file that loads wins. If none loads, the fixed family name is used as it stands.
QString printFamily()
{
    static const QString family = [] {
        QString name = QStringLiteral("Liberation Sans");
        for (const char* file : FontFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                name = families.first();
        }
        return name;
    }();
    return family;
}

// The printer failed: what failed in both languages, the file or the system's words after it.
AppError printerError(const char* german, const char* english, const QString& detail = QString())
{
    return AppError(PrintErrorNumber::PrinterError,
                    ErrorWords{QString::fromUtf8(german), QString::fromUtf8(english)}, detail);
}

// A quarter inch on every side (or the printer's own minimum, where it is larger).
constexpr double MarginMm = 6.35;
}

QFont printFont(const PrintFont& f)
{
    QFont font(printFamily());
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    // With kerning, hinting and font fallback turned off, a text's width comes only from the font
    // file's advances, so measuring and painting match.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QtPrintSurface::QtPrintSurface(std::unique_ptr<QPrinter> printer, std::function<void()> finish)
    : printer_(std::move(printer)), finish_(std::move(finish))
{
}

// The destructor runs abortDocument in every case. The PDF file is therefore removed when the
// surface goes, also after endDocument has handed it to the queue.
QtPrintSurface::~QtPrintSurface() { abortDocument(); }

void QtPrintSurface::beginDocument()
{
    if (!painter_.begin(printer_.get()))
        throw printerError("Der Druck kann nicht beginnen", "The print cannot begin",
                           printer_->outputFileName());
}

// The classic average character width: the lowercase letters and the blank weighted by their
// frequency in text (per thousand). The font's own OS/2 figure of newer fonts averages every
// glyph and comes out a third wider than the printer object's columns were.
double QtPrintSurface::averageCharWidth(const PrintFont& font)
{
    static constexpr int Weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                        56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    constexpr int BlankWeight = 166;
    const QFontMetricsF m(printFont(font), printer_.get());
    // Each advance is multiplied by its weight, and the sum is divided by 1000, giving one average
    // width in printer pixels.
    double sum = BlankWeight * m.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i)
        sum += Weights[i] * m.horizontalAdvance(QLatin1Char(char('a' + i)));
    return sum / 1000;
}

double QtPrintSurface::lineHeight(const PrintFont& font)
{
    return QFontMetricsF(printFont(font), printer_.get()).lineSpacing();
}

double QtPrintSurface::textWidth(const QString& text, const PrintFont& font)
{
    return QFontMetricsF(printFont(font), printer_.get()).horizontalAdvance(text);
}

double QtPrintSurface::pageHeight()
{
    // The page less its margins, in device pixels at the printer's resolution: the same units as
    // the font metrics and the drawText coordinates.
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

void QtPrintSurface::drawText(double x, double y, const QString& text, const PrintFont& font)
{
    const QFont f = printFont(font);
    painter_.setFont(f);
    // Callers give the top of the line, but QPainter places text at its baseline, so the font's
    // ascent is added to y.
    painter_.drawText(QPointF(x, y + QFontMetricsF(f, printer_.get()).ascent()), text);
}

void QtPrintSurface::newPage()
{
    if (!printer_->newPage())
        throw printerError("Der Drucker kann keine neue Seite beginnen", "The printer cannot begin a new page");
}

void QtPrintSurface::endDocument()
{
    // A painter that cannot end, or a printer in its error state, both count as failure. finish is
    // then not run, so the job never reaches the queue.
    if (!painter_.end() || printer_->printerState() == QPrinter::Error)
        throw printerError("Das Dokument kann nicht abgeschlossen werden", "The document cannot be finished",
                           printer_->outputFileName());
    // finish_ is moved out and cleared before the call, so the job is submitted at most once.
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish)
        finish();
}

void QtPrintSurface::abortDocument()
{
    finish_ = nullptr;
    if (painter_.isActive())
        painter_.end();
    // Deletes the partial or written PDF. With no output file name, there is nothing on disk to
    // remove.
    if (!printer_->outputFileName().isEmpty())
        QFile::remove(printer_->outputFileName());
}

std::unique_ptr<QPrinter> queuePdfPrinter(const QString& destination, const QString& file,
                                          const QString& title, QPageLayout::Orientation orientation)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setDocName(title);
    printer->setCreator(QStringLiteral("Lorvex4"));
    // Only the part of the destination before its first '/' is looked up as the printer. An
    // unknown printer, or one without a page size, gives an invalid size, and A4 is used instead.
    QPageSize size = QPrinterInfo::printerInfo(destination.section(QLatin1Char('/'), 0, 0)).defaultPageSize();
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    printer->setPageLayout(QPageLayout(size, orientation,
                                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                       QPageLayout::Millimeter));
    return printer;
}

std::unique_ptr<PrintSurface> PdfPrintJobs::open(const QString& title)
{
    const QString destination = queue_->defaultDestination();
    if (destination.isEmpty())
        throw AppError(PrintErrorNumber::NoPrinter,
                       ErrorWords{QStringLiteral("Es ist kein Standard-Drucker eingerichtet"),
                                  QStringLiteral("No default printer is set up")});
    // The finish lambda shares the folder, so the folder and the PDF inside it live as long as
    // that callback. When the last reference goes, QTemporaryDir removes them.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        throw printerError("Kein Platz für den Druckauftrag", "No room for the print job", folder->errorString());
    const QString file = folder->filePath(QStringLiteral("Parameter.pdf"));

    auto printer = queuePdfPrinter(destination, file, title, QPageLayout::Portrait);
    PrintQueue* queue = queue_;
    auto finish = [queue, destination, file, title, folder] { queue->submit(destination, file, title); };
    return std::make_unique<QtPrintSurface>(std::move(printer), std::move(finish));
}
