// The terminal mode on a scripted port with the link's real timers in virtual time: what the
// buttons send, what the monitors show, and how closing a window brings the link back.
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "link/modem_link.h"
#include "support/fake_comm_port.h"
#include "support/qt_print.h"
#include "support/timed_link.h"

namespace {

// Records what the link asks of the host: the form names it shows and hides, in call order, and
// the last text it put on Option2. Tests read these to see which window was hidden on closing.
struct FakeTerminalHost : TerminalHost {
    QStringList hidden;
    QString option2;
    QStringList shown;
    void showTerminalWindow(const QString& form) override { shown << form; }
    void hideTerminalWindow(const QString& form) override { hidden << form; }
    void setText_Option2(const QString& text) override { option2 = text; }
};

// Runs a ModemLink on the scripted port with the link's timers in virtual time. Timer-driven steps
// happen only while a test calls advance().
struct ModemRig : TimedLink<FakeCommPort> {
    FakeTerminalHost host;
    // host is declared before modem, so it is built before the link that is constructed with it.
    ModemLink modem{ctx, port, timers, line, clients, host};
    // Counts runs of the start procedure installed below. Tests read it to see when the watchdog
    // restart happened.
    int restarts = 0;

    // The rig starts as an identified link with loaded parameters and polling on. Each test can
    // then see what the terminal mode takes away and what closing brings back.
    ModemRig() : TimedLink(QDateTime(QDate(2026, 3, 2), QTime(10, 0)))
    {
        // The start procedure applies the direct profile, as the real one does.
        timers.setProgrammstart0([this] {
            // Each restart counts itself and reapplies TimerInit. Tests recognise that profile by
            // the watchdog interval of 5000.
            ++restarts;
            timers.TimerInit();
        });
        // The profile is applied once up front, so every interval is set before a test moves the
        // scheduler.
        timers.TimerInit();
        port.setPortOpen(true);
        st.sw.Online = true;
        st.sw.DeviceIdentified = true;
        st.sw.ParamsLoaded = true;
        st.sw.setPollingActive(true);
    }
    // What the main window's modem command does.
    void openWindow()
    {
        // The watchdog is reset and stopped before the line is taken for the terminal, so it
        // cannot restart the program meanwhile. The raised request is served only at the next
        // main-loop tick.
        timers.WatchdogReset();
        timers.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
        line.take(LineOwner::Terminal, ReceptionEnd::Window);
        st.req.raise(Request::Terminal);
    }
    // Moves virtual time by ms. Timers that come due inside the span fire during this call.
    void advance(qint64 ms) { ctx.scheduler.advance(ms); }
    // Tests compare this interval to tell the direct profile (watchdog 5000) from the modem
    // profile (watchdog 10000).
    int interval(LinkTimer t) { return timers.timer(t).interval(); }
    bool on(LinkTimer t) { return timers.isTimerEnabled(t); }
};

// Each button case runs on a fresh rig, so port outputs do not pile up across cases. The set-up
// button sends two commands and the others one, and none may raise a box.
TEST(ModemButtons, SendTheirCommands)
{
    struct Case {
        const char* name;
        std::function<void(ModemLink&)> press;
        QList<QByteArray> sent;
    };
    const QList<Case> cases{
        {"modem answer", [](ModemLink& m) { m.Modem_Command_Abheben(); }, {"ATA\r"}},
        {"modem hang up", [](ModemLink& m) { m.Modem_Command_Auflegen(); }, {"+++ATH\r"}},
        {"modem set-up", [](ModemLink& m) { m.Modem_Command_Modem_konfigurieren(); },
         {"AT&FX1S0=0\\C0&C0&D0&W0&Y0\r", "AT\r"}},
        {"terminal answer", [](ModemLink& m) { m.Terminal_Command_Abheben(); }, {"ATA\r"}},
        {"terminal hang up", [](ModemLink& m) { m.Terminal_Command_Hang_Up(); }, {"+++ATH\r"}},
    };
    for (const Case& c : cases) {
        // A new rig per case also resets the reporter, so the empty-box check covers only this
        // press.
        ModemRig rig;
        c.press(rig.modem);
        EXPECT_EQ(rig.port.outputs, c.sent) << c.name;
        EXPECT_TRUE(rig.reporter.boxes.isEmpty()) << c.name;
    }
}

TEST(ModemButtons, AnswerMarksTheCallOnlyInNormalMode)
{
    // In the modem window, answering sets ModemCallAnswered only with ServiceMode 0, and hanging
    // up clears it.
    ModemRig rig;
    rig.st.sw.ServiceMode = 0;
    rig.modem.Modem_Command_Abheben();
    EXPECT_EQ(rig.st.sw.ModemCallAnswered, 1);
    rig.modem.Modem_Command_Auflegen();
    EXPECT_EQ(rig.st.sw.ModemCallAnswered, 0);

    // With ServiceMode 1, answering clears a flag that was set beforehand instead of setting it.
    rig.st.sw.ServiceMode = 1;
    rig.st.sw.ModemCallAnswered = 1;
    rig.modem.Modem_Command_Abheben();
    EXPECT_EQ(rig.st.sw.ModemCallAnswered, 0);

    // The terminal window's buttons leave the switch alone.
    rig.st.sw.ServiceMode = 0;
    rig.st.sw.ModemCallAnswered = 1;
    rig.modem.Terminal_Command_Hang_Up();
    EXPECT_EQ(rig.st.sw.ModemCallAnswered, 1);
}

TEST(ModemButtons, ClosedPortReportsAndAnswersNoCall)
{
    // With the port closed nothing is written and the call is not marked. Each of the two presses
    // adds exactly one box, hence 2 in total.
    ModemRig rig;
    rig.port.setPortOpen(false);
    rig.modem.Modem_Command_Abheben();
    EXPECT_EQ(rig.st.sw.ModemCallAnswered, 0);
    rig.modem.Modem_Command_Modem_konfigurieren();   // one report, not two
    EXPECT_TRUE(rig.port.outputs.isEmpty());
    ASSERT_EQ(rig.reporter.boxes.size(), 2);
    EXPECT_TRUE(rig.reporter.boxes[0].text.startsWith(QStringLiteral("Terminal Emulation")));
}

TEST(TerminalWindow, KeysBuildTheLineAndEnterSendsItAsWindows1252)
{
    // Key presses build the input line, which is reported through inputTextChanged.
    ModemRig rig;
    QString shown;
    rig.modem.inputTextChanged = [&](const QString& t) { shown = t; };
    rig.modem.Terminal_Load();
    for (int n : {2, 16, 6, 53, 23})   // @ D T Leer Ö
        rig.modem.Terminal_Key(n);
    EXPECT_EQ(shown, QStringLiteral("ATDT Ö"));
    // Key 54 sends the line with a trailing CR. The Ö goes out as the single byte 0xD6.
    rig.modem.Terminal_Key(54);
    EXPECT_EQ(rig.port.outputs, QList<QByteArray>{QByteArray("ATDT \xD6\r")});

    // A typed edit replaces the whole line, so the next send carries only ATI4.
    rig.modem.Terminal_InputEdited(QStringLiteral("ATI4"));
    rig.modem.Terminal_Key(54);
    EXPECT_EQ(rig.port.outputs.last(), QByteArray("ATI4\r"));

    // Hang-up also leaves its command in the input line.
    rig.modem.Terminal_Command_Hang_Up();
    EXPECT_EQ(shown, QStringLiteral("+++ATH"));
}

TEST(TerminalMode, ReceivedBytesReachBothMonitorsEverySecond)
{
    // The modem monitor's earlier text is kept, because received bytes are appended after it.
    ModemRig rig;
    rig.modem.monitor(TerminalWindow::Modem).setText(QStringLiteral("old"));
    rig.openWindow();
    rig.loop.MainLoopTick();
    // One tick serves the terminal request: the request is withdrawn, the line is busy and the
    // terminal timer runs.
    EXPECT_FALSE(rig.st.req.TerminalRequest);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.on(LinkTimer::TerminalTimer));

