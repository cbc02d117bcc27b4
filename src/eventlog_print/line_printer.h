#pragma once
// A line printer with the semantics of the classic printer object: a current font (size, bold,
// underline), print statements that place items at character columns whose width is the
// current font's average character width, a current print position, the tab rule (an item
// whose column lies left of the position goes to that column on the next line), automatic page
// break, new page, end of document and abort. It writes on a PrintSurface: QPainter on a
// QPrinter in the program, a recording surface in tests.
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "common/error_texts.h"

// Error numbers of printing: the printer failed; no printer information (no default printer).
namespace PrintErrorNumber {
constexpr int PrinterError = ErrorNumber::PrinterError;
constexpr int NoPrinter = ErrorNumber::NoPrinter;
}

struct PrintFont {
    double size = 8;
    bool bold = false;
    bool underline = false;
    bool operator==(const PrintFont&) const = default;
};

// The page the printer writes on, in the surface's own units. Every call but abortDocument may
// throw AppError (a printer that cannot start, a page that cannot be added).
class PrintSurface {
public:
    virtual ~PrintSurface() = default;
    virtual void beginDocument() = 0;
    virtual double averageCharWidth(const PrintFont& font) = 0;
    virtual double lineHeight(const PrintFont& font) = 0;
    virtual double textWidth(const QString& text, const PrintFont& font) = 0;
    // Height of the printable area of a page.
    virtual double pageHeight() = 0;
    // Text whose line box has its top left corner at (x, y) of the printable area.
    virtual void drawText(double x, double y, const QString& text, const PrintFont& font) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // Discards the document begun; never throws.
    virtual void abortDocument() = 0;
};

struct PrintItem {
    int column = 1;   // 1: the left edge of the printable area
    QString text;
};

class LinePrinter {
public:
    explicit LinePrinter(PrintSurface& surface) : surface_(surface) {}

    void setFontSize(double size) { font_.size = size; }
    void setBold(bool on) { font_.bold = on; }
    void setUnderline(bool on) { font_.underline = on; }
    const PrintFont& font() const { return font_; }

    // One print statement. No items: ends the current line, which is a blank line unless the
    // statement before was printed without line end. The first statement (or new page) of a
    // document begins it.
    void print(const std::vector<PrintItem>& items, bool lineEnd = true);
    void print(std::initializer_list<PrintItem> items = {}, bool lineEnd = true)
    {
        print(std::vector<PrintItem>(items), lineEnd);
    }
    void newPage();
    // Ends the document (sends it); nothing when none was begun.
    void endDoc();
    // Discards the document begun, if any.
    void abort();

    bool documentOpen() const { return open_; }
    int page() const { return page_; }
    // The print position in surface units.
    double currentX() const { return x_; }
    double currentY() const { return y_; }

private:
    void begin();
    void lineFeed();

    PrintSurface& surface_;
    PrintFont font_;
    bool open_ = false;
    int page_ = 0;
    double x_ = 0;
    double y_ = 0;
};

// Where finished documents go: the default print queue. CUPS in the program.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    // The queue print jobs go to now ("" when there is none).
    virtual QString defaultDestination() = 0;
    // Hands a finished PDF document to `destination` under `title`; throws AppError when the
    // queue does not take it.
    virtual void submit(const QString& destination, const QString& pdfPath, const QString& title) = 0;
};

// Opens one print job on the default printer: a surface whose endDocument sends the document
// and whose abortDocument discards it. Throws AppError when there is no printer to print on.
class PrintJobs {
public:
    virtual ~PrintJobs() = default;
    virtual std::unique_ptr<PrintSurface> open(const QString& title) = 0;
};
