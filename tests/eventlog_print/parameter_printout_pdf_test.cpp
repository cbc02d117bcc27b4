// The parameter print-out through the real path: painted with QPainter on a QPrinter into a
// PDF that is handed to the print queue, read back with poppler: two portrait pages with the
// expected texts in the print font; a job that fails never reaches the queue. The sheets are
// kept under the build folder's "printouts" for looking at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "eventlog_print/ui/line_printer_qt.h"
#include "pdf_reader.h"
#include "printout_fixture.h"
#include "support/qt_print.h"

namespace {

// A queue that keeps a copy of every document it is handed.
struct KeepingQueue : PrintQueue {
    // Holds the kept copies. QTemporaryDir removes the directory with the queue when the fixture
    // is destroyed.
    QTemporaryDir dir;
    // Returned as the default printer. Clearing it makes the print-out report that no default
    // printer is set up.
    QString destination = QStringLiteral("PDF-Test");
    QStringList files;
    QStringList handedPaths;
    QStringList titles;
    // When set, submit throws AppError 1280 after recording the path, as a refused job would.
    bool refuse = false;
    QString defaultDestination() override { return destination; }
    void submit(const QString& dest, const QString& pdfPath, const QString& title) override
    {
        EXPECT_EQ(dest, destination);
        // The path is recorded before any refusal, so a test can check afterwards that the
        // document was removed.
        handedPaths << pdfPath;
        if (refuse)
            throw AppError(1280, QStringLiteral("Der Druckauftrag wurde nicht angenommen"));
        // Copies are numbered by how many are already kept: job1.pdf, job2.pdf and so on. This
        // lets a test read each document after its job is over.
        const QString copy = dir.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        EXPECT_TRUE(QFile::copy(pdfPath, copy));
        files << copy;
        titles << title;
    }
};

// Members are built in declaration order. Each one (reporter, ctx, model, watchdog, queue, jobs)
// is declared before the member that takes it, ending with printout.
struct PdfPrintout : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ParameterModel model;
    RecordingWatchdog watchdog;
    KeepingQueue queue;
    PdfPrintJobs jobs{queue};
    ParameterPrintout printout{ctx, model, watchdog, jobs};

    void SetUp() override
    {
        // The C locale gives decimal points, as the expected texts such as "123.40" use.
        QLocale::setDefault(QLocale::c());
        fillPrintoutModel(model);
        // A fixed clock makes the header date read 07.03.2026.
        ctx.clock.setManual(QDateTime(QDate(2026, 3, 7), QTime(9, 30)));
    }
};

TEST_F(PdfPrintout, TwoPortraitPagesWithTheirTextsInEachLanguageAndMode)
{
    struct Case {
        std::uint8_t language;
        std::uint8_t service;
        QStringList page1;
        QStringList page2;
        QStringList notOnPage2;
    };
    const Case cases[] = {
        {0, 0,
         {"Parameter", "SN : 12345678", "Datum : 07.03.2026", "Anlage-Text: Aufzug Haus 3",
          "Anlagenparameter", "Drehzahlgeber 0060 [Inkremente]", "Halteweg v0 123.40 [cm]",
          "Streckeneichung", "Impulse 123456789 [Imp]", "Motorparameter", "Schlupf 4.00 [%]",
          "Geräteparameter", "Bremse lösen -500 [ms]", "Fahrparameter", "Seite 1"},
         {"Parameter", "Drehzahlregler", "Anfahr_Ki 200 [ms]", "Startmoment Auf -30 [%]",
          "Störstop", "Modemwahl", "Modeminitialisierung AT&F&D0S0=1", "Telefonnummer 0049301234567",
          "Seite 2"},
         {"Stromregler", "Sonstige Parameter", "Seite 1"}},
        {0, 1, {"Anlagenparameter", "Seite 1"},
         {"Drehzahlregler", "Stromregler", "Id-Ki 1000 [ms]", "Sonstige Parameter", "SF6 32767 [digit]",
          "Seite 2"},
         {"Seite 1"}},
        {1, 0,
         {"General Settings", "Date : 07.03.2026", "Inc. Sensor 0060", "Calibration",
          "motor parameter", "slip 4.00 [%]", "device parameter", "speed settings",
          "deceleration v0 33.3 [cm/s²]", "page 1"},
         {"revolution controller", "operation with incremental sensor:", "start speed - Ki 200 [ms]",
          "system malfunction", "modem: data-link", "page 2"},
         {"current controller", "miscellaneous"}},
        {1, 1, {"General Settings", "page 1"},
         {"revolution controller", "current controller", "miscellaneous", "dead-time comp. 40 [%]", "page 2"},
         {"page 1"}},
    };
    for (const Case& c : cases) {
        // The trace number is language × 10 + service; for example, 11 is English in service mode.
        SCOPED_TRACE(int(c.language) * 10 + c.service);
        ctx.state.sw.LanguageCode = c.language;
        ctx.state.sw.ServiceMode = c.service;
        reporter.boxes.clear();
        printout.print();
        // Any message box means the job failed. The first box's text is shown as the reason.
        ASSERT_TRUE(reporter.boxes.isEmpty()) << reporter.boxes.first().text.toStdString();
        ASSERT_FALSE(queue.files.isEmpty());
        const QString file = queue.files.last();
        EXPECT_EQ(queue.titles.last(), QStringLiteral("Lorvex4 - Parameter"));

        // On a wrong page count, pdfinfo's output for the file is printed to help diagnose it.
        ASSERT_EQ(pdf::pages(file), 2) << pdf::run(QStringLiteral("pdfinfo"), {file}).toStdString();
        for (const QSizeF& size : pdf::pageSizes(file)) {
            // 595.3 by 841.9 points is A4 in portrait.
            EXPECT_NEAR(size.width(), 595.3, 0.5);    // A4 portrait
            EXPECT_NEAR(size.height(), 841.9, 0.5);
        }
        const QString page1 = pdf::pageText(file, 1);
        const QString page2 = pdf::pageText(file, 2);
        for (const QString& t : c.page1)
            EXPECT_TRUE(page1.contains(t)) << t.toStdString() << "\n" << page1.toStdString();
        for (const QString& t : c.page2)
            EXPECT_TRUE(page2.contains(t)) << t.toStdString() << "\n" << page2.toStdString();
        // In normal mode the service sections are not printed, and page 2 carries only its own
        // page number.
        for (const QString& t : c.notOnPage2)
            EXPECT_FALSE(page2.contains(t)) << t.toStdString();
        EXPECT_FALSE(page1.contains(QStringLiteral("Seite 2")) || page1.contains(QStringLiteral("page 2")));
        // The kept sheet is named by language and mode, for example parameter_english_service.pdf.
        const QString shown = QStringLiteral(LORVEX_BINARY_DIR "/printouts/parameter_%1_%2.pdf")
                                  .arg(c.language ? "english" : "german", c.service ? "service" : "normal");
        QDir().mkpath(QFileInfo(shown).path());
        // QFile::copy does not overwrite an existing file, so the old sheet is removed first.
        QFile::remove(shown);
        QFile::copy(file, shown);
    }
}