    // Online is cleared here so the test can see the received bytes set it again and restore the
    // Online text.
    rig.st.sw.Online = false;
    rig.port.arrive(QByteArray("RING\r\n"));
    // At 999 ms the terminal timer has not fired and the monitor is still empty. The 1000th ms
    // delivers.
    rig.advance(999);
    EXPECT_EQ(rig.modem.monitor(TerminalWindow::Terminal).text(), QString());
    rig.advance(1);
    // Each byte appears after a blank, the CR as <13>, and the LF as a line end.
    EXPECT_EQ(rig.modem.monitor(TerminalWindow::Terminal).text(), QStringLiteral(" R I N G <13>\r\n"));
    EXPECT_EQ(rig.modem.monitor(TerminalWindow::Modem).text(), QStringLiteral("old R I N G <13>\r\n"));
    EXPECT_EQ(rig.host.option2, QStringLiteral("Terminal"));
    EXPECT_TRUE(rig.st.sw.Online);
    EXPECT_EQ(rig.view.Text_Online, QStringLiteral("Online"));
    // The delivery empties the port's input buffer.
    EXPECT_EQ(rig.port.inBufferCount(), 0);
    EXPECT_TRUE(rig.on(LinkTimer::TerminalTimer));

    // Clear empties only the terminal window's monitor.
    rig.modem.Terminal_Key(56);
    EXPECT_TRUE(rig.modem.monitor(TerminalWindow::Terminal).text().isEmpty());
    EXPECT_FALSE(rig.modem.monitor(TerminalWindow::Modem).text().isEmpty());

