// Printing through a real CUPS daemon: the private one tools/cups-test-server.sh started for
// these tests, with the PDF queues Lorvex_PDF_A (the server's default) and Lorvex_PDF_B. The
// parameter print-out sent to the default queue arrives as a PDF with its two pages; choosing
// the second queue in the printer dialog makes it the default that lpstat and the next print
// use; LPDEST overriding it is reported. Where the daemon could not be started the tests skip
// and say why.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "eventlog_print/printer_choice_cups.h"
#include "eventlog_print/ui/line_printer_qt.h"
#include "pdf_reader.h"
#include "printout_fixture.h"
#include "support/qt_print.h"

namespace {

const QString ServerDir = QStringLiteral(LORVEX_CUPS_TEST_DIR);

QString serverState()
{
    QFile f(ServerDir + QStringLiteral("/state"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("skip: the CUPS test server was not set up (run the cups_server_start test)");
    return QString::fromUtf8(f.readAll()).trimmed();
}

// cups-pdf writes a job's PDF into the folder "PDF" in the home of the user who printed it.
QString pdfFolder()
{
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + QStringLiteral("/PDF");
}

QSet<QString> pdfsIn(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

QString tail(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(2000)) : QString();
}

// The ids of the finished jobs of a queue, from lpstat ("Lorvex_PDF_A-12 root ...").
QSet<int> completedJobs(const QString& queue)
{
    const QString out = pdf::run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                           QStringLiteral("-o"), queue});
    QSet<int> ids;
    const QRegularExpression re(QStringLiteral("^%1-(\\d+)\\s").arg(queue), QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(out); it.hasNext();)
        ids.insert(it.next().captured(1).toInt());
    return ids;
}

struct CupsPrinting : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ParameterModel model;
    RecordingWatchdog watchdog;
    CupsPrinters cups;
    PdfPrintJobs jobs{cups};
    ParameterPrintout printout{ctx, model, watchdog, jobs};
    QTemporaryDir home;

    void SetUp() override
    {
        const QString state = serverState();
        if (state != QStringLiteral("ready")) {
            const QString why = state.mid(state.indexOf(QLatin1Char(':')) + 1).trimmed();
            GTEST_SKIP() << "CUPS print tests skipped: " << why.toStdString();
        }
        // Everything libcups reads and writes lives with the test server.
        QFile socket(ServerDir + QStringLiteral("/socket"));
        ASSERT_TRUE(socket.open(QIODevice::ReadOnly));
        qputenv("CUPS_SERVER", socket.readAll().trimmed());
        qputenv("CUPS_SERVERROOT", (ServerDir + QStringLiteral("/etc")).toLocal8Bit());
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        QFile::remove(ServerDir + QStringLiteral("/etc/lpoptions"));
        QLocale::setDefault(QLocale::c());
        fillPrintoutModel(model);
    }

    struct Printed {
        QString document;   // the document the queue took (kept in the spool)
        QString output;     // the PDF cups-pdf made of it
    };

    // Prints the parameter set and waits until `queue` has finished the job and cups-pdf has
    // written its PDF.
    Printed printOn(const QString& queue)
    {
        const QString folder = pdfFolder();
        const QSet<QString> pdfsBefore = pdfsIn(folder);
        const QSet<int> jobsBefore = completedJobs(queue);
        printout.print();
        if (!reporter.boxes.isEmpty()) {
            ADD_FAILURE() << reporter.boxes.first().text.toStdString();
            return {};
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            const QSet<int> done = completedJobs(queue) - jobsBefore;
            const QSet<QString> made = pdfsIn(folder) - pdfsBefore;
            // cups-pdf may still be writing the PDF when the job counts as done: wait until it
            // reads as a whole document.
            if (!done.isEmpty() && !made.isEmpty()
                && pdf::pages(folder + QLatin1Char('/') + *made.begin()) > 0) {
                EXPECT_EQ(done.size(), 1);
                EXPECT_EQ(made.size(), 1);
                return {ServerDir + QStringLiteral("/spool/d%1-001").arg(*done.begin(), 5, 10, QLatin1Char('0')),
                        folder + QLatin1Char('/') + *made.begin()};
            }
            QThread::msleep(100);
        }
        ADD_FAILURE() << "no finished job on " << queue.toStdString() << " with its PDF in " << folder.toStdString()
                      << "\n" << tail(ServerDir + QStringLiteral("/log/error_log")).toStdString();
        return {};
    }
};

