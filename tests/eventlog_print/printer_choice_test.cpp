// The default-printer dialog against a fake print system: the list read once with blank names
// left out (again after a failed read), OK making the selected printer the default, ESC and an empty selection changing
// nothing, and every way the default cannot be set reported. The form itself: its controls,
// and OK / ESC hiding it through the frame.
#include <cups/ipp.h>
#include <gtest/gtest.h>

#include <cerrno>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "eventlog_print/printer_choice.h"
#include "eventlog_print/printer_choice_cups.h"
#include "eventlog_print/ui/form_drucker.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

namespace {

// Stands in for the print system. Tests set its flags to force failures, then read listReads,
// setCalls and savedDefault to see what PrinterChoice asked of it.
struct FakePrinters : PrinterDirectory {
    // The all-blank entry is the one load must drop. The comma and slash names check that a chosen
    // name reaches setUserDefault exactly as listed.
    QStringList names = {QStringLiteral("Buero"), QStringLiteral("   "), QStringLiteral("Werkstatt,Halle 2"),
                         QStringLiteral("PDF/entwurf")};
    QString savedDefault = QStringLiteral("Buero");
    QString environment;          // the variable naming another printer
    QString environmentPrinter;
    // Makes printers() throw AppError 1030, but only after listReads has counted the attempt.
    bool listFails = false;
    bool setFails = false;
    bool setIgnored = false;      // the print system takes the call but keeps its default
    int listReads = 0;
    QStringList setCalls;