    // The polling loop sends nothing meanwhile.
    rig.port.outputs.clear();
    // Five seconds span ten main-loop intervals of 500 ms, yet the port gets nothing while the
    // terminal holds the line.
    rig.advance(5000);
    EXPECT_TRUE(rig.port.outputs.isEmpty());
}

TEST(TerminalMode, MonitorIsBounded)
{
    // 300 chunks of 1000 add 300000 characters. The monitor must stay at or below MaxChars and
    // still keep at least half of it.
    TerminalMonitor m;
    const QString chunk(1000, QLatin1Char('x'));
    for (int i = 0; i < 300; ++i)
        m.append(chunk);
    EXPECT_LE(m.text().size(), TerminalMonitor::MaxChars);
    EXPECT_GE(m.text().size(), TerminalMonitor::MaxChars / 2);
}

TEST(ClosingWindow, FreesTheLinkAndRestartsThroughTheWatchdogWithTheModemProfile)
{
    // Traced timing: closing sets the watchdog to 100 ms, so the restart falls at 100 ms. The
    // modem profile follows at 1000 ms after closing.
    ModemRig rig;
    rig.openWindow();
    rig.loop.MainLoopTick();
    // Three seconds in terminal mode bring no restart, because openWindow stopped the watchdog.
    rig.advance(3000);
    ASSERT_EQ(rig.restarts, 0);

    rig.modem.closeWindow(TerminalWindow::Modem);
    // Closing the modem window hides exactly one form, named as shown.
    EXPECT_EQ(rig.host.hidden, QStringList{QStringLiteral("Form_Terminalfenster_minimiert")});
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_FALSE(rig.st.sw.DeviceIdentified);
    EXPECT_FALSE(rig.st.sw.ParamsLoaded);
    EXPECT_TRUE(rig.st.req.ReadStateRequest);
    EXPECT_FALSE(rig.on(LinkTimer::TerminalTimer));
    // The watchdog set to 100 ms is what brings the restart traced below.
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Watchdog), 100);
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Hauptprogrammschleife), 500);
    EXPECT_TRUE(rig.timers.Timer_Verzögerung_Parametersatz().isEnabled());

    // At 99 ms there is no restart yet; the 100th ms fires the watchdog.
    rig.advance(99);
    EXPECT_EQ(rig.restarts, 0);
    rig.advance(1);
    EXPECT_EQ(rig.restarts, 1);   // the start procedure runs again
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Watchdog), 5000);   // its direct profile ...

    rig.advance(900);   // ... until the hold applies the modem profile, 1000 ms after closing
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Hauptprogrammschleife), 500);
    // Modem profile: watchdog 10000 and Timer_Rest_Ereignislog 3000, with the main loop unchanged
    // at 500.
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Watchdog), 10000);
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Rest_Ereignislog), 3000);

    // A later restart applies the direct profile; the hold puts the modem profile back.
    rig.timers.TimerInit();
    rig.advance(1000);
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Hauptprogrammschleife), 500);
    EXPECT_EQ(rig.interval(LinkTimer::Timer_Watchdog), 10000);
}

TEST(ClosingWindow, LinkComesBackAndReadsTheConverterAgain)
{
    // This start procedure raises Reconnect and turns polling on. The three seconds after closing
    // must then hold one restart, an AV? and an AP?, and end with the parameters loaded.
    ModemRig rig;
    answerPolls(rig.port);
    rig.timers.setProgrammstart0([&] {
        // What the start procedure does: its profile, the identification, polling on.
        ++rig.restarts;
        rig.timers.TimerInit();
        rig.st.req.raise(Request::Reconnect);
        rig.st.sw.setPollingActive(true);
        rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    });
    rig.openWindow();
    rig.loop.MainLoopTick();
    rig.modem.closeWindow(TerminalWindow::Terminal);
    // Outputs are cleared so that only commands sent after closing are counted.
    rig.port.outputs.clear();
    rig.advance(3000);
    EXPECT_EQ(rig.restarts, 1);
    const QStringList sent = rig.port.commandLog();
    EXPECT_TRUE(sent.contains(QStringLiteral("AV?"))) << sent.join(' ').toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("AP?"))) << sent.join(' ').toStdString();
    EXPECT_TRUE(rig.st.sw.ParamsLoaded);
}

