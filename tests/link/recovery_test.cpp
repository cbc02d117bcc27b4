// The link recovers from every way it can fail, by itself and with nobody clicking: offline,
// the converter asked again every 10 s, and polling again at most 11 s after the fault has
// ended. Its boxes never hold it. In virtual time, on a scripted port.
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "link/link_timer_set.h"
#include "link_rig.h"
#include "support/timed_link.h"

namespace {

struct RecoveryRig : TimedLink<FakeCommPort> {
    int restarts = 0;

    RecoveryRig() : TimedLink(QDateTime(QDate(2026, 3, 2), QTime(10, 0)))
    {
        timers.setProgrammstart0([this] { ++restarts; });
        timers.TimerInit();
        timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
        reporter.leaveNoticesOpen(true);   // nobody clicks
        settings.Write_korqmt_Init();
        st.sw.ComPort = QStringLiteral("1");
        answer();
        // Identified, the set loaded, polling.
        st.sw.Online = st.sw.DeviceIdentified = st.sw.ParamsLoaded = true;
        st.sw.setPollingActive(true);
        st.req.raise(Request::ReadState);
        timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
        timers.WatchdogReset();
    }
    void answer() { answerPolls(port); }
    qint64 now() const { return ctx.clock.monotonicMs(); }
    void advance(qint64 ms) { ctx.scheduler.advance(ms); }
    // When `command` was first written at or after `t`; -1: not yet.
    qint64 firstAfter(const QString& command, qint64 t) const
    {
        const QStringList log = port.commandLog();
        for (int i = 0; i < log.size() && i < port.outputAt.size(); ++i)
            if (log[i] == command && port.outputAt[i] >= t)
                return port.outputAt[i];
        return -1;
    }
    int countBetween(const QString& command, qint64 from, qint64 to) const
    {
        const QStringList log = port.commandLog();
        int n = 0;
        for (int i = 0; i < log.size() && i < port.outputAt.size(); ++i)
            n += log[i] == command && port.outputAt[i] >= from && port.outputAt[i] < to;
        return n;
    }
};

struct FaultCase {
    const char* name;
    std::function<void(RecoveryRig&)> begin;
    std::function<void(RecoveryRig&)> end;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, PollingResumesWithin11SecondsOfTheFaultsEnd)
{
    const FaultCase& c = GetParam();
    RecoveryRig rig;
    rig.advance(2000);
    ASSERT_TRUE(rig.st.sw.Online);

    c.begin(rig);
    rig.advance(40000);
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    // Offline, the converter is asked every 10 s: no poll, no flood of identifications.
    const qint64 lateInFault = rig.now() - 30000;
    EXPECT_EQ(rig.countBetween("AZ?", lateInFault, rig.now()), 0);
    EXPECT_LE(rig.countBetween("AV?", lateInFault, rig.now()), 3);

    const qint64 faultEnd = rig.now();
    c.end(rig);
    rig.advance(12000);
    const qint64 polled = rig.firstAfter("AZ?", faultEnd);
    ASSERT_GE(polled, 0) << rig.port.commandLog().join(' ').toStdString();
    EXPECT_LE(polled - faultEnd, 11000);
    EXPECT_TRUE(rig.st.sw.Online);
    // The set is read again once the converter is back.
    EXPECT_GE(rig.firstAfter("AP?", faultEnd), 0);

    // The boxes said so without holding the link, one of a kind at a time.
    for (const ReportedBox& b : rig.reporter.boxes)
        EXPECT_FALSE(b.waited) << b.text.toStdString();
    EXPECT_LE(rig.reporter.mostOfOneKindOnScreen, 1);
    EXPECT_LE(rig.reporter.boxes.size(), 4);
    EXPECT_EQ(rig.restarts, 0);   // the ticks went on all the time
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        FaultCase{"SilentConverter", [](RecoveryRig& r) { r.port.silence(); },
                  [](RecoveryRig& r) { r.answer(); }},
        FaultCase{"WrongIdentification",
                  [](RecoveryRig& r) {
                      r.port.silence();
                      r.port.answerAlways("AV?", Replies::ident("NXR4"));
                  },
                  [](RecoveryRig& r) { r.answer(); }},
        FaultCase{"PortCannotBeOpened",   // no permission, not a tty
                  [](RecoveryRig& r) { r.port.failOpen(8012, "Permission denied"); },
                  [](RecoveryRig& r) { r.port.failOpen(0); }},
        FaultCase{"DeviceVanishedFromBothPorts",
                  [](RecoveryRig& r) {
                      r.port.setMissing(1, true);
                      r.port.setMissing(2, true);
                  },
                  [](RecoveryRig& r) { r.port.setMissing(1, false); }},
        FaultCase{"DeviceVanishedAndCameBackOnTheOtherPort",
                  [](RecoveryRig& r) {
                      r.port.setMissing(1, true);
                      r.port.setMissing(2, true);
                  },
                  [](RecoveryRig& r) { r.port.setMissing(2, false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Recovery, AVanishedDeviceIsReportedOnceAndSwitchesPortsAsTheSetUpFails)
{
    RecoveryRig rig;
    rig.advance(2000);
    rig.port.setMissing(1, true);
    rig.port.setMissing(2, true);
    // The poll fails, then every identification tries both ports in turn and stays on the
    // other one: the port changes with every try, 10 s apart.
    QStringList ports;
    rig.advance(5000);
    for (int i = 0; i < 3; ++i) {
        ports << rig.st.sw.ComPort;
        rig.advance(10000);
    }
    EXPECT_EQ(ports, (QStringList{"2", "1", "2"}));
    // Said once, by the poll that met it; the tries on both ports add nothing.
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
    EXPECT_EQ(rig.reporter.boxes[0].text, "V25-Zustand anfordern\r\n8020\r\nSchnittstelle nicht vorhanden ("
                                              + commDevicePath(1) + ": No such file or directory)");
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_TRUE(rig.timers.isTimerEnabled(LinkTimer::Timer_Reconnect));
}

TEST(Recovery, AParameterReadWithoutAnswerNeitherStopsNorSlowsThePolling)
{
    RecoveryRig rig;
    rig.st.sw.ParamsLoaded = false;
    rig.port.answerOnce("AP?", QByteArray());   // no answer to this one request
    rig.advance(330);   // the first tick: "AZ?", then "AP?" waits its 5 s
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].text, "TimeOut: Parametersatz anfordern! ");
    EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
    EXPECT_FALSE(rig.reporter.boxes[0].waited);
    EXPECT_TRUE(rig.st.sw.Online);

    // The box stays on screen; the next tick reads the set and polling keeps its rate.
    const qint64 from = rig.now();
    rig.advance(3300);
    EXPECT_TRUE(rig.st.sw.ParamsLoaded);
    EXPECT_GE(rig.countBetween("AZ?", from, rig.now()), 9);
    EXPECT_EQ(rig.reporter.onScreen().size(), 1);
}

TEST(Recovery, AStalledAutomaticTripFetchTellsTheRecordingAndAsksForNothingItself)
{
    RecoveryRig rig;
    rig.advance(1000);
    // The automatic fetch after a trip: its status request, Timer_FAZ, then "AZA".
    LinkBusy::hold(rig.st.sw);
    rig.comm.Fahrtaufzeichnung_anfordern(tripRecordReception(60, true, false, rig.now()));
    rig.port.arrive(QByteArray(1000, 'x'));   // and then no more
    rig.advance(5200);
    // The recording is told (it asks once more, then says it); the link says nothing itself.
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
    EXPECT_EQ(rig.seams.tripFailures, 1);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.req.AutoTripRecordRequest);
    EXPECT_FALSE(rig.st.req.ReadTripRecordsRequest);

    // Polling keeps its rate from there on.
    const qint64 from = rig.now();
    rig.advance(3300);
    EXPECT_GE(rig.countBetween("AZ?", from, rig.now()), 9);
    EXPECT_LE(rig.countBetween("AY?", from, rig.now()), 3);   // the status after every 4th poll only
    EXPECT_EQ(rig.countBetween("AZA", from, rig.now()), 0);
}

TEST(Recovery, AStalledManualTripFetchLeavesTheAutomaticRecordingAlone)
{
    RecoveryRig rig;
    LinkBusy::hold(rig.st.sw);
    rig.comm.Fahrtaufzeichnung_anfordern(tripRecordReception(60, false, true, rig.now()));
    rig.advance(5200);
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_FALSE(rig.seams.tripFor.recording);
    EXPECT_FALSE(rig.st.sw.CommBusy);
}

}
