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
        if (state != QStringLiteral("ready"))
            GTEST_SKIP() << "CUPS print tests skipped: " << state.toStdString();
        // Everything libcups reads and writes lives with the test server.
        qputenv("CUPS_SERVER", (ServerDir + QStringLiteral("/run/cups.sock")).toLocal8Bit());
        qputenv("CUPS_SERVERROOT", (ServerDir + QStringLiteral("/etc")).toLocal8Bit());
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        QFile::remove(ServerDir + QStringLiteral("/etc/lpoptions"));
        QLocale::setDefault(QLocale::c());
        fillPrintoutModel(model);
    }

    QString lpstat(const QStringList& args) { return pdf::run(QStringLiteral("lpstat"), args); }

    // Prints the parameter set and waits for the PDF that cups-pdf writes; returns its path.
    QString printAndWaitForPdf()
    {
        const QString folder = pdfFolder();
        const QSet<QString> before = pdfsIn(folder);
        printout.print();
        if (!reporter.boxes.isEmpty()) {
            ADD_FAILURE() << reporter.boxes.first().text.toStdString();
            return {};
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000) {
            for (const QString& name : pdfsIn(folder) - before) {
                const QString path = folder + QLatin1Char('/') + name;
                // Complete once the queue has no job left.
                if (lpstat({QStringLiteral("-o")}).trimmed().isEmpty() && pdf::pages(path) > 0)
                    return path;
            }
            QThread::msleep(100);
        }
        ADD_FAILURE() << "no PDF arrived in " << folder.toStdString() << "\n"
                      << tail(ServerDir + QStringLiteral("/log/error_log")).toStdString();
        return {};
    }
};

TEST_F(CupsPrinting, ThePrintOutArrivesOnTheDefaultQueueAsTwoPortraitPages)
{
    EXPECT_EQ(cups.printers(), (QStringList{QStringLiteral("Lorvex_PDF_A"), QStringLiteral("Lorvex_PDF_B")}));
    EXPECT_EQ(cups.defaultDestination(), QStringLiteral("Lorvex_PDF_A"));

    const QString file = printAndWaitForPdf();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(pdf::pages(file), 2);
    for (const QSizeF& size : pdf::pageSizes(file))
        EXPECT_LT(size.width(), size.height());
    const QString page1 = pdf::pageText(file, 1);
    const QString page2 = pdf::pageText(file, 2);
    for (const char* t : {"Anlagenparameter", "Drehzahlgeber 0060 [Inkremente]", "Motorparameter", "Seite 1"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(t))) << t << "\n" << page1.toStdString();
    for (const char* t : {"Drehzahlregler", "Anfahr_Ki 200 [ms]", "Modemwahl", "Seite 2"})
        EXPECT_TRUE(page2.contains(QString::fromUtf8(t))) << t << "\n" << page2.toStdString();
    EXPECT_TRUE(lpstat({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"),
                        QStringLiteral("Lorvex_PDF_A")})
                    .contains(QStringLiteral("Lorvex_PDF_A-")));
    QFile::remove(file);
}

TEST_F(CupsPrinting, ChoosingTheSecondQueueMakesItTheDefaultForLpstatAndTheNextPrint)
{
    PrinterChoice choice(cups, reporter);
    const QStringList names = choice.names();
    const qsizetype second = names.indexOf(QStringLiteral("Lorvex_PDF_B"));
    ASSERT_GE(second, 0) << names.join(QLatin1Char(',')).toStdString();
    choice.choose(int(second));
    ASSERT_TRUE(reporter.boxes.isEmpty()) << reporter.boxes.first().text.toStdString();

    EXPECT_TRUE(lpstat({QStringLiteral("-d")}).contains(QStringLiteral("Lorvex_PDF_B")))
        << lpstat({QStringLiteral("-d")}).toStdString();
    EXPECT_EQ(cups.defaultDestination(), QStringLiteral("Lorvex_PDF_B"));

    const QString before = lpstat({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"),
                                   QStringLiteral("Lorvex_PDF_B")});
    const QString file = printAndWaitForPdf();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(pdf::pages(file), 2);
    const QString after = lpstat({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"),
                                  QStringLiteral("Lorvex_PDF_B")});
    EXPECT_EQ(after.count(QStringLiteral("Lorvex_PDF_B-")), before.count(QStringLiteral("Lorvex_PDF_B-")) + 1)
        << after.toStdString();
    QFile::remove(file);
}

TEST_F(CupsPrinting, AnLpdestNamingAnotherQueueIsReported)
{
    qputenv("LPDEST", "Lorvex_PDF_A");
    PrinterChoice choice(cups, reporter);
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