TEST(ClosingWindow, AReconnectLeftFromBeforeTheCallDoesNotIdentifyASecondTime)
{
    // A reconnect pending from before the call must not add a second identification to the one the
    // restart makes.
    ModemRig rig;
    answerPolls(rig.port);
    rig.timers.setProgrammstart0([&] {
        // The restart identifies the converter once and starts polling.
        ++rig.restarts;
        rig.timers.TimerInit();
        rig.comm.Verbindung_prüfen();
        rig.st.sw.setPollingActive(true);
        rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    });
    // The program came up offline before the call: a reconnect is pending and its timer runs.
    rig.timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);   // long over
    rig.st.sw.Online = false;
    rig.st.req.raise(Request::Reconnect);
    rig.timers.setTimerEnabled(LinkTimer::Timer_Reconnect, true);
    rig.openWindow();
    // The main loop is enabled so the 500 ms advance below reaches one tick at its 500 ms
    // interval.
    rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    rig.advance(500);   // the tick starts the terminal mode
    ASSERT_TRUE(rig.on(LinkTimer::TerminalTimer));

    rig.port.outputs.clear();
    // Closing withdraws the pending ReconnectRequest and stops Timer_Reconnect. That leaves the
    // restart's Verbindung_prüfen as the only identification.
    rig.modem.closeWindow(TerminalWindow::Modem);
    EXPECT_FALSE(rig.st.req.ReconnectRequest);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Reconnect));
    // Over 15 s of virtual time there is one restart and exactly one AV? in the command log.
    rig.advance(15000);
    EXPECT_EQ(rig.restarts, 1);
    const QStringList sent = rig.port.commandLog();
    EXPECT_EQ(sent.count(QStringLiteral("AV?")), 1) << sent.join(' ').toStdString();
    EXPECT_TRUE(rig.st.sw.ParamsLoaded);
}

TEST(ClosingWindow, AnsweredCallInNormalModeRestoresInsteadOfWriting)
{
    // With a call answered in normal mode, a write request is served by restoring rather than by
    // packing a write frame, and the request is withdrawn.
    ModemRig rig;
    rig.st.sw.ServiceMode = 0;
    rig.modem.Modem_Command_Abheben();
    rig.modem.closeWindow(TerminalWindow::Modem);
    EXPECT_EQ(rig.st.sw.ModemCallAnswered, 1);   // closing keeps the call
    rig.st.sw.Online = true;   // the restarted link is up over the modem
    rig.st.req.withdraw(Request::ReadState);
    rig.st.sw.ParamsLoaded = true;
    rig.st.sw.DeviceIdentified = true;
    rig.st.req.raise(Request::WriteParams);
    rig.port.outputs.clear();
    // seams counts which of the two paths the tick took.
    rig.loop.MainLoopTick();
    EXPECT_EQ(rig.seams.restored, 1);
    EXPECT_EQ(rig.seams.packed, 0);
    EXPECT_FALSE(rig.st.req.WriteParamsRequest);

    // After hanging up, the same request packs a frame.
    rig.modem.Modem_Command_Auflegen();
    rig.st.req.raise(Request::WriteParams);
    rig.loop.MainLoopTick();
    EXPECT_EQ(rig.seams.packed, 1);
}

// Closing the window before the polling loop served the request must not leave the request
// behind: the loop would start the terminal mode later with no window open.
TEST(ClosingWindow, BeforeTheTickLeavesNoTerminalRequest)
{
    ModemRig rig;
    rig.openWindow();
    // Closing here withdraws the still unserved TerminalRequest and frees the line.
    rig.modem.closeWindow(TerminalWindow::Modem);
    EXPECT_FALSE(rig.st.req.TerminalRequest);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    rig.loop.MainLoopTick();
    EXPECT_FALSE(rig.on(LinkTimer::TerminalTimer));
    // The tick instead goes on to reading the version or the parameters.
    EXPECT_TRUE(rig.st.req.ReadVersionRequest || rig.st.req.ReadParamsRequest);
}

TEST(ClosingWindow, HiddenAnyOtherWayStillFreesTheLink)
{
    // windowHidden frees the line and stops the terminal timer like closeWindow, but hides no form
    // itself.
    ModemRig rig;
    rig.openWindow();
    rig.loop.MainLoopTick();
    rig.modem.windowHidden(TerminalWindow::Terminal);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.on(LinkTimer::TerminalTimer));
    EXPECT_TRUE(rig.host.hidden.isEmpty());   // already hidden
    EXPECT_TRUE(rig.timers.Timer_Verzögerung_Parametersatz().isEnabled());

    // A window hidden while the terminal mode is not running changes nothing.
    ModemRig idle;
    LinkBusy::hold(idle.st.sw);   // some transfer's, not the terminal's
    // With the line held by another transfer, hiding a window keeps it busy.
    idle.modem.windowHidden(TerminalWindow::Modem);
    EXPECT_TRUE(idle.st.sw.CommBusy);
    // Timer_Verzögerung_Parametersatz is not started either.
    EXPECT_FALSE(idle.timers.Timer_Verzögerung_Parametersatz().isEnabled());
}

}  // namespace
