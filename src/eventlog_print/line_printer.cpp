/*
 * Keeps a print position and a page count over a PrintSurface. begin() opens the document lazily
 * on the first print or newPage. print() places items and breaks lines and pages. endDoc and abort
 * close the document.
 */
#include "eventlog_print/line_printer.h"

void LinePrinter::begin()
{
    if (open_)
        return;
    surface_.beginDocument();
    open_ = true;
    page_ = 1;
    x_ = 0;
    y_ = 0;
}

void LinePrinter::lineFeed()
{
    y_ += surface_.lineHeight(font_);
    x_ = 0;
}

void LinePrinter::print(const std::vector<PrintItem>& items, bool lineEnd)
{
    begin();
    if (items.empty()) {
        lineFeed();
        return;
    }
    const double column = surface_.averageCharWidth(font_);
    for (const PrintItem& item : items) {
        // Column 1 maps to x 0. Column 5 with an average character width of 2 maps to x 8.
        const double x = (item.column - 1) * column;
        if (x < x_)
            lineFeed();
        // A line that does not fit on the page goes to the top of the next one.
        if (y_ > 0 && y_ + surface_.lineHeight(font_) > surface_.pageHeight()) {
            surface_.newPage();
            ++page_;
            y_ = 0;
        }
        if (!item.text.isEmpty())
            surface_.drawText(x, y_, item.text, font_);
        x_ = x + surface_.textWidth(item.text, font_);
    }
    if (lineEnd)
        lineFeed();
}

void LinePrinter::newPage()
{
    begin();
    surface_.newPage();
    ++page_;
    x_ = 0;
    y_ = 0;
}

void LinePrinter::endDoc()
{
    if (!open_)
        return;
    surface_.endDocument();   // a failure leaves the document open for abort()
    open_ = false;
}

void LinePrinter::abort()
{
    if (!open_)
        return;
    // open_ is cleared before the surface call, so a second abort does nothing.
    open_ = false;
    surface_.abortDocument();
}
