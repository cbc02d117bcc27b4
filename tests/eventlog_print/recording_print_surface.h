#pragma once
// A page that records what the line printer puts on it, with metrics that make positions easy
// to read: at 8 points a column is 1 unit wide and a line 1 unit high; every size scales both
// (16 points: 2 units); a text is as wide as its characters. It can be told to fail a call.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/reporting.h"
#include "eventlog_print/line_printer.h"

class RecordingPrintSurface : public PrintSurface {
public:
    struct Text {
        int page;
        double x;
        double y;
        QString text;
        PrintFont font;
    };
    enum class Fail { Nothing, Begin, NewPage, End, DrawText };

    std::vector<Text> texts;
    QStringList events;   // "begin", "new page", "end", "abort"
    double height = 1000;
    Fail fail = Fail::Nothing;
    int failAtText = 0;   // DrawText: fails the n-th text (0-based)

    void beginDocument() override
    {
        check(Fail::Begin);
        events << QStringLiteral("begin");
        page_ = 1;
    }
    double averageCharWidth(const PrintFont& f) override { return f.size / 8; }
    double lineHeight(const PrintFont& f) override { return f.size / 8; }
    double textWidth(const QString& t, const PrintFont& f) override { return t.size() * f.size / 8; }
    double pageHeight() override { return height; }
    void drawText(double x, double y, const QString& t, const PrintFont& f) override
    {
        if (fail == Fail::DrawText && int(texts.size()) == failAtText)
            throw AppError(PrintErrorNumber::PrinterError, QStringLiteral("Papierstau"));
        texts.push_back({page_, x, y, t, f});
    }
    void newPage() override
    {
        check(Fail::NewPage);
        events << QStringLiteral("new page");
        ++page_;
    }
    void endDocument() override
    {
        check(Fail::End);
        events << QStringLiteral("end");
    }
    void abortDocument() override { events << QStringLiteral("abort"); }

    // The texts of one page, line by line (lines by their top, in 8-point line units), each
    // item as @column "text" with its font where it is not the plain 8-point one.
    QString render() const
    {
        QString out;
        int page = 0;
        double y = -1;
        for (const Text& t : texts) {
            if (t.page != page) {
                if (y >= 0)
                    out += QLatin1Char('\n');
                page = t.page;
                y = -1;
                out += QStringLiteral("== page %1\n").arg(page);
            }
            if (t.y != y) {
                if (y >= 0)
                    out += QLatin1Char('\n');
                y = t.y;
                out += QStringLiteral("%1 |").arg(y, 5, 'f', 1);
            }
            out += QStringLiteral(" @%1 \"%2\"").arg(t.x + 1).arg(t.text);
            QStringList flags;
            if (t.font.size != 8)
                flags << QString::number(t.font.size);
            if (t.font.bold)
                flags << QStringLiteral("bold");
            if (t.font.underline)
                flags << QStringLiteral("underline");
            if (!flags.isEmpty())
                out += QLatin1Char('{') + flags.join(QLatin1Char(' ')) + QLatin1Char('}');
        }
        if (!texts.empty())
            out += QLatin1Char('\n');
        return out + QStringLiteral("-- ") + events.join(QStringLiteral(", ")) + QLatin1Char('\n');
    }

    // The texts of one page in order.
    QStringList textsOn(int page) const
    {
        QStringList out;
        for (const Text& t : texts)
            if (t.page == page)
                out << t.text;
        return out;
    }

private:
    void check(Fail f)
    {
        if (fail == f)
            throw AppError(PrintErrorNumber::PrinterError, QStringLiteral("Drucker antwortet nicht"));
    }
    int page_ = 0;
};
