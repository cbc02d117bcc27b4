// The modem link through the whole program: the modem window shows the call's RING, answers it
// and, once closed, the link comes back over the modem with the modem timer profile; the
// converter's modem strings reach its image with the next write; a terminal window closed by
// any path frees the link.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "common/win1252.h"
#include "link/ui/form_modemeinstellungen.h"
#include "link/ui/terminal_forms.h"
#include "program_fixture.h"
#include "sim_records.h"
#include "support/qt_print.h"

namespace {

std::uint8_t sum8(const QByteArray& bytes)
{
    std::uint8_t s = 0;
    for (char c : bytes)
        s = std::uint8_t(s + std::uint8_t(c));
    return s;
}

class ProgramModemE2E : public ProgramE2E {
protected:
    int interval(LinkTimer t) { return p->timers.timer(t).interval(); }
    bool linkFreedByClose()
    {
        return !p->st.sw.CommBusy && !p->st.req.TerminalRequest
               && !p->timers.isTimerEnabled(LinkTimer::TerminalTimer);
    }
    // Identified, the set read and the live state polled again after `clearCommands`.
    bool waitPolledAgain(int timeoutMs)
    {
        return runUntil([&] {
            return p->st.sw.Online && p->st.sw.DeviceIdentified && p->st.sw.ParamsLoaded
                   && sim.commands().count("AZ?") >= 2;
        }, timeoutMs);
    }
    bool waitStatusDisplay(int timeoutMs = 6000)
    {
        return runUntil([&] {
            return p->mainWindow.isVisible() && p->frame.isShown(FormName::Statusanzeige)
                   && !p->st.sw.StartupInProgress;
        }, timeoutMs);
    }
    void leave(QLineEdit* box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
};

TEST_F(ProgramModemE2E, AnsweredCallBringsTheLinkUpOverTheModemWithItsProfile)
{
    useVirtualTime();
    // The converter's modem calls before the program starts: nothing answers the start's
    // identification, the program comes up offline.
    sim.setModemPersona(true, 400);
    program->start();
    ASSERT_TRUE(waitStatusDisplay()) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.CommBusy && !p->linkBusy(); }, 4000));
    EXPECT_FALSE(p->st.sw.DeviceIdentified);

    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    EXPECT_TRUE(p->frame.isShown(FormName::Terminalfenster_minimiert));
    EXPECT_FALSE(p->frame.isShown(FormName::Statusanzeige));
    EXPECT_TRUE(p->st.sw.CommBusy);
    auto* window = qobject_cast<Form_Terminalfenster_minimiert*>(
        p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
    ASSERT_NE(window, nullptr);

    // The polling loop switches the port to terminal mode; the ring shows in the monitor.
    ASSERT_TRUE(runUntil([&] {
        return window->Text_Monitor()->toPlainText().contains(" R I N G <13>");
    }, 5000)) << window->Text_Monitor()->toPlainText().toStdString();
    EXPECT_EQ(p->frame.field(Fld::Text_Option2).text, QStringLiteral("Terminal"));
    EXPECT_TRUE(p->st.sw.CommBusy);

    sim.clearCommands();
    window->button(QStringLiteral("Command_Abheben"))->click();
    ASSERT_TRUE(runUntil([&] { return sim.commands().contains("modem ATA"); }, 2000))
        << sim.commands().join(' ').toStdString();
    // The modem takes a command line only at its carriage return.
    for (const sim::ReceivedCommand& c : sim.commandLog())
        if (c.text.startsWith(QStringLiteral("modem "))) {
            EXPECT_EQ(c.raw, QByteArray("ATA"));
        }
    ASSERT_TRUE(runUntil([&] { return sim.modemConnected(); }, 2000));
    EXPECT_EQ(p->st.sw.ModemCallAnswered, 1);   // normal mode: read only
    ASSERT_TRUE(runUntil([&] {
        return window->Text_Monitor()->toPlainText().contains("C O N N E C T");
    }, 3000)) << window->Text_Monitor()->toPlainText().toStdString();

    // Closing restarts the link; the converter answers over the call.
    sim.clearCommands();
    window->button(QStringLiteral("Command_schließen"))->click();
    EXPECT_FALSE(p->frame.isShown(FormName::Terminalfenster_minimiert));
    EXPECT_TRUE(p->frame.isShown(FormName::Statusanzeige));
    EXPECT_TRUE(linkFreedByClose());
    ASSERT_TRUE(waitPolledAgain(9000))
        << sim.commands().join(' ').toStdString() << " | " << boxTexts().toStdString();
    EXPECT_TRUE(sim.commands().contains("AV?"));
    EXPECT_TRUE(sim.modemConnected());
    EXPECT_EQ(p->frame.field(Fld::Text_Online).text, QStringLiteral("Online"));

    // The modem profile holds from now on (the restart's own profile is overridden within a
    // second).
    ASSERT_TRUE(runUntil([&] {
        return interval(LinkTimer::Timer_Hauptprogrammschleife) == 500
               && interval(LinkTimer::Timer_Watchdog) == 10000;
    }, 2500));
    EXPECT_EQ(p->startup.timer2().interval(), 300);
    EXPECT_EQ(p->startup.timerWeiter().interval(), 5000);
    runFor(1500);
    EXPECT_EQ(interval(LinkTimer::Timer_Hauptprogrammschleife), 500);
    EXPECT_EQ(interval(LinkTimer::Timer_Watchdog), 10000);
    EXPECT_TRUE(p->st.sw.Online);
}

