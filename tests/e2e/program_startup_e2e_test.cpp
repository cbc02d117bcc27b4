// The program's start against the converter simulator: start window, identification, versions,
// polling, the parameter set, the main window and the status display.
#include <gtest/gtest.h>

#include <QTimer>
#include <QToolButton>

#include "program_fixture.h"
#include "support/qt_print.h"

namespace {

// The polling pattern after the start: "AZ?" each tick, "AY?" after every fourth "AZ?".
void expectStatusAfterEveryFourthPoll(const QStringList& polls)
{
    // Counts the "AZ?" seen since the last "AY?"; for "AZ? AZ? AZ? AZ? AY?" the count is 4 when
    // "AY?" arrives and then goes back to 0. Trailing "AZ?" after the last "AY?" are never
    // checked, so a list may end mid-cycle.
    int sinceStatus = 0;
    for (const QString& c : polls) {
        if (c == QStringLiteral("AZ?")) {
            ++sinceStatus;
        } else {
            // Every command that is not "AZ?" must be "AY?", so any other command among the polls
            // fails here.
            EXPECT_EQ(c, QStringLiteral("AY?")) << polls.join(' ').toStdString();
            EXPECT_EQ(sinceStatus, 4) << polls.join(' ').toStdString();
            sinceStatus = 0;
        }
    }
}

TEST_F(ProgramE2E, StartsIdentifiesReadsTheSetAndShowsLiveValues)
{
    useVirtualTime();
    program->start();
    EXPECT_TRUE(p->startWindow.isVisible());
    EXPECT_FALSE(p->mainWindow.isVisible());
    EXPECT_EQ(p->startWindow.progress(), QStringLiteral("Initialisierung ...."));

    // The start window's progress as it changes, until the main window appears.
    QStringList progress{p->startWindow.progress()};
    // Each progress text is added only when it differs from the last one recorded, so the list
    // holds the order of changes without repeats while the loop waits up to 8000 ms for the main
    // window.
    ASSERT_TRUE(runUntil([&] {
        if (progress.last() != p->startWindow.progress())
            progress << p->startWindow.progress();
        return p->mainWindow.isVisible();
    }, 8000)) << progress.join(" / ").toStdString();
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Initialisierung ...."),
                                     QStringLiteral("Verbindung prüfen ...."),
                                     QStringLiteral("Verbindung .... ok,   Daten werden eingelesen ....")}));
    EXPECT_FALSE(p->startWindow.isVisible());
    EXPECT_TRUE(p->frame.isShown(FormName::Statusanzeige));

    // Thirteen "AZ?" ensure at least three "AY?": in the pattern AZ×4, AY, AZ×4, AY, AZ×4, AY, AZ,
    // the third "AY?" has already gone out before the 13th "AZ?".
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= 13; }, 8000));
    const QStringList cmds = sim.commands();
    // Identification ("AV?" then "Av?") comes before any poll. The single parameter-set read "AP?"
    // is removed, so the remaining polls hold only "AZ?" and "AY?".
    EXPECT_EQ(cmds.mid(0, 2), (QStringList{"AV?", "Av?"})) << cmds.join(' ').toStdString();
    EXPECT_EQ(cmds.count("AP?"), 1) << cmds.join(' ').toStdString();
    QStringList polls = cmds.mid(2);
    polls.removeAll(QStringLiteral("AP?"));
    EXPECT_GE(polls.count("AY?"), 3);
    expectStatusAfterEveryFourthPoll(polls);

    // Main window: online, the set loaded (steady green "Parameter" field), the lamp showing
    // the port.
    EXPECT_EQ(p->frame.field(Fld::Text_Online).text, QStringLiteral("Online"));
    EXPECT_EQ(p->frame.field(Fld::Text_Option1).text, QStringLiteral("Parameter"));
    EXPECT_EQ(p->frame.field(Fld::Text_Option1).background, p->st.colours.green);
    EXPECT_EQ(p->frame.field(Fld::Text_Blinklicht).text, QStringLiteral("1"));
    EXPECT_FALSE(p->changes.isBlinking());

    // Status display: versions, clock, serial number and live values of the simulator.
    EXPECT_TRUE(statusBox("Text_Version").contains(QStringLiteral("4.05.193")))
        << statusBox("Text_Version").toStdString();
    EXPECT_TRUE(statusBox("Text_Version").contains(QStringLiteral("ADSP 2.10 SIM")));
    EXPECT_FALSE(statusBox("Text_Zeit").isEmpty());
    EXPECT_TRUE(statusBox("Text_Seriennummer").startsWith(QStringLiteral("SN: ")));
    EXPECT_GT(statusBox("Text_Seriennummer").trimmed().size(), 4);
    for (const char* box : {"Text_UZK", "Text_fTakt", "Text_Zustand"})
        EXPECT_FALSE(statusBox(QString::fromUtf8(box)).isEmpty()) << box;
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
    EXPECT_FALSE(p->st.sw.CommBusy);
}