    QStringList printers() override
    {
        ++listReads;
        if (listFails)
            throw AppError(1030, QStringLiteral("CUPS antwortet nicht: Verbindung abgelehnt"));
        return names;
    }
    // Records the call before it can fail or be ignored, so setCalls shows every attempt,
    // including ones that raise 1280.
    void setUserDefault(const QString& printer) override
    {
        setCalls << printer;
        if (setFails)
            throw AppError(1280, QStringLiteral("Die Druckereinstellungen können nicht gespeichert werden: Permission denied"));
        if (!setIgnored)
            savedDefault = printer;
    }
    // A non-empty environment wins and returns its printer together with the variable's name.
    // Otherwise the saved default comes back with an empty variable name, which the tests use to
    // mean no override.
    EffectiveDefault effectiveDefault() override
    {
        if (!environment.isEmpty())
            return {environmentPrinter, environment};
        return {savedDefault, {}};
    }
};

struct PrinterChoiceTest : ::testing::Test {
    RecordingReporter reporter;
    FakePrinters printers;
    // choice takes printers and reporter by reference. They are declared above it and so are
    // constructed first.
    PrinterChoice choice{printers, reporter};
};

TEST_F(PrinterChoiceTest, ListsThePrintersOnceWithoutBlankNames)
{
    const QStringList expected = {QStringLiteral("Buero"), QStringLiteral("Werkstatt,Halle 2"),
                                  QStringLiteral("PDF/entwurf")};
    // Before load, names is empty.
    EXPECT_TRUE(choice.names().isEmpty());
    EXPECT_TRUE(choice.load());
    EXPECT_EQ(choice.names(), expected);
    // "Neu" is added after the first successful load and load runs again. names staying unchanged
    // while listReads stays 1 shows the list is read only once.
    printers.names << QStringLiteral("Neu");
    EXPECT_TRUE(choice.load());
    EXPECT_EQ(choice.names(), expected);
    EXPECT_EQ(printers.listReads, 1);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(PrinterChoiceTest, OkMakesTheSelectedPrinterTheDefaultUnchanged)
{
    choice.load();
    // The indexes count within the filtered list. Index 1 is "Werkstatt,Halle 2", not the blank
    // entry that sits at raw index 1, which shows choose indexes the list without blanks.
    for (int i : {1, 2}) {
        choice.choose(i);
        EXPECT_EQ(printers.savedDefault, choice.names().at(i));
    }
    EXPECT_EQ(printers.setCalls, (QStringList{QStringLiteral("Werkstatt,Halle 2"), QStringLiteral("PDF/entwurf")}));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(PrinterChoiceTest, NothingSelectedChangesNothing)
{
    choice.load();
    // -1 is what the form reports when no row is selected. 3 is one past the three filtered names
    // and 99 is far out of range; none of them may reach setUserDefault or show a box.
    for (int index : {-1, 3, 99})
        choice.choose(index);
    EXPECT_TRUE(printers.setCalls.isEmpty());
    EXPECT_EQ(printers.savedDefault, QStringLiteral("Buero"));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(PrinterChoiceTest, EveryWayTheDefaultCannotBeSetIsReported)
{
    struct Case {
        const char* name;
        bool setFails;
        bool setIgnored;
        const char* environment;
        const char* environmentPrinter;
        const char* text;
    };
    // Each case either breaks saving or keeps it working. In the LPDEST and PRINTER cases saving
    // succeeds, but effectiveDefault then names a different printer than the one chosen.
    const Case cases[] = {
        {"the setting cannot be saved", true, false, "", "",
         "SetPrinterFailed. Error code: 1280\r\nDie Druckereinstellungen können nicht gespeichert werden: "
         "Permission denied"},
        {"LPDEST names another printer", false, false, "LPDEST", "Buero",
         "Der Drucker \"PDF/entwurf\" ist als Standard-Drucker gespeichert, aber die Umgebungsvariable LPDEST "
         "wählt \"Buero\": die Ausdrucke dieses Programms gehen weiter an \"Buero\"."},
        {"PRINTER names another printer", false, false, "PRINTER", "Werkstatt,Halle 2",
         "Der Drucker \"PDF/entwurf\" ist als Standard-Drucker gespeichert, aber die Umgebungsvariable PRINTER "
         "wählt \"Werkstatt,Halle 2\": die Ausdrucke dieses Programms gehen weiter an \"Werkstatt,Halle 2\"."},
        {"the print system keeps its default", false, true, "", "",
         "Der Drucker \"PDF/entwurf\" konnte nicht zum Standard-Drucker gemacht werden: Standard-Drucker ist "
         "\"Buero\"."},
    };
    choice.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A previous case may have saved "PDF/entwurf", so the default goes back to "Buero" before
        // each case.
        printers.savedDefault = QStringLiteral("Buero");
        printers.setFails = c.setFails;
        printers.setIgnored = c.setIgnored;
        printers.environment = QString::fromLatin1(c.environment);
        printers.environmentPrinter = QString::fromUtf8(c.environmentPrinter);
        // Cleared so that each case is checked against only its own box.
        reporter.boxes.clear();
        // Index 2 of the filtered list is "PDF/entwurf", the name every expected text refers to.
        choice.choose(2);
        // An ASSERT rather than an EXPECT, so that boxes[0] below is never read from an empty
        // list.
        ASSERT_EQ(reporter.boxes.size(), 1);
        EXPECT_EQ(reporter.boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Lorvex4"));
        EXPECT_EQ(reporter.boxes[0].buttons, MsgButtons::Ok);
    }

    // The environment naming the chosen printer itself is no conflict.
    printers.setFails = printers.setIgnored = false;
    printers.environment = QStringLiteral("LPDEST");
    printers.environmentPrinter = QStringLiteral("PDF/entwurf");
    reporter.boxes.clear();
    // The variable names the printer just chosen, so effectiveDefault agrees with the choice and
    // no box appears.
    choice.choose(2);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(PrinterChoiceTest, AListThatCannotBeReadIsReportedAndReadAgainNextTime)
{
    printers.listFails = true;
    // A failed read makes load return false, leave names empty and show one box. The box text
    // joins the action, the error code and the message with CRLF.
    EXPECT_FALSE(choice.load());
    EXPECT_TRUE(choice.names().isEmpty());
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Druckerliste lesen\r\n1030\r\nCUPS antwortet nicht: Verbindung abgelehnt"));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Drucker"));
    EXPECT_EQ(reporter.boxes[0].buttons, MsgButtons::Ok);
    // The list is empty, so choose(0) is out of range and does nothing.
    choice.choose(0);
    EXPECT_TRUE(printers.setCalls.isEmpty());

    printers.listFails = false;
    // The failure was not kept, so this load reads the list again and succeeds without showing
    // another box.
    EXPECT_TRUE(choice.load());
    EXPECT_EQ(choice.names().size(), 3);
    EXPECT_EQ(reporter.boxes.size(), 1);
}

// ---- the form ------------------------------------------------------------------------------

TEST(FormDrucker, ListsThePrintersWithOkAboveEsc)
{
    Form_Drucker form({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Drucker ändern"));
    auto* list = form.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* esc = form.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_TRUE(list && ok && esc);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("B"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(esc->text(), QStringLiteral("ESC"));
    // OK sits above ESC, and the next check places both to the right of the list.
    EXPECT_LT(ok->geometry().bottom(), esc->geometry().top());
    EXPECT_GT(ok->geometry().left(), list->geometry().right());
    // The window offers no close button, so OK and ESC are the only ways out of it.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(FormDrucker, OkReportsTheSelectedRowAndEscNothing)
{
    Form_Drucker form({QStringLiteral("A"), QStringLiteral("B")});
    QList<int> chosen;
    int escapes = 0;
    form.okClicked = [&](int row) { chosen << row; };
    form.escClicked = [&] { ++escapes; };
    auto* list = form.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* esc = form.findChild<QPushButton*>(QStringLiteral("Command2"));

    // OK with no row selected still reports, with row -1, which is why chosen starts with -1.
    ok->click();                 // nothing selected
    list->setCurrentRow(1);
    ok->click();
    esc->click();
    EXPECT_EQ(chosen, (QList<int>{-1, 1}));
    EXPECT_EQ(escapes, 1);
}

}  // namespace

// A print system that does not answer is said in the language shown, the print system's own
// words in brackets after it.
TEST(CupsPrinterList, APrintSystemThatDoesNotAnswerIsSaidInTheLanguageShown)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("CUPS_SERVER");
    // Points libcups at a socket path inside an empty temporary directory, where no daemon can
    // answer. The original value is saved above and restored at the end of the test.
    qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath(QStringLiteral("no-cupsd.sock"))));
    CupsPrinters cups;
    try {
        const QStringList names = cups.printers();
        ADD_FAILURE() << "a print system answered: " << names.join(' ').toStdString();
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description(false).startsWith(QStringLiteral("CUPS antwortet nicht")))
            << e.description(false).toStdString();
        EXPECT_TRUE(e.description(true).startsWith(QStringLiteral("CUPS does not answer")))
            << e.description(true).toStdString();
        // The German description must not contain ": ", the separator that would bring in a reason
        // after the main text.
        EXPECT_FALSE(e.description(false).contains(QStringLiteral(": "))) << e.description(false).toStdString();
    }
    if (saved.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", saved);
}

// A print server that cannot be reached: the box says that CUPS does not answer and nothing
// more. libcups's own words for a failed connection are the C library's text of an errno value
// left from its clean-up ("Bad file descriptor"), not why the connection failed, so they must not
// stand in brackets; nor may an errno value left from before the call. Title and language as the
// failure report has them.
TEST(CupsPrinterList, AnUnreachablePrintServerIsReportedWithoutAStaleReason)
{
    QTemporaryDir dir;
    // Creates an ordinary file, so one case gives CUPS_SERVER a path that exists but is no socket.
    QFile notASocket(dir.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));
    notASocket.close();
    struct Case {
        const char* name;
        QString server;
        int staleErrno;
        bool english;
        const char* description;
    };
    const Case cases[] = {
        {"no socket file", dir.filePath(QStringLiteral("no-cupsd.sock")), 0, false, "CUPS antwortet nicht"},
        {"no socket file, EACCES left over", dir.filePath(QStringLiteral("no-cupsd.sock")), EACCES, true,
         "CUPS does not answer"},
        {"a plain file for the socket, EBADF left over", notASocket.fileName(), EBADF, false,
         "CUPS antwortet nicht"},
        {"nothing listening on the port, ENOSPC left over", QStringLiteral("127.0.0.1:1"), ENOSPC, false,
         "CUPS antwortet nicht"},
    };
    const QByteArray saved = qgetenv("CUPS_SERVER");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("CUPS_SERVER", QFile::encodeName(c.server));
        RecordingReporter reporter;
        // The probe picks the language for the box, and here each case chooses it. Only the EACCES
        // case expects the English text.
        reporter.setLanguageProbe([&] { return c.english; });
        CupsPrinters cups;
        PrinterChoice choice(cups, reporter);
        // Set directly before load, so the stale value is already present when libcups runs.
        errno = c.staleErrno;
        EXPECT_FALSE(choice.load());
        ASSERT_EQ(reporter.boxes.size(), 1);
        // Expects the action, the integer value of IPP_STATUS_ERROR_SERVICE_UNAVAILABLE and the
        // description, joined by CRLF, with no further reason after them.
        EXPECT_EQ(reporter.boxes[0].text,
                  QStringLiteral("Druckerliste lesen\r\n%1\r\n%2")
                      .arg(int(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE))
                      .arg(QString::fromUtf8(c.description)));
        EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Drucker"));
    }
    // A null value means the variable was not set before, so it is removed instead of being set to
    // an empty string.
    if (saved.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", saved);
}
