// The whole program against a converter, cable or port that misbehaves, with nobody clicking:
// it comes back by itself once the fault has ended, its boxes never hold the link, and no box
// is on screen twice. In virtual time (the modem test in real time): the bounds are the program's
// own timings.
#include <gtest/gtest.h>

#include <QPushButton>

#include "link/ui/terminal_forms.h"
#include "program_fixture.h"
#include "support/qt_print.h"

namespace {

// Polling again: at most 11 s after the fault's end (10 s reconnect, 1 s identification wait),
// plus a few polling ticks.
constexpr int BackWithinMs = 11000 + 1500;

class ProgramRecovery : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        reporter.leaveNoticesOpen(true);   // nobody clicks
        // The other port leads nowhere.
        com2.emplace(2, dir.filePath(QStringLiteral("no-such-device")));
    }
    void TearDown() override
    {
        com2.reset();
        ProgramE2E::TearDown();
    }
    void setSettingsByte(int offset, char value)
    {
        QFile f(dir.filePath(QStringLiteral("korqmt4.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes[offset] = value;
        f.seek(0);
        f.write(bytes);
    }
    QByteArray settingsFile()
    {
        QFile f(dir.filePath(QStringLiteral("korqmt4.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // How long until the program polls the live state again and is online; -1: not within
    // `limitMs`.
    qint64 msUntilPolling(int limitMs)
    {
        const qint64 start = nowMs();
        const int before = sim.commands().count(QStringLiteral("AZ?"));
        if (!runUntil([&] {
                return p->st.sw.Online && sim.commands().count(QStringLiteral("AZ?")) > before;
            }, limitMs))
            return -1;
        return nowMs() - start;
    }
    // Every box so far was shown without holding the link, one of a kind at a time.
    void expectBoxesHeldNothing()
    {
        for (const ReportedBox& b : reporter.boxes)
            EXPECT_FALSE(b.waited) << b.title.toStdString() << ": " << b.text.toStdString();
        EXPECT_LE(reporter.mostOfOneKindOnScreen, 1);
    }
    std::optional<ScopedComEnv> com2;
};

TEST_F(ProgramRecovery, ASettingsPortWithoutDeviceFallsBackToTheOtherPortAtStart)
{
    useVirtualTime();
    setSettingsByte(8, '2');   // COM2 chosen, but its device does not exist
    ASSERT_TRUE(startAndWaitOnline(6000)) << boxTexts().toStdString();
    EXPECT_EQ(p->st.sw.ComPort, QStringLiteral("1"));
    EXPECT_EQ(settingsFile().at(8), '1');
    ASSERT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("COM2"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Schnittstelle konfigurieren\r\n")));

    // The start went through: no restart, no further box.
    runFor(6000);
    EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(p->st.sw.StartupInProgress, 0);
    EXPECT_TRUE(p->st.sw.Online);
    expectBoxesHeldNothing();
}

TEST_F(ProgramRecovery, AWrongIdentificationForAWhileIsAskedAgainUntilItIsRight)
{
    useVirtualTime();
    sim::Faults wrong;
    wrong.wrongIdent = true;
    wrong.onlyFor = QStringLiteral("AV?");
    wrong.forMs = 3000;
    sim.setFaults(wrong);
    const qint64 faultFrom = nowMs();
    program->start();
    ASSERT_TRUE(runUntil([&] { return sim.commands().contains(QStringLiteral("AV?")); }, 3000));
    ASSERT_TRUE(runUntil([&] { return !p->linkBusy() && !p->st.sw.CommBusy; }, 3000));
    EXPECT_FALSE(p->st.sw.Online);
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AZ?")));

    runUntil([&] { return nowMs() - faultFrom >= 3000; }, 4000);
    const qint64 back = msUntilPolling(BackWithinMs + 2000);
    ASSERT_GE(back, 0) << sim.commands().join(' ').toStdString();
    EXPECT_LE(back, BackWithinMs);
    EXPECT_TRUE(runUntil([&] { return p->st.sw.ParamsLoaded; }, 3000));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramRecovery, APortThatCannotBeOpenedIsAskedAgainUntilItCan)
{
    useVirtualTime();
    // At first the port's name is a plain file, which is no serial line.
    const QString device = dir.filePath(QStringLiteral("ttyConverter"));
    {
        QFile plain(device);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    comEnv.reset();
    comEnv.emplace(1, device);
    program->start();
    ASSERT_TRUE(runUntil([&] { return !reporter.boxes.isEmpty(); }, 3000));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("COM1"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Verbindung prüfen; \r\nFehlernummer: ")))
        << boxTexts().toStdString();
    runFor(2000);
    EXPECT_FALSE(p->st.sw.Online);

    // Now the converter's line is there under that name.
    sim.unplug();
    sim.setDeviceLink(device);
    sim.replug();
    const qint64 back = msUntilPolling(BackWithinMs + 2000);
    ASSERT_GE(back, 0) << boxTexts().toStdString();
    EXPECT_LE(back, BackWithinMs);
    EXPECT_EQ(p->st.sw.ComPort, QStringLiteral("1"));
    expectBoxesHeldNothing();
}

TEST_F(ProgramRecovery, ADeviceRemovedAndRecreatedAtItsPathIsPolledAgain)
{
    useVirtualTime();
    moveConverterToLink(QStringLiteral("ttyUSB0"));
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();

    sim.unplug();   // the adapter is pulled
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.Online; }, 7000));
    runFor(12000);   // long enough for a few tries and their boxes
    EXPECT_FALSE(p->st.sw.Online);
    const int boxesWhileAway = int(reporter.boxes.size());
    EXPECT_GE(boxesWhileAway, 1);
    EXPECT_LE(boxesWhileAway, 4) << boxTexts().toStdString();

    sim.clearCommands();
    sim.replug();   // and plugged in again
    const qint64 back = msUntilPolling(BackWithinMs + 2000);
    ASSERT_GE(back, 0) << sim.commands().join(' ').toStdString() << " | " << boxTexts().toStdString();
    EXPECT_LE(back, BackWithinMs);
    EXPECT_TRUE(runUntil([&] { return p->st.sw.ParamsLoaded; }, 3000));
    EXPECT_EQ(p->st.sw.ComPort, QStringLiteral("1"));

    // The live display keeps its rate again.
    const int polls = sim.commands().count(QStringLiteral("AZ?"));
    runFor(3000);
    EXPECT_GE(sim.commands().count(QStringLiteral("AZ?")) - polls, 6);
    expectBoxesHeldNothing();
}

struct StallCase {
    const char* name;
    sim::Faults fault;
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

class StalledTrip : public ProgramRecovery, public ::testing::WithParamInterface<StallCase> {};

// A record that stalls (or never comes) is asked for once more; when that fails as well, the
// time-out is said once and nothing more is fetched before the next trip.
TEST_P(StalledTrip, TheAutomaticFetchIsTriedOnceMoreThenEndsAndPollingKeepsItsRate)
{
    useVirtualTime();
    setSettingsByte(10, 1);   // record every trip
    setSettingsByte(11, 1);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_EQ(p->st.start.AutoRecordOn, 1);
    // The converter holds no trip yet: the first automatic fetch finds nothing.
    ASSERT_TRUE(runUntil([&] {
        return statusBox("Text_Option3") == QStringLiteral("keine Datensätze vorhanden !");
    }, 5000));

    sim.setFaults(GetParam().fault);
    sim.clearCommands();
    sim.startScriptedTrip(2000, 60);
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
    ASSERT_TRUE(runUntil([&] { return sim.commands().contains(QStringLiteral("AZA")); }, 8000))
        << sim.commands().join(' ').toStdString();
    ASSERT_TRUE(runUntil([&] { return !reporter.boxes.isEmpty(); }, 16000));
    // The time-out, with its reason: no answer, or a record that stopped coming.
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! \r\n")
                  + (GetParam().fault.silent ? QStringLiteral("keine Antwort vom Umrichter")
                                             : QStringLiteral("Fahrtaufzeichnung unvollständig übertragen")));
    EXPECT_EQ(sim.commands().count(QStringLiteral("AZA")), 2) << sim.commands().join(' ').toStdString();

    // Nothing more is fetched while the drive stands, and polling runs at its full rate.
    const int from = int(sim.commands().size());
    runFor(9000);
    const QStringList after = sim.commands().mid(from);
    EXPECT_EQ(sim.commands().count(QStringLiteral("AZA")), 2) << after.join(' ').toStdString();
    EXPECT_GE(after.count(QStringLiteral("AZ?")), 20) << after.join(' ').toStdString();
    EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_TRUE(recordingIdle());
    EXPECT_FALSE(p->st.req.AutoTripRecordRequest);
    expectBoxesHeldNothing();
}

sim::Faults tripFault(bool silent)
{
    sim::Faults f;
    f.onlyFor = QStringLiteral("AZA");
    if (silent)
        f.silent = true;
    else
        f.stallAfter = 1000;
    return f;
}

INSTANTIATE_TEST_SUITE_P(Faults, StalledTrip,
                         ::testing::Values(StallCase{"StallsAfter1000Bytes", tripFault(false)},
                                           StallCase{"NeverAnswered", tripFault(true)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramRecovery, AParameterReadWithoutAnswerDoesNotStopThePolling)
{
    useVirtualTime();
    sim::Faults once;
    once.silent = true;
    once.onlyFor = QStringLiteral("AP?");
    once.times = 1;   // no answer to the first "AP?"
    sim.setFaults(once);
    program->start();
    ASSERT_TRUE(runUntil([&] { return !reporter.boxes.isEmpty(); }, 9000));
    EXPECT_EQ(reporter.boxes[0].text, QStringLiteral("TimeOut: Parametersatz anfordern! "));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("COM1"));

    // With the box on screen the next request reads the set and the polling goes on.
    ASSERT_TRUE(runUntil([&] { return p->st.sw.ParamsLoaded; }, 3000)) << boxTexts().toStdString();
    const int polls = sim.commands().count(QStringLiteral("AZ?"));
    runFor(3000);
    EXPECT_GE(sim.commands().count(QStringLiteral("AZ?")) - polls, 6);
    EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.onScreen().size(), 1);
    expectBoxesHeldNothing();
}

TEST_F(ProgramRecovery, ClosingTheModemWindowAfterAnAnsweredCallIdentifiesOnce)
{
    useVirtualTime();
    reporter.leaveNoticesOpen(false);
    sim.setModemPersona(true, 400);
    program->start();
    ASSERT_TRUE(runUntil([&] {
        return p->mainWindow.isVisible() && p->frame.isShown(FormName::Statusanzeige)
               && !p->st.sw.CommBusy && !p->linkBusy();
    }, 7000));
    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    auto* window = qobject_cast<Form_Terminalfenster_minimiert*>(
        p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); }, 2000));
    window->button(QStringLiteral("Command_Abheben"))->click();
    ASSERT_TRUE(runUntil([&] { return sim.modemConnected(); }, 3000));

    // A reconnect came due while the call was taken (the start had found no converter), and
    // the polling loop ticks once more before the watchdog restarts the link.
    p->st.req.raise(Request::Reconnect);
    const IntervalTimer& tick = p->timers.timer(LinkTimer::Timer_Hauptprogrammschleife);
    runFor(int(tick.dueAt() - nowMs()) - 30);   // up to 30 ms before the tick
    ASSERT_LT(tick.dueAt() - nowMs(), 60);
    ASSERT_GT(tick.dueAt() - nowMs(), 0);
    sim.clearCommands();
    window->button(QStringLiteral("Command_schließen"))->click();
    ASSERT_TRUE(runUntil([&] {
        return p->st.sw.Online && p->st.sw.ParamsLoaded
               && sim.commands().count(QStringLiteral("AZ?")) >= 2;
    }, 9000)) << sim.commands().join(' ').toStdString();
    runFor(1000);
    const QStringList cmds = sim.commands();
    EXPECT_EQ(cmds.count(QStringLiteral("AV?")), 1) << cmds.join(' ').toStdString();
    EXPECT_EQ(cmds.count(QStringLiteral("AP?")), 1) << cmds.join(' ').toStdString();
    EXPECT_TRUE(sim.modemConnected());
}

}  // namespace
