// The event log through the whole program against the converter simulator: opened from the
// status display it shows the converter's log, closing or RESET brings the status display back
// with the polling on, the service menu asks for the whole log, the clear command clears the
// converter's log and says so afterwards, the save writes the shown log and the print prints
// it, a reply cut short is asked for again, a trip keeps the log from being read and says so in
// the list, and a file that cannot be read is reported.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "eventlog_print/event_log_file.h"
#include "program_fixture.h"
#include "support/fake_dialogs.h"
#include "support/qt_print.h"

namespace {

// Two entries of the simulator's log and the list the program shows for them (trip-data
// layout, German).
QList<sim::EventEntry> twoEvents()
{
    // The first entry fills every field so each part of the layout shows in GoldenList. speedSet
    // 1000 reads 1.00 m/s, speedActual 985 rounds to 0.99 m/s, tripTimeMs 4200 gives 4.20 s and
    // tripDistanceMm 1500 gives 1.500 m.
    sim::EventEntry a;
    a.code = 1;
    a.resetCounter = 12;
    a.travelPhase = 0x3A;
    a.speedSet = 1000;
    a.speedActual = 985;
    a.stamp = QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7));
    // Three bits are set, and three signal names appear in the first entry's Signale line.
    a.signalBits = 1 | 8 | 64;
    a.tripTimeMs = 4200;
    a.tripDistanceMm = 1500;
    // The second entry sets only code, RESET counter and stamp, so its other lines show zeros and
    // an empty Signale line.
    sim::EventEntry b;
    b.code = 14;
    b.resetCounter = 13;
    b.stamp = QDateTime(QDate(2024, 3, 5), QTime(7, 31, 1));
    return {a, b};
}

// Each entry is numbered index/total with at least two digits, and its RESET counter is padded to
// five digits (12 becomes 00012). Every line ends in CRLF, and a blank line follows each entry.
const QString GoldenList = QStringLiteral(
    " 01/02 2004/03/09 14:05:07 zu langsam                     \r\n"
    "       RESETs: 00012   int. Phase: 3A   v-Soll: 1.00 m/s   v-Ist: 0.99 m/s \r\n"
    "       Signale: BK v0 UP \r\n"
    "       Fahrzeit: 4.20 s    Strecke: 1.500 m \r\n"
    "\r\n"
    " 02/02 2024/03/05 07:31:01 Überstrom extern               \r\n"
    "       RESETs: 00013   int. Phase: 0   v-Soll: 0.00 m/s   v-Ist: 0.00 m/s \r\n"
    "       Signale: \r\n"
    "       Fahrzeit: 0.00 s    Strecke: 0.000 m \r\n"
    "\r\n");

class ProgramEventLog : public ProgramE2E {
protected:
    void SetUp() override
    {
        // Set before the base SetUp constructs the program, so the whole run uses the C locale
        // that the dot decimals of the golden texts expect.
        QLocale::setDefault(QLocale::c());
        ProgramE2E::SetUp();
        // Every test of this fixture starts with the two entries of twoEvents() in the simulator's
        // log.
        sim.setEventLog(twoEvents());
    }
    EventLogModel& log() { return program->eventLog().model(); }
    // The list counts as shown only when the rich text is visible, the plain text box is hidden
    // and the list is not empty.
    bool listShown() { return log().richTextVisible && !log().textBoxVisible && !log().richText.isEmpty(); }
    // Online with the status display shown.
    void startHome()
    {
        ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
        ASSERT_TRUE(waitForMainWindow());
        ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    }
    void openAndWait(Ctl entry)
    {
        ASSERT_TRUE(p->commands.run(entry)) << entry;
        ASSERT_TRUE(runUntil([&] { return listShown(); }, 6000))
            << log().label1.toStdString() << " | " << sim.commands().join(' ').toStdString();
    }
    QPlainTextEdit* windowText(const char* name)
    {
        QWidget* w = p->mainWindow.registry().existing(FormName::Ereignislog);
        return w ? w->findChild<QPlainTextEdit*>(QString::fromLatin1(name)) : nullptr;
    }
    // Counts the AZ? polls sent so far, then waits until morePolls more have gone out, which shows
    // that polling runs again.
    bool polling(int morePolls, int timeoutMs = 3000)
    {
        const int before = int(sim.commands().count(QStringLiteral("AZ?")));
        return runUntil([&] { return sim.commands().count(QStringLiteral("AZ?")) >= before + morePolls; },
                        timeoutMs);
    }
};