TEST_F(ProgramModemE2E, EditedModemStringGoesOutWithTheNextWrite)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitStatusDisplay());
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Initialisierung));
    auto* page = qobject_cast<Form_Modemeinstellungen*>(
        p->mainWindow.registry().existing(FormName::Modemeinstellungen));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(p->frame.isShown(FormName::Modemeinstellungen));
    EXPECT_FALSE(p->st.sw.PollingActive);

    // The boxes show the loaded strings without their trailing blanks.
    const QByteArray loaded = sim.image();
    for (int f = 0; f < 3; ++f) {
        const QString expected =
            Win1252::decode(loaded.mid(240 + 16 * f, 16)).replace(QRegularExpression(" +$"), "");
        EXPECT_EQ(page->box(f)->text(), expected) << f;
    }

    page->box(1)->setText(QStringLiteral("ATDT"));
    leave(page->box(1));
    page->box(2)->setText(QStringLiteral("0711Ä98765432101"));   // exactly 16, one umlaut
    leave(page->box(2));
    EXPECT_TRUE(p->st.sw.ParamSetChanged);

    QByteArray expected = loaded.mid(240, 48);
    expected.replace(16, 16, QByteArray("ATDT") + QByteArray(12, ' '));
    expected.replace(32, 16, QByteArray("0711\xC4" "98765432101"));
    EXPECT_EQ(p->params.image().toByteArray().mid(240, 48), expected);

    // The send button of the page bar writes the set.
    const int storedBefore = sim.storedWriteCount();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Übernehmen));
    ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > storedBefore; }, 6000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    const QByteArray frame = sim.lastWriteFrame();
    ASSERT_EQ(frame.size(), 516);
    EXPECT_EQ(frame.mid(4 + 240, 48), expected);
    EXPECT_EQ(sum8(frame.mid(4, 512)), 0);
    EXPECT_EQ(sim.image().mid(240, 48), expected);
    // Nothing else of the strings' neighbourhood moved.
    EXPECT_EQ(sim.image().mid(224, 16), loaded.mid(224, 16));
    EXPECT_EQ(sim.image().mid(288, 16), loaded.mid(288, 16));

    // A set read later shows on the page, without the trailing blanks.
    ASSERT_TRUE(p->commands.run(Ctl::Command_Schließen));
    ASSERT_TRUE(runUntil([&] { return !p->linkBusy() && !p->st.sw.CommBusy; }, 4000));
    QByteArray changed = sim.image();
    changed.replace(240, 16, QByteArray("ATZ") + QByteArray(13, ' '));
    sim::fixImageCheckByte(changed);
    sim.setImage(changed);
    sim.clearCommands();
    p->st.req.raise(Request::ReadParams);
    ASSERT_TRUE(runUntil([&] { return page->box(0)->text() == QStringLiteral("ATZ"); }, 4000))
        << page->box(0)->text().toStdString() << " | " << sim.commands().join(' ').toStdString();
    EXPECT_EQ(page->box(1)->text(), QStringLiteral("ATDT"));
}