TEST_F(PdfPrintout, PrintedInTheFixedFontRegularAndBold)
{
    printout.print();
    ASSERT_EQ(queue.files.size(), 1);
    const QString fonts = pdf::fonts(queue.files.first());
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
    // The negative lookahead matches a LiberationSans entry not followed by "-Bold", which is the
    // regular face.
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("LiberationSans(?!-Bold)")))) << fonts.toStdString();
}

TEST_F(PdfPrintout, ColumnsAreTheWeightedAverageLetterWidthAsForArial)
{
    // Arial's average width by the lowercase-and-blank weighting: 904.463 of 2048 units per em;
    // the print font has the same advances. Bold and larger sizes scale with their own glyphs.
    auto surface = jobs.open(QStringLiteral("Spalten"));
    // The cast is null unless the opened surface is the QPainter/QPrinter one, whose printer and
    // metrics the checks need.
    auto* qt = dynamic_cast<QtPrintSurface*>(surface.get());
    ASSERT_NE(qt, nullptr);
    // The printer's dots per inch divided by 72 points per inch gives device pixels per point.
    const double pxPerPoint = qt->printer().resolution() / 72.0;
    // Dividing the width by the em size in pixels gives about 0.4416, within 0.002.
    EXPECT_NEAR(qt->averageCharWidth({8, false, false}) / (8 * pxPerPoint), 904.463 / 2048, 0.002);
    // Twice the point size should give twice the width, within 1 %.
    EXPECT_NEAR(qt->averageCharWidth({16, false, false}) / qt->averageCharWidth({8, false, false}), 2, 0.02);
    EXPECT_GT(qt->averageCharWidth({16, true, false}), qt->averageCharWidth({16, false, false}));
    // Column 120 plus the widest unit stays on the narrowest paper (Letter, 8.5 in, minus margins).
    const double unitEnd = 119 * qt->averageCharWidth({8, false, false})
                           + qt->textWidth(QStringLiteral("[1/min.]"), {8, false, false});
    // Converted to inches, the end must stay under 8.0.
    EXPECT_LT(unitEnd / qt->printer().resolution(), 8.5 - 0.5);
}

TEST_F(PdfPrintout, AJobTheQueueRefusesIsReportedAndItsDocumentRemoved)
{
    queue.refuse = true;
    // print is called directly, without the command, so the watchdog sees only the reset and no
    // "off".
    printout.print();
    ASSERT_EQ(queue.handedPaths.size(), 1);
    EXPECT_FALSE(QFile::exists(queue.handedPaths.first()));
    EXPECT_EQ(watchdog.calls, QStringList{QStringLiteral("reset")});
    ASSERT_EQ(reporter.boxes.size(), 1);
    // The box joins the heading, the error code and the reason with CRLF.
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Parameter drucken\r\n1280\r\nDer Druckauftrag wurde nicht angenommen"));
}

TEST_F(PdfPrintout, WithoutADefaultPrinterNothingIsPrintedAndTheBoxSaysWhy)
{
    queue.destination.clear();
    printout.print();
    // Without a destination nothing is handed to the queue, so no document reaches it.
    EXPECT_TRUE(queue.handedPaths.isEmpty());
    EXPECT_EQ(watchdog.calls, QStringList{QStringLiteral("reset")});
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Parameter drucken\r\n484\r\nEs ist kein Standard-Drucker eingerichtet"));
    // In English the reason is English.
    ctx.state.sw.LanguageCode = 1;
    reporter.boxes.clear();
    printout.print();
    ASSERT_EQ(reporter.boxes.size(), 1);
    // Only the reason changes language; the heading stays "Parameter drucken".
    EXPECT_EQ(reporter.boxes[0].text, QStringLiteral("Parameter drucken\r\n484\r\nNo default printer is set up"));
}

}  // namespace