TEST_F(ProgramEventLog, OpeningShowsTheConvertersLogAndLeavingBringsBackThePolling)
{
    useVirtualTime();
    const Ctl ways[] = {Ctl::Command13, Ctl::Command_Reset};
    for (Ctl leave : ways) {
        SCOPED_TRACE(leave);
        // Only the first pass has to start the program. A later pass starts it again only if the
        // previous way of leaving left it offline.
        if (!program->state().sw.Online)
            startHome();
        sim.clearCommands();
        openAndWait(Ctl::Command3);
        EXPECT_EQ(log().richText, GoldenList);
        EXPECT_TRUE(log().label1.isEmpty());
        // Opening from the status display asks for the log with AEB and not with AEA, the request
        // the service menu's whole-log command uses.
        EXPECT_TRUE(sim.commands().contains(QStringLiteral("AEB")));
        EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEA")));
        QPlainTextEdit* list = windowText("RichTextBox1");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->toPlainText(), QString(GoldenList).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_FALSE(p->frame.statusDisplayShown());
        // While the log is shown, the status display is gone and polling is off.
        EXPECT_FALSE(p->st.sw.PollingActive);

        ASSERT_TRUE(p->commands.run(leave));
        ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown() && p->st.sw.PollingActive; }, 6000));
        // Three further polls prove that polling really restarted, not just that the flag is set.
        EXPECT_TRUE(polling(3, 6000)) << sim.commands().join(' ').toStdString();
        // After RESET the view's close command is still run, so in both passes the event-log
        // window must end hidden.
        if (leave == Ctl::Command_Reset)
            p->commands.run(Ctl::Command13);   // the view's own close after all
        EXPECT_FALSE(p->frame.isShown(FormName::Ereignislog));
    }
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramEventLog, ServiceMenuAsksForTheWholeLogOfTheMostRecords)
{
    useVirtualTime();
    startHome();
    // 255 entries give the widest numbering: the list begins with 01/255 and ends at 255/255, with
    // one RESETs line per entry.
    sim.setEventCount(255);
    enterServiceMode();
    sim.clearCommands();
    openAndWait(Ctl::Menü_KSM_Ereignis_alle);
    EXPECT_TRUE(sim.commands().contains(QStringLiteral("AEA")));
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEB")));
    EXPECT_TRUE(log().richText.startsWith(QStringLiteral(" 01/255 ")));
    EXPECT_TRUE(log().richText.contains(QStringLiteral(" 255/255 ")));
    EXPECT_EQ(log().richText.count(QStringLiteral("RESETs: ")), 255);
    // The whole-log view offers re-requesting everything but no clear button.
    EXPECT_FALSE(p->frame.control(Ctl::Command_Löschen).visible);
    EXPECT_TRUE(p->frame.control(Ctl::Command_NeuanfordernAlle).visible);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramEventLog, ClearSendsTheCommandAndThenSaysSo)
{
    useVirtualTime();
    startHome();
    openAndWait(Ctl::Command3);
    sim.clearCommands();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Löschen));
    // The list switches to the cleared message, AEC must reach the simulator, and the simulator
    // then holds no entries.
    ASSERT_TRUE(runUntil([&] { return log().richText == QStringLiteral("Ereignislog gelöscht !"); }, 4000));
    ASSERT_TRUE(sim.waitForCommandCount(1, 2000));
    EXPECT_TRUE(sim.commands().contains(QStringLiteral("AEC")));
    EXPECT_TRUE(sim.eventLog().isEmpty());
    // The print copy still ends with the list as it was before the clear.
    EXPECT_EQ(log().printCopy.right(GoldenList.size()), GoldenList);   // the print copy stays

    // Asked again, the converter's log is empty.
    ASSERT_TRUE(p->commands.run(Ctl::Command_NeuanfordernRest));
    ASSERT_TRUE(runUntil([&] { return log().label1 == QStringLiteral("Das Ereignislog ist leer !"); }, 4000))
        << log().label1.toStdString();
    EXPECT_EQ(log().richText, QStringLiteral("Das Ereignislog ist leer !"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramEventLog, SaveWritesTheShownLogWithItsHeader)
{
    useVirtualTime();
    startHome();
    // One second of margin on each side, since the header's stamp has only whole seconds.
    const QDateTime before = p->ctx.clock.now().addSecs(-1);
    openAndWait(Ctl::Command3);
    const QDateTime after = p->ctx.clock.now().addSecs(1);
    FakeDialogs dialogs;
    // The fake dialogs take the place of the event log's file and printer dialogs, and the save
    // writes to the path in answer.
    program->eventLog().clients().fileDialogs = &dialogs;
    program->eventLog().clients().printerDialogs = &dialogs;
    dialogs.answer = dir.filePath(QStringLiteral("saved-log"));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Speichern));

    QFile f(*dialogs.answer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The header's stamp is the moment of the decoding.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("SN: 04711234     (\\d{4}/\\d\\d/\\d\\d - \\d\\d:\\d\\d:\\d\\d)\r\n"))
            .match(QString::fromLatin1(bytes));
    ASSERT_TRUE(m.hasMatch()) << bytes.left(80).toStdString();
    const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy/MM/dd - HH:mm:ss"));
    EXPECT_TRUE(stamp >= before && stamp <= after) << m.captured(1).toStdString();
    // The file holds three blank lines, the title, the SN line and then the list in Latin-1, where
    // Ü is the single byte 0xDC.
    const QByteArray golden = QByteArray("\r\n\r\n\r\nEreignislog\r\n\r\nSN: 04711234     ")
                              + m.captured(1).toLatin1() + QByteArray("\r\n\r\n")
                              + QByteArray(
                                  " 01/02 2004/03/09 14:05:07 zu langsam                     \r\n"
                                  "       RESETs: 00012   int. Phase: 3A   v-Soll: 1.00 m/s   v-Ist: 0.99 m/s \r\n"
                                  "       Signale: BK v0 UP \r\n"
                                  "       Fahrzeit: 4.20 s    Strecke: 1.500 m \r\n"
                                  "\r\n"
                                  " 02/02 2024/03/05 07:31:01 \xDC" "berstrom extern               \r\n"
                                  "       RESETs: 00013   int. Phase: 0   v-Soll: 0.00 m/s   v-Ist: 0.00 m/s \r\n"
                                  "       Signale: \r\n"
                                  "       Fahrzeit: 0.00 s    Strecke: 0.000 m \r\n"
                                  "\r\n");
    EXPECT_EQ(bytes, golden);
    // The name suggested in the dialog begins with Errorlog-, then the serial number and a dash.
    EXPECT_TRUE(dialogs.dialogs[DialogId::CommonDialog1].fileName.startsWith(QStringLiteral("Errorlog-04711234-")));

    // The print goes to the printer the dialog chose.
    dialogs.pdf = dir.filePath(QStringLiteral("log.pdf"));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Drucken));
    QFile pdf(*dialogs.pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramEventLog, ANewestPartCutShortIsAskedForAgainAsAWhole)
{
    useVirtualTime();
    // Only replies to AEB are cut short by 10. The replies to AEA come whole.
    sim::Faults f;
    f.truncateBy = 10;
    f.onlyFor = QStringLiteral("AEB");
    sim.setFaults(f);
    startHome();
    sim.clearCommands();
    openAndWait(Ctl::Command3);
    const QStringList cmds = sim.commands();
    // AEA must follow the cut AEB, and the list built from that whole log equals the golden one.
    EXPECT_GT(cmds.indexOf(QStringLiteral("AEA")), cmds.indexOf(QStringLiteral("AEB")))
        << cmds.join(' ').toStdString();
    EXPECT_EQ(log().richText, GoldenList);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramEventLog, OlderFirmwareShowsTheOperatingHours)
{
    useVirtualTime();
    // Older version texts switch the list to a short layout: the RESET counter and then the
    // operating hours, with no phase, speed, signal or trip lines.
    sim.setVersionTexts("V  4.05.192", "ADSP 2.10 SIM");
    QList<sim::EventEntry> events = twoEvents();
    // One four-hour unit plus 5400000 ms (90 minutes) makes 5 h 30 min, shown as BSZ00005:30. The
    // second entry's zeros show as 00000:00.
    events[0].fourHourUnits = 1;
    events[0].msInUnit = 5400000;
    sim.setEventLog(events);
    startHome();
    openAndWait(Ctl::Command3);
    EXPECT_EQ(log().richText,
              QStringLiteral(" 01/02 2004/03/09 14:05:07 zu langsam                     \r\n"
                             "       RESETs: 00012   BSZ00005:30\r\n"
                             "\r\n"
                             " 02/02 2024/03/05 07:31:01 Überstrom extern               \r\n"
                             "       RESETs: 00013   BSZ00000:00\r\n"
                             "\r\n"));
    EXPECT_TRUE(log().textBox.isEmpty());
}

