// The link against the converter simulator on a pseudo-terminal, in virtual time: the link's
// clock stands until its timers are run, and the simulator follows the same clock.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "link/link_timer_set.h"
#include "link/main_loop.h"
#include "link/modul_comm.h"
#include "link/posix_comm_port.h"
#include "link/settings_file.h"
#include "support/link_fakes.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"
#include "support/sim_fixture.h"
#include "support/timed_link.h"
#include "support/virtual_time.h"

namespace {

class LinkE2E : public SimFixture, public TimedLink<PosixCommPort> {
protected:
    LinkE2E() : TimedLink(QDateTime::currentDateTime()) {}

    void SetUp() override
    {
        SimFixture::SetUp();
        sim.setTimeSource([this] { return ctx.clock.monotonicMs(); });
        port.setLinePeer(&peer);
        timers.TimerInit();
    }
    void TearDown() override
    {
        for (LinkTimer t : {LinkTimer::Timer_Hauptprogrammschleife, LinkTimer::Timer_Watchdog,
                            LinkTimer::Timer_Reconnect})
            timers.setTimerEnabled(t, false);
        if (port.portOpen())
            port.setPortOpen(false);
        sim.setTimeSource({});
        SimFixture::TearDown();
    }
    SimLinePeer peer{sim};

    // Runs the link's timers in virtual time until `done` or the time is up.
    bool runUntil(const std::function<bool()>& done, int timeoutMs)
    {
        return virtual_time::runUntil(ctx.scheduler, port, done, timeoutMs);
    }
};

TEST_F(LinkE2E, IdentifiesPollsAndReconnectsAfterSilence)
{
    // Start-up: identification and version texts.
    comm.Verbindung_prüfen();
    ASSERT_TRUE(st.sw.Online) << reporter.boxes.size();
    EXPECT_TRUE(st.sw.DeviceIdentified);
    comm.V25_Versionsstring_anfordern();
    EXPECT_EQ(st.link.VersionText1, "V  4.05.193    ");
    EXPECT_EQ(st.link.VersionText2, "ADSP 2.10 SIM   ");
    EXPECT_EQ(view.Text_Version, "V  4.05.193       ADSP 2.10 SIM   ");

    // Polling: the live state every tick, the status after every fourth reply, the set once.
    st.sw.setPollingActive(true);
    st.req.raise(Request::ReadState);
    timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= 9; }, 10000));
    QStringList cmds = sim.commands();
    EXPECT_EQ(cmds.mid(0, 2), (QStringList{"AV?", "Av?"}));
    EXPECT_EQ(cmds.count("AP?"), 1);
    EXPECT_EQ(seams.paramsLoaded, 1);
    QStringList polls = cmds.mid(2);
    polls.removeAll("AP?");
    int sinceStatus = 0;
    for (const QString& c : polls) {
        if (c == "AZ?") {
            ++sinceStatus;
        } else {
            EXPECT_EQ(c, "AY?");
            EXPECT_EQ(sinceStatus, 4) << cmds.join(' ').toStdString();
            sinceStatus = 0;
        }
    }
    EXPECT_GE(polls.count("AY?"), 2);
    EXPECT_GE(seams.statusDecoded, 2);
    EXPECT_TRUE(reporter.boxes.isEmpty());

    // The converter falls silent: offline after the live-state time-out, identification retried.
    sim::Faults silent;
    silent.silent = true;
    sim.setFaults(silent);
    ASSERT_TRUE(runUntil([&] { return !st.sw.Online; }, 10000));
    EXPECT_TRUE(runUntil([&] { return view.Text_Online == "Offline"; }, 3000));
    sim.clearCommands();
    // One identification every 10 s of the profile.
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AV?") >= 2; }, 25000));
    EXPECT_FALSE(st.sw.Online);
    const QList<sim::ReceivedCommand> tries = sim.commandLog();
    EXPECT_GE(tries[1].msSinceStart - tries[0].msSinceStart, 10000);

    // It answers again: identified, the set is read again and polling resumes.
    sim.clearFaults();
    ASSERT_TRUE(runUntil([&] { return st.sw.Online; }, 12000));
    ASSERT_TRUE(runUntil([&] { return seams.paramsLoaded >= 2 && seams.stateDecoded > 10; }, 10000));
    sim.clearCommands();
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= 2; }, 5000));
    EXPECT_EQ(view.Text_Online, "Online");
    EXPECT_FALSE(st.sw.CommBusy);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

}