TEST_F(CupsPrinting, ThePrintOutArrivesOnTheDefaultQueueAsTwoPortraitPages)
{
    EXPECT_EQ(cups.printers(), (QStringList{QStringLiteral("Lorvex_PDF_A"), QStringLiteral("Lorvex_PDF_B")}));
    EXPECT_EQ(cups.defaultDestination(), QStringLiteral("Lorvex_PDF_A"));

    const Printed printed = printOn(QStringLiteral("Lorvex_PDF_A"));
    ASSERT_FALSE(printed.output.isEmpty());
    // The queue's PDF: two portrait pages (its text is no longer readable after the queue's
    // PostScript round trip, so the texts are read from the document the queue took).
    EXPECT_EQ(pdf::pages(printed.output), 2);
    for (const QSizeF& size : pdf::pageSizes(printed.output))
        EXPECT_LT(size.width(), size.height());
    ASSERT_EQ(pdf::pages(printed.document), 2) << printed.document.toStdString();
    const QString page1 = pdf::pageText(printed.document, 1);
    const QString page2 = pdf::pageText(printed.document, 2);
    for (const char* t : {"Anlagenparameter", "Drehzahlgeber 0060 [Inkremente]", "Motorparameter", "Seite 1"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(t))) << t << "\n" << page1.toStdString();
    for (const char* t : {"Drehzahlregler", "Anfahr_Ki 200 [ms]", "Modemwahl", "Seite 2"})
        EXPECT_TRUE(page2.contains(QString::fromUtf8(t))) << t << "\n" << page2.toStdString();
    QFile::remove(printed.output);
}

TEST_F(CupsPrinting, ChoosingTheSecondQueueMakesItTheDefaultForLpstatAndTheNextPrint)
{
    PrinterChoice choice(cups, reporter);
    ASSERT_TRUE(choice.load());
    const QStringList names = choice.names();
    const qsizetype second = names.indexOf(QStringLiteral("Lorvex_PDF_B"));
    ASSERT_GE(second, 0) << names.join(QLatin1Char(',')).toStdString();
    choice.choose(int(second));
    ASSERT_TRUE(reporter.boxes.isEmpty()) << reporter.boxes.first().text.toStdString();

    const QString lpstatDefault = pdf::run(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    EXPECT_TRUE(lpstatDefault.contains(QStringLiteral("Lorvex_PDF_B"))) << lpstatDefault.toStdString();
    EXPECT_EQ(cups.defaultDestination(), QStringLiteral("Lorvex_PDF_B"));

    const QSet<int> onA = completedJobs(QStringLiteral("Lorvex_PDF_A"));
    const Printed printed = printOn(QStringLiteral("Lorvex_PDF_B"));
    ASSERT_FALSE(printed.output.isEmpty());
    EXPECT_EQ(pdf::pages(printed.output), 2);
    EXPECT_EQ(completedJobs(QStringLiteral("Lorvex_PDF_A")), onA);
    QFile::remove(printed.output);
}

TEST_F(CupsPrinting, AnLpdestNamingAnotherQueueIsReported)
{
    qputenv("LPDEST", "Lorvex_PDF_A");
    PrinterChoice choice(cups, reporter);
    ASSERT_TRUE(choice.load());
    const qsizetype second = choice.names().indexOf(QStringLiteral("Lorvex_PDF_B"));
    ASSERT_GE(second, 0);
    choice.choose(int(second));
    qunsetenv("LPDEST");
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.contains(QStringLiteral("LPDEST"))) << reporter.boxes[0].text.toStdString();
    // Saved all the same: without the variable it is the default.
    EXPECT_EQ(cups.defaultDestination(), QStringLiteral("Lorvex_PDF_B"));
}

}  // namespace