TEST_F(ProgramEventLog, DuringATripTheListSaysToWaitAndOneRequestAfterItBringsTheRecords)
{
    useVirtualTime();
    startHome();
    // With travel phase 112 the program sees a trip running, which the wait below confirms. 40
    // entries wait in the log meanwhile.
    sim.setEventCount(40);
    sim.setTravelPhase(112);
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
    sim.clearCommands();
    const QString wait = QStringLiteral("\n\nÜbertragung nicht möglich ...\n\n   ... auf Fahrtende warten !");
    QPlainTextEdit* list = nullptr;
    QPlainTextEdit* box = nullptr;
    // The text is in the list, and the list is what the window shows.
    auto waitShown = [&] {
        return list && box && list->isVisible() && !box->isVisible() && list->toPlainText() == wait;
    };

    ASSERT_TRUE(p->commands.run(Ctl::Menü_Ereignislog));
    list = windowText("RichTextBox1");
    box = windowText("Text_Ereignislog");
    EXPECT_TRUE(waitShown());

    // Asked again while the trip runs: the live state is asked instead, and the list keeps
    // saying to wait rather than calling the log empty.
    ASSERT_TRUE(p->commands.run(Ctl::Command_NeuanfordernRest));
    // During the trip the re-request polls the live state with AZ? instead, and the timer for
    // fetching the rest of the log stays off.
    ASSERT_TRUE(runUntil([&] {
        return waitShown() && sim.commands().contains(QStringLiteral("AZ?"))
               && !p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog);
    }, 3000)) << list->toPlainText().toStdString() << " | " << log().label1.toStdString();
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AEB")));

    // The trip has ended while the polling was paused: one request brings the records.
    sim.setTravelPhase(0);
    sim.clearCommands();
    ASSERT_TRUE(p->commands.run(Ctl::Command_NeuanfordernRest));
    ASSERT_TRUE(runUntil([&] { return listShown() && log().richText.count(QStringLiteral("RESETs: ")) == 40; }, 6000))
        << log().label1.toStdString() << " | " << sim.commands().join(' ').toStdString();
    EXPECT_EQ(sim.commands().count(QStringLiteral("AEB")), 1);
    EXPECT_FALSE(p->st.sw.TripActive);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramEventLog, AFileThatCannotBeReadIsReported)
{
    useVirtualTime();
    startHome();
    ASSERT_TRUE(p->commands.run(Ctl::Command3));
    FakeDialogs dialogs;
    program->eventLog().clients().fileDialogs = &dialogs;
    program->eventLog().clients().printerDialogs = &dialogs;
    // A folder is chosen in the dialog, so opening it as a log file fails.
    dialogs.answer = dir.path();   // a folder: chosen, but not readable as a file
    ASSERT_TRUE(p->commands.run(Ctl::Command_LogOpen));
    EXPECT_TRUE(log().richText.isEmpty());
    // Exactly one box reports the failure, titled for the event-log module. Its text starts with
    // the action and the path, then an error number and its description, each on its own CRLF
    // line.
    ASSERT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Ereignislog"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Ereignislog öffnen: ") + dir.path()
                                                  + QStringLiteral("\r\n75\r\nPfad/Datei-Zugriffsfehler (")))
        << reporter.boxes[0].text.toStdString();
}

}  // namespace
