// The event-log print: the print copy on the printer the dialog returns (a PDF file here),
// read back as text; the dialog's options; Cancel; a printer that fails.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "event_record_builder.h"
#include "eventlog_print/event_log_decoder.h"
#include "eventlog_print/event_log_file_commands.h"
#include "eventlog_print/ui/event_log_print.h"
#include "support/fake_dialogs.h"
#include "support/link_fakes.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

namespace {

// The PDF's text as poppler reads it, in its layout, each run of blanks as one (the reader
// guesses blanks from the gaps between the glyphs).
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // On a timeout or a non-zero exit, a marker text carrying pdftotext's error output is
    // returned. A failing comparison then shows why.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Collapsing runs of blanks lets the expected lines ignore the column padding.
    text.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    return text;
}

// The lines of the text without their leading blanks, empty ones dropped.
QStringList pdfLines(const QString& text)
{
    QStringList lines;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        // trimmed() also strips trailing blanks and the form feed pdftotext puts between pages, so
        // a page break leaves no line of its own.
        const QString t = l.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    return lines;
}

// The page count comes from pdfinfo's "Pages:" line. A timeout or a missing line gives -1, which
// fails any check for pages.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(20000))
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

struct EventLogPrinting : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    EventLogModel log;
    RecordingLinkTimers timers;
    FakeDialogs dialogs;
    EventLogClients clients;
    // The decoder fills the same log model that the print command reads, with "04711234" as the
    // serial.
    EventLogDecoder decoder{ctx, log, timers, [] { return QStringLiteral("04711234"); }};
    EventLogPrintCommand printing{ctx, clients, log, timers};
    QTemporaryDir dir;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The C locale makes decimals use a point in the expected lines.
        QLocale::setDefault(QLocale::c());
        ctx.clock.setManual(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        // With this firmware version the records take the trip-data layout, which the expected
        // lines follow.
        ctx.state.link.VersionText1 = QStringLiteral("V  4.05.193    ");
        timers.enabled[int(LinkTimer::Timer_Watchdog)] = true;
        dialogs.timers = &timers;
        clients.fileDialogs = &dialogs;
        // The file and printer dialog clients share one fake, so every dialog shown is recorded in
        // one place.
        clients.printerDialogs = &dialogs;
    }
    // Each decoded record carries code 14 ("Überstrom extern"), phase 2F, set and actual speeds of
    // 1000 and 990 mm/s, and signal bits 1 | 128, shown as "BK ZP". The reply goes through the
    // decoder, which writes the print copy.
    void decode(int records)
    {
        EventRecordBuilder b;
        b.code = 14;
        b.tripData(0x2F, 1000, 990);
        b.signalBits = 1 | 128;
        const QByteArray reply = eventReply(records, b);
        decoder.eventLogReceived(reply, int(reply.size()));
    }
    QString pdf() const { return dir.filePath(QStringLiteral("log.pdf")); }
};

TEST_F(EventLogPrinting, PrintsHeaderAndRecordsOfTheCopy)
{
    decode(2);
    // A set path makes the fake's printer write the job to that PDF.
    dialogs.pdf = pdf();
    printing.print();
    ASSERT_TRUE(QFile::exists(pdf()));
    const QStringList lines = pdfLines(pdfText(pdf()));
    const QStringList want = {
        "Ereignislog",
        "SN: 04711234 2024/01/02 - 03:04:05",
        "01/02 2004/03/09 14:05:07 Überstrom extern",
        "RESETs: 00100 int. Phase: 2F v-Soll: 1.00 m/s v-Ist: 0.99 m/s",
        "Signale: BK ZP",
        "Fahrzeit: 0.00 s Strecke: 0.000 m",
        "02/02 2004/03/09 14:05:07 Überstrom extern",
        "RESETs: 00101 int. Phase: 2F v-Soll: 1.00 m/s v-Ist: 0.99 m/s",
        "Signale: BK ZP",
        "Fahrzeit: 0.00 s Strecke: 0.000 m",
    };
    EXPECT_EQ(lines, want);   // nothing else on the page: no page number
    EXPECT_EQ(dialogs.lastId, DialogId::CommonDialog2);
    // PrintSelection is offered here because a log was decoded; the next tests compare against
    // this.
    EXPECT_EQ(dialogs.dialogs[DialogId::CommonDialog2].flags,
              DialogFlags::ReturnDc | DialogFlags::NoPageNumbers | DialogFlags::PrintSelection);
    EXPECT_FALSE(dialogs.watchdogWhileShown);
    EXPECT_TRUE(timers.on(LinkTimer::Timer_Watchdog));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(EventLogPrinting, ALongLogRunsOverSeveralPages)
{
    decode(255);
    dialogs.pdf = pdf();
    printing.print();
    // Under ten pages would mean the long log was squeezed or cut.
    EXPECT_GT(pdfPages(pdf()), 10);
    const QStringList lines = pdfLines(pdfText(pdf()));
    // Every line of every record arrives, in order, none split over a page break.
    ASSERT_EQ(lines.size(), 2 + 255 * 4) << lines.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < 255; ++i) {
        // The index is padded to two digits, and the count follows the slash.
        const QString head = QStringLiteral("%1/255 2004/03/09 14:05:07 Überstrom extern")
                                 .arg(i + 1, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(lines[2 + 4 * i], head) << i;
    }
}

TEST_F(EventLogPrinting, NothingDecodedOffersNoSelection)
{
    // With nothing decoded, the dialog is offered without PrintSelection; the reset answer makes
    // it a cancel.
    dialogs.pdf.reset();
    printing.print();
    EXPECT_EQ(dialogs.dialogs[DialogId::CommonDialog2].flags,
              DialogFlags::ReturnDc | DialogFlags::NoPageNumbers);
}

TEST_F(EventLogPrinting, CancelPrintsAndSaysNothing)
{
    decode(1);
    dialogs.pdf.reset();
    printing.print();
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(timers.on(LinkTimer::Timer_Watchdog));
}

TEST_F(EventLogPrinting, APrinterThatCannotTakeTheJobIsReported)
{
    decode(1);
    // The PDF's folder does not exist, so the printer cannot take the job.
    dialogs.pdf = dir.filePath(QStringLiteral("missing/log.pdf"));
    printing.print();
    ASSERT_EQ(reporter.boxes.size(), 1);
    // Only the action and its CR LF are checked; the rest of the text is left open.
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Ereignislog drucken\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Ereignislog"));
    EXPECT_TRUE(timers.on(LinkTimer::Timer_Watchdog));
}

TEST_F(EventLogPrinting, AnOpenedFileIsShownButTheDecodedLogIsPrinted)
{
    decode(1);
    const QString file = dir.filePath(QStringLiteral("other.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Datei aus dem Archiv\r\n");
    f.close();
    ReceptionViews receptions;
    // A second command object with its own reception views opens the file into the same model the
    // printer reads.
    EventLogFileCommands files{ctx, clients, log, timers, receptions, [] { return QString(); }};
    dialogs.answer = file;
    files.open();
    ASSERT_EQ(log.richText, QStringLiteral("Datei aus dem Archiv\r\n"));

    dialogs.pdf = pdf();
    // Printing uses the print copy, which open leaves alone, so the PDF shows the decoded record
    // and none of the file's text.
    printing.print();
    const QString text = pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("01/01 2004/03/09 14:05:07 Überstrom extern"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Archiv")));
}

}  // namespace