TEST_F(ProgramE2E, OfflineAfterSilenceRetriesIdentificationAndRereadsTheSetWhenBack)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    // The profile's reconnect interval.
    constexpr int ReconnectMs = 10000;
    ASSERT_EQ(p->timers.timer(LinkTimer::Timer_Reconnect).interval(), ReconnectMs);

    // A silent simulator leaves every command unanswered, which takes the program offline.
    sim::Faults silent;
    silent.silent = true;
    sim.setFaults(silent);
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.Online; }, 8000));
    // Clearing the log here leaves only the reconnect attempts made while offline.
    sim.clearCommands();
    // The timeout of 3 × (10000 + 2500) = 37500 ms allows three attempts even at the widest
    // accepted gap.
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AV?") >= 3; }, 3 * (ReconnectMs + 2500)))
        << sim.commands().join(' ').toStdString();
    EXPECT_EQ(p->frame.field(Fld::Text_Online).text, QStringLiteral("Offline"));
    EXPECT_EQ(sim.commands().count("AV?"), sim.commands().size())
        << sim.commands().join(' ').toStdString();
    // One identification per reconnect interval (plus its 1 s wait), no faster.
    const QList<sim::ReceivedCommand> log = sim.commandLog();
    // Each gap between attempts must lie within [10000, 12500] ms. Attempts at 0, 11000 and 22000
    // ms pass, but one at 9000 ms fails.
    for (int i = 1; i < log.size(); ++i) {
        const qint64 gap = log[i].msSinceStart - log[i - 1].msSinceStart;
        EXPECT_GE(gap, ReconnectMs) << i;
        EXPECT_LE(gap, ReconnectMs + 2500) << i;
    }

    // Once the faults are cleared, the next identification must bring the program online, read the
    // set again ("AP?") and resume polling, all within one reconnect interval plus 8000 ms.
    sim.clearFaults();
    sim.clearCommands();
    ASSERT_TRUE(runUntil([&] {
        return p->st.sw.Online && sim.commands().contains(QStringLiteral("AP?"))
               && sim.commands().count("AZ?") >= 2;
    }, ReconnectMs + 8000)) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(p->frame.field(Fld::Text_Online).text, QStringLiteral("Online"));
    EXPECT_TRUE(p->st.sw.ParamsLoaded);
    EXPECT_FALSE(p->st.sw.CommBusy);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// Bytes of everything the simulator took as noise rather than a command, in order.
QByteArray noiseBytes(const QList<sim::ReceivedCommand>& log)
{
    QByteArray bytes;
    // Entries whose text starts with "? " are the ones the simulator took as noise. Concatenating
    // their raw bytes lets a sequence spread over several entries be counted as one.
    for (const sim::ReceivedCommand& c : log)
        if (c.text.startsWith(QStringLiteral("? ")))
            bytes += c.raw;
    return bytes;
}

TEST_F(ProgramE2E, ExitHangsUpInNormalModeOnly)
{
    useVirtualTime();
    struct Case {
        std::uint8_t serviceMode;
        bool hangUp;
    };
    // Service mode 0 expects exactly one "+++ATH\r" on exit, and mode 1 expects none.
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.serviceMode);
        // Each case resets the program, so the next one builds a fresh Program from the same ini
        // file and attaches the parts, the onEnd counter and virtual time again.
        if (!program) {
            program = std::make_unique<Program>(reporter, dir.filePath("korqmt4.ini"));
            p = std::make_unique<ProgramParts>(*program);
            program->onEnd = [this] { ++ended; };
            useVirtualTime();
        }
        ended = 0;
        sim.clearCommands();
        ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
        p->st.sw.ServiceMode = c.serviceMode;
        p->mainWindow.close();   // the close box runs the exit
        EXPECT_EQ(ended, 1);
        // The count is taken only after the program is destroyed and 400 ms have run, so the log
        // includes what is sent up to and during teardown.
        endVirtualTime();
        program.reset();
        runFor(400);
        EXPECT_EQ(noiseBytes(sim.commandLog()).count("+++ATH\r"), c.hangUp ? 1 : 0)
            << sim.commands().join(' ').toStdString();
    }
}

TEST_F(ProgramE2E, ExitThroughTheRunningApplicationHangsUpOnce)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    // As in the real program: the end quits the application, which closes its windows.
    program->onEnd = nullptr;
    sim.clearCommands();
    // The click is queued with a 0 ms delay so that it runs inside the event loop started by exec
    // below.
    QTimer::singleShot(0, p->mainWindow.findChild<QToolButton*>(QStringLiteral("Command_EXIT")),
                       &QToolButton::click);
    // If the exit never quits the application, this timer ends the loop with code 2 after 5000 ms,
    // so the test fails instead of blocking.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stuck.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    endVirtualTime();
    program.reset();
    runFor(400);
    // The exit button and the closing of windows when the application quits both go through the
    // end, yet the hang-up must appear only once.
    EXPECT_EQ(noiseBytes(sim.commandLog()).count("+++ATH\r"), 1)
        << sim.commands().join(' ').toStdString();
}

}