// However a terminal window goes away, the link is freed and the polling comes back.
TEST_F(ProgramModemE2E, TerminalWindowClosedByAnyPathFreesTheLink)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitStatusDisplay());
    enterServiceMode();

    struct Path {
        const char* name;
        std::function<void(Form_Terminal_Emulation*)> close;
    };
    const Path paths[] = {
        {"close button",
         [](Form_Terminal_Emulation* w) { w->button(QStringLiteral("Command_Schließen"))->click(); }},
        {"title bar",
         [this](Form_Terminal_Emulation*) {
             p->mainWindow.registry().subWindow(FormName::Terminal_Emulation)->close();
         }},
        {"hidden by the frame",
         [this](Form_Terminal_Emulation*) {
             p->frame.setShown(FormName::Terminal_Emulation, false);
             p->frame.setShown(FormName::Statusanzeige, true);
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(runUntil([&] { return !p->linkBusy() && !p->st.sw.CommBusy; }, 3000));
        ASSERT_TRUE(p->commands.run(Ctl::Menü_Terminal));
        auto* window = qobject_cast<Form_Terminal_Emulation*>(
            p->mainWindow.registry().existing(FormName::Terminal_Emulation));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); },
                             3000));
        EXPECT_TRUE(p->st.sw.CommBusy);
        EXPECT_FALSE(p->st.req.TerminalRequest);
        // The terminal mode holds the port: nothing is polled.
        sim.clearCommands();
        runFor(1200);
        EXPECT_TRUE(sim.commands().isEmpty()) << sim.commands().join(' ').toStdString();

        path.close(window);
        EXPECT_FALSE(p->frame.isShown(FormName::Terminal_Emulation));
        EXPECT_TRUE(p->frame.isShown(FormName::Statusanzeige));
        EXPECT_TRUE(linkFreedByClose());
        ASSERT_TRUE(waitPolledAgain(6000))
            << sim.commands().join(' ').toStdString() << " | " << boxTexts().toStdString();
        EXPECT_FALSE(p->st.sw.CommBusy && !p->linkBusy());
    }
}

// A terminal window hidden that was never open does not free the link the other one holds.
TEST_F(ProgramModemE2E, HidingTheOtherTerminalWindowKeepsTheModemWindowsLink)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitStatusDisplay());
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Optionen_Modemverbindung));
    ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); }, 3000));
    p->frame.setShown(FormName::Terminal_Emulation, false);
    EXPECT_TRUE(p->st.sw.CommBusy);
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::TerminalTimer));
    p->mainWindow.registry().requestClose(FormName::Terminalfenster_minimiert);
    EXPECT_TRUE(linkFreedByClose());
    EXPECT_FALSE(p->frame.isShown(FormName::Terminalfenster_minimiert));
}

}  // namespace

namespace {

// The modem window opens with an empty monitor, however much the last session showed.
TEST_F(ProgramModemE2E, ReopenedModemWindowStartsWithAnEmptyMonitor)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitStatusDisplay());
    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); }, 3000));
    sim.setModemPersona(true, 200);
    auto* window = qobject_cast<Form_Terminalfenster_minimiert*>(
        p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(runUntil([&] { return window->Text_Monitor()->toPlainText().contains("R I N G"); },
                         4000));
    window->button(QStringLiteral("Command_schließen"))->click();
    ASSERT_TRUE(linkFreedByClose());

    ASSERT_TRUE(p->commands.run(Ctl::Menü_Optionen_Modemverbindung));
    EXPECT_TRUE(p->modem.monitor(TerminalWindow::Modem).text().isEmpty());
    EXPECT_TRUE(window->Text_Monitor()->toPlainText().isEmpty());
    // New bytes follow on an empty monitor.
    ASSERT_TRUE(runUntil([&] { return p->modem.monitor(TerminalWindow::Modem).text().contains("R I N G"); },
                         4000));
    EXPECT_TRUE(p->modem.monitor(TerminalWindow::Modem).text().startsWith(" <13>"));
    EXPECT_EQ(window->Text_Monitor()->toPlainText(),
              QString(p->modem.monitor(TerminalWindow::Modem).text()).replace("\r\n", "\n"));
}

}  // namespace
