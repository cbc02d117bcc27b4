// What the program's bindings carry between the parts: the start procedure run once however
// it is asked for, the message line's greeting colours, the watchdog around the print command
// and the pulse bytes of a valid status record in the next write; the print commands and the
// printer dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/ui/qcolour.h"
#include "fake_print_system.h"
#include "program_fixture.h"
#include "sim_records.h"
#include "support/qt_print.h"

namespace {

TEST_F(ProgramE2E, StartProcedureAskedForWhileARestartWaitsRunsOnce)
{
    useVirtualTime();
    // A watchdog restart held off for a busy link is pending when the reset (or a port choice,
    // or the freed link) runs the start procedure.
    p->program.link().deferredRestart().setEnabled(true);
    p->program.link().Programmstart_0();
    EXPECT_FALSE(p->program.link().deferredRestart().isEnabled());

    // A second run would empty the travel-phase field again.
    p->frame.setText(Fld::Text_Anzeige, QStringLiteral("marker"));
    runFor(400);
    EXPECT_EQ(p->frame.field(Fld::Text_Anzeige).text, QStringLiteral("marker"));
}

TEST_F(ProgramE2E, StartProcedureArrangesTheTripEvaluationsCopyButtonsByServiceMode)
{
    useVirtualTime();
    for (const std::uint8_t mode : {1, 0, 1}) {
        p->frame.arrangeByServiceMode(mode);
        EXPECT_EQ(p->program.trip().evaluation().copyButtonsVisible, mode == 1);
    }
}

TEST_F(ProgramE2E, DateGreetingsColourTheStatusDisplaysMessageLine)
{
    useVirtualTime();
    p->frame.setShown(FormName::Statusanzeige, true);
    QWidget* status = p->mainWindow.registry().existing(FormName::Statusanzeige);
    ASSERT_NE(status, nullptr);
    auto* line = status->findChild<QLineEdit*>(QStringLiteral("Text_Option3"));
    ASSERT_NE(line, nullptr);
    p->st.sw.ServiceMode = 1;
    p->st.colours.setStandard();

    struct Case {
        QDate day;
        const char* text;
        BgrColour back;
        BgrColour fore;
        bool bold;
    };
    const Case cases[] = {
        {QDate(2024, 4, 1), "April, April", p->st.colours.darkBlue, p->st.colours.white, true},
        // Another day: design colours back, the text left as it is.
        {QDate(2024, 4, 2), "April, April", 0xC0FFC0, SystemWindowText, false},
        {QDate(2025, 1, 1), "Prosit Neujahr 2025", p->st.colours.darkBlue, p->st.colours.white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        p->ctx.clock.setManual(QDateTime(c.day, QTime(10, 0)));
        p->loop.DateGreetings();
        EXPECT_EQ(line->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(line->palette().color(QPalette::Base), toQColor(c.back));
        EXPECT_EQ(line->palette().color(QPalette::Text), toQColor(c.fore));
        EXPECT_EQ(line->font().bold(), c.bold);
    }
}

TEST_F(ProgramE2E, PrintCommandsPrintAndLeaveTheWatchdogRunning)
{
    useVirtualTime();
    FakePrintSystem printSystem;
    p->program.printouts().setPrintSystem(printSystem, printSystem);
    p->frame.setShown(FormName::Statusanzeige, true);
    for (Ctl command : {Ctl::Command12, Ctl::Menü_Datei_Drucken}) {
        SCOPED_TRACE(command);
        p->timers.setTimerEnabled(LinkTimer::Timer_Watchdog, true);
        reporter.answerNext(MsgResult::Ok);
        ASSERT_TRUE(p->commands.run(command));
        EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Watchdog));
    }
    ASSERT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.boxes.first().text,
              QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !"));
    EXPECT_EQ(printSystem.jobs, 2);
}

TEST_F(ProgramE2E, PrinterDialogMakesTheChosenPrinterTheDefault)
{
    useVirtualTime();
    FakePrintSystem printSystem;
    p->program.printouts().setPrintSystem(printSystem, printSystem);
    p->frame.setShown(FormName::Statusanzeige, true);
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Datei_Drucker_einrichten));
    EXPECT_TRUE(p->frame.isShown(FormName::Drucker));
    EXPECT_TRUE(p->frame.statusDisplayShown());
    QWidget* form = p->mainWindow.registry().existing(FormName::Drucker);
    ASSERT_NE(form, nullptr);
    auto* list = form->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), printSystem.names.size());
    list->setCurrentRow(1);
    form->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_FALSE(p->frame.isShown(FormName::Drucker));
    EXPECT_EQ(printSystem.saved, printSystem.names.at(1));

    // ESC and the title bar hide it and change nothing.
    p->frame.setShown(FormName::Drucker, true);
    list->setCurrentRow(0);
    form->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(p->frame.isShown(FormName::Drucker));
    p->frame.setShown(FormName::Drucker, true);
    p->mainWindow.registry().requestClose(FormName::Drucker);
    EXPECT_FALSE(p->frame.isShown(FormName::Drucker));
    EXPECT_EQ(printSystem.saved, printSystem.names.at(1));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramE2E, WriteCarriesThePulsesOfTheLastValidStatusRecordOnly)
{
    useVirtualTime();
    sim::StatusInfo info = sim.statusInfo();
    info.encoderPulses = 0x01020304;
    sim.setStatusInfo(info);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    sim.clearCommands();
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= 1; }, 2000));

    // Later status records fail their sum: their pulses must not reach the image.
    info.encoderPulses = 0x0A0B0C0D;
    sim.setStatusInfo(info);
    sim::Faults badStatus;
    badStatus.badSum = true;
    badStatus.onlyFor = QStringLiteral("AY?");
    sim.setFaults(badStatus);
    sim.clearCommands();
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 2; }, 6000));
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= 1; }, 2000));

    const int frames = sim.commands().filter(QStringLiteral("Ap<")).size();
    p->st.req.raise(Request::WriteParams);
    ASSERT_TRUE(runUntil([&] {
        return sim.commands().filter(QStringLiteral("Ap<")).size() > frames;
    }, 4000)) << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    const QByteArray frame = sim.lastWriteFrame();
    ASSERT_EQ(frame.size(), 516);
    EXPECT_EQ(frame.mid(4 + 92, 4), QByteArray("\x04\x03\x02\x01", 4));
}

}  // namespace

namespace {

TEST_F(ProgramE2E, HeldOffRestartRunsOnceUnderTheShortWatchdogOfAClosedTerminal)
{
    useVirtualTime();
    // The watchdog restart was held off for a busy link; meanwhile the closed terminal window
    // has left the watchdog short, due after the held-off restart looks again (both armed with
    // no event served in between, so a loaded machine cannot swap them).
    p->timers.timer(LinkTimer::Timer_Watchdog).setInterval(150);
    p->timers.WatchdogReset();
    p->program.link().deferredRestart().setEnabled(true);   // looks again in 100 ms
    ASSERT_TRUE(runUntil([&] { return !p->program.link().deferredRestart().isEnabled(); }, 1000));

    // A second run would empty the travel-phase field again.
    p->frame.setText(Fld::Text_Anzeige, QStringLiteral("marker"));
    runFor(300);
    EXPECT_EQ(p->frame.field(Fld::Text_Anzeige).text, QStringLiteral("marker"));
}

}  // namespace
