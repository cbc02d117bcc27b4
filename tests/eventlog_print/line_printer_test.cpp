// The line printer's semantics on a recording page: columns from the current font's average
// width, the tab rule, statements without line end, blank lines, automatic page break, new
// page, end and abort.
#include <gtest/gtest.h>

#include "eventlog_print/line_printer.h"
#include "recording_print_surface.h"
#include "support/qt_print.h"

namespace {

TEST(LinePrinter, ItemsStandAtTheColumnsOfTheCurrentFontAndLinesFollowItsHeight)
{
    RecordingPrintSurface page;
    LinePrinter p(page);
    p.setFontSize(16);
    p.print();
    p.print({{7, QStringLiteral("Titel")}});
    p.setFontSize(8);
    p.print({{10, QStringLiteral("a")}, {45, QStringLiteral("b")}});

    ASSERT_EQ(page.texts.size(), 3u);
    // Column 7 at 16 points: six columns of width 2.
    EXPECT_EQ(page.texts[0].x, 12);
    EXPECT_EQ(page.texts[0].y, 2);
    EXPECT_EQ(page.texts[0].font.size, 16);
    // Two 16-point lines above, then 8-point columns.
    EXPECT_EQ(page.texts[1].y, 4);
    EXPECT_EQ(page.texts[1].x, 9);
    EXPECT_EQ(page.texts[2].x, 44);
    // The 8-point line at y 4 is one unit high, so the print position ends at 5.
    EXPECT_EQ(p.currentY(), 5);
}

TEST(LinePrinter, AnItemLeftOfThePrintPositionGoesToItsColumnOnTheNextLine)
{
    struct Case {
        const char* name;
        QString label;
        double secondX;
        double secondY;
    };
    // The second item stands at column 20 (x 19); a label from column 10 ends at 10 + length.
    const Case cases[] = {
        {"short label", QStringLiteral("123456789"), 19, 0},
        {"label ends exactly at the column", QStringLiteral("1234567890"), 19, 0},
        {"label runs past the column", QStringLiteral("12345678901"), 19, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrintSurface page;
        LinePrinter p(page);
        // "a" at column 10 starts at x 9, so a label of length L ends at 9 + L. Only an end past
        // 19 sends "x" down: 11 characters end at 20, while 10 end exactly at 19 and stay on the
        // line.
        p.print({{10, c.label}, {20, QStringLiteral("x")}});
        ASSERT_EQ(page.texts.size(), 2u);
        EXPECT_EQ(page.texts[1].x, c.secondX);
        EXPECT_EQ(page.texts[1].y, c.secondY);
        // The position always ends one line below the line of the last item.
        EXPECT_EQ(p.currentY(), c.secondY + 1);
    }
}

TEST(LinePrinter, ABlankStatementAfterOneWithoutLineEndOnlyEndsThatLine)
{
    RecordingPrintSurface page;
    LinePrinter p(page);
    // Without a line end the position stays after "1", near x 45. The next statement's column-10
    // label therefore lies to its left and wraps, while "2" at column 45 follows it on that new
    // line.
    p.print({{10, QStringLiteral("eins")}, {45, QStringLiteral("1")}}, false);
    p.print({{10, QStringLiteral("zwei")}, {45, QStringLiteral("2")}}, false);
    p.print();
    p.print();
    p.print({{10, QStringLiteral("danach")}});

    ASSERT_EQ(page.texts.size(), 5u);
    EXPECT_EQ(page.texts[0].y, 0);
    EXPECT_EQ(page.texts[2].y, 1);   // the label at column 10 lies left of the position
    EXPECT_EQ(page.texts[3].y, 1);
    // The first blank ends line 1, the second is one blank line: "danach" on line 3.
    EXPECT_EQ(page.texts[4].y, 3);
}

TEST(LinePrinter, TextsArePrintedUnchangedAndTrailingBlanksMoveThePosition)
{
    RecordingPrintSurface page;
    LinePrinter p(page);
    // The nine-character text includes six trailing blanks. It ends at x 9, past column 5's x 4,
    // so "x" wraps to the next line.
    p.print({{1, QStringLiteral("ABC      ")}, {5, QStringLiteral("x")}});
    ASSERT_EQ(page.texts.size(), 2u);
    EXPECT_EQ(page.texts[0].text, QStringLiteral("ABC      "));
    EXPECT_EQ(page.texts[1].y, 1);   // the blanks run past column 5
}

TEST(LinePrinter, FontStyleGoesWithEachText)
{
    RecordingPrintSurface page;
    LinePrinter p(page);
    p.setBold(true);
    p.print({{10, QStringLiteral("fett")}});
    p.setBold(false);
    p.setUnderline(true);
    p.print({{10, QStringLiteral("unter")}, {75, QStringLiteral("strichen")}});
    p.setUnderline(false);
    p.print({{10, QStringLiteral("normal")}});
    ASSERT_EQ(page.texts.size(), 4u);
    // Each recorded text keeps the style set when it was printed. Both items of the underlined
    // statement share it, and the last text goes back to the default font.
    EXPECT_EQ(page.texts[0].font, (PrintFont{8, true, false}));
    EXPECT_EQ(page.texts[1].font, (PrintFont{8, false, true}));
    EXPECT_EQ(page.texts[2].font, (PrintFont{8, false, true}));
    EXPECT_EQ(page.texts[3].font, PrintFont{});
}

TEST(LinePrinter, ALineThatDoesNotFitStartsTheNextPage)
{
    RecordingPrintSurface page;
    page.height = 3;
    LinePrinter p(page);
    for (int i = 0; i < 5; ++i)
        p.print({{1, QString::number(i)}});
    ASSERT_EQ(page.texts.size(), 5u);
    EXPECT_EQ(page.textsOn(1), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(page.textsOn(2), (QStringList{"3", "4"}));
    EXPECT_EQ(page.texts[3].y, 0);
    EXPECT_EQ(p.page(), 2);
    // No "end" is recorded because endDoc is never called here.
    EXPECT_EQ(page.events, (QStringList{"begin", "new page"}));
}

TEST(LinePrinter, TheDocumentBeginsWithItsFirstStatementAndEndsOrAbortsOnce)
{
    RecordingPrintSurface page;
    LinePrinter p(page);
    p.setFontSize(16);
    // Setting the font does not begin the document; only the first print statement does.
    EXPECT_FALSE(p.documentOpen());
    EXPECT_TRUE(page.events.isEmpty());
    p.print();
    EXPECT_TRUE(p.documentOpen());
    p.newPage();
    p.print({{1, QStringLiteral("zwei")}});
    EXPECT_EQ(page.texts.back().page, 2);
    EXPECT_EQ(page.texts.back().y, 0);
    p.endDoc();
    // After endDoc, both abort and a second endDoc find no open document and record nothing.
    p.abort();   // nothing open any more
    p.endDoc();
    EXPECT_EQ(page.events, (QStringList{"begin", "new page", "end"}));

    RecordingPrintSurface other;
    LinePrinter q(other);
    q.print({{1, QStringLiteral("a")}});
    q.abort();
    q.endDoc();
    EXPECT_EQ(other.events, (QStringList{"begin", "abort"}));
}

TEST(LinePrinter, AFailedEndLeavesTheDocumentOpenToAbort)
{
    RecordingPrintSurface page;
    page.fail = RecordingPrintSurface::Fail::End;
    LinePrinter p(page);
    p.print({{1, QStringLiteral("a")}});
    // The surface's end throws, so no "end" is recorded. The document stays open, and abort is the
    // only thing that closes it.
    EXPECT_THROW(p.endDoc(), AppError);
    EXPECT_TRUE(p.documentOpen());
    p.abort();
    EXPECT_EQ(page.events, (QStringList{"begin", "abort"}));
}

}  // namespace
