// The link's timers in virtual time, alone and driving the polling loop.
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "common/link_pause.h"
#include "link/link_timer_set.h"
#include "link/main_loop.h"
#include "link_rig.h"
#include "support/timed_link.h"

namespace {

struct TimerRig : TimedLink<FakeCommPort> {
    int restarts = 0;

    TimerRig() : TimedLink(QDateTime(QDate(2026, 3, 2), QTime(10, 0)))
    {
        timers.setProgrammstart0([this] { ++restarts; });
        timers.TimerInit();
    }
    bool on(LinkTimer t) { return timers.isTimerEnabled(t); }
    void advance(qint64 ms) { ctx.scheduler.advance(ms); }
};

TEST(Profiles, DirectAndModemIntervals)
{
    TimerRig rig;
    using T = LinkTimer;
    const QList<QPair<LinkTimer, int>> direct{
        {T::Timer_Hauptprogrammschleife, 330}, {T::Timer_Reconnect, 10000}, {T::Timer_Watchdog, 5000},
        {T::Timer_Rest_Ereignislog, 800}, {T::Timer_Grafikdatensätze, 50}, {T::Timer_FAZ, 1000},
        {T::Timer_Blinklicht_ein, 500}, {T::Timer_Blinklicht_aus, 1000}, {T::Timer_Commcount, 500}};
    for (const auto& [t, ms] : direct)
        EXPECT_EQ(rig.timers.timer(t).interval(), ms) << rig.timers.timer(t).name().toStdString();
    rig.timers.TimerInitModem();
    EXPECT_EQ(rig.timers.timer(T::Timer_Hauptprogrammschleife).interval(), 500);
    EXPECT_EQ(rig.timers.timer(T::Timer_Watchdog).interval(), 10000);
    EXPECT_EQ(rig.timers.timer(T::Timer_Rest_Ereignislog).interval(), 3000);
    EXPECT_EQ(rig.timers.timer(T::Timer_Grafikdatensätze).interval(), 100);
    EXPECT_EQ(rig.timers.timer(T::Timer_Reconnect).interval(), 10000);   // not in the modem profile
}

TEST(Profiles, SetTheTimersOfTheOtherForms)
{
    TimerRig rig;
    IntervalTimer t1(rig.ctx.scheduler, "Timer1", 0), t2(rig.ctx.scheduler, "Timer2", 0),
        weiter(rig.ctx.scheduler, "Timer_Weiter", 0), grafik(rig.ctx.scheduler, "Timer1", 0);
    rig.timers.setProfileTimers({.Startseite_Timer1 = &t1,
                                  .Startseite_Timer2 = &t2,
                                  .Startseite_Timer_Weiter = &weiter,
                                  .Fahrtaufzeichnung_Grafik_Timer1 = &grafik});
    rig.timers.TimerInit();
    EXPECT_EQ(QList<int>({t1.interval(), t2.interval(), weiter.interval(), grafik.interval()}),
              QList<int>({100, 500, 3000, 3000}));
    rig.timers.TimerInitModem();
    EXPECT_EQ(QList<int>({t1.interval(), t2.interval(), weiter.interval(), grafik.interval()}),
              QList<int>({100, 300, 5000, 3000}));
}

TEST(Profiles, OnceTheModemWindowWasClosedTheModemProfileHoldsAfterEveryRestart)
{
    TimerRig rig;
    using T = LinkTimer;
    auto intervals = [&] {
        return QList<int>({rig.timers.timer(T::Timer_Hauptprogrammschleife).interval(),
                           rig.timers.timer(T::Timer_Watchdog).interval(),
                           rig.timers.timer(T::Timer_Rest_Ereignislog).interval(),
                           rig.timers.timer(T::Timer_Grafikdatensätze).interval()});
    };
    const QList<int> direct{330, 5000, 800, 50}, modem{500, 10000, 3000, 100};
    rig.timers.Timer_Verzögerung_Parametersatz().setEnabled(true);   // a window was closed
    EXPECT_EQ(intervals(), direct);
    rig.advance(1000);
    EXPECT_EQ(intervals(), modem);
    rig.timers.TimerInit();   // the start procedure runs again
    EXPECT_EQ(intervals(), direct);
    rig.advance(1000);
    EXPECT_EQ(intervals(), modem);
    EXPECT_TRUE(rig.timers.Timer_Verzögerung_Parametersatz().isEnabled());
}

TEST(Watchdog, FiresWhenNotReArmedAndRestarts)
{
    TimerRig rig;
    rig.st.sw.Online = true;
    rig.st.sw.AutoFetchRunning = 1;
    rig.timers.WatchdogReset();
    rig.advance(4900);
    rig.timers.WatchdogReset();
    rig.advance(4900);
    EXPECT_EQ(rig.restarts, 0);
    rig.advance(100);
    EXPECT_EQ(rig.restarts, 1);
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_EQ(rig.st.sw.AutoFetchRunning, 0);
    EXPECT_EQ(rig.view.Text_Online, "Offline");
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Watchdog));   // stays armed
}

TEST(Commcount, FiresOnceAndFreesTheLink)
{
    TimerRig rig;
    LinkBusy::hold(rig.st.sw);
    rig.advance(500);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.st.req.ReadStateRequest);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Commcount));
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Watchdog));
}

TEST(Lamp, RedAlsoMarksTheParameterFieldUnloaded)
{
    TimerRig rig;
    rig.st.sw.LanguageCode = 1;
    rig.timers.ActivityLampRed();
    EXPECT_EQ(rig.view.Option1Back, 0xFFu);
    EXPECT_EQ(rig.view.Option1Fore, 0xFFFFFFu);
    EXPECT_EQ(rig.view.Text_Option1, "parameter");
}

// The lamp's colour over time, recorded by the view.
class LampRecorder : public RecordingLinkView {
public:
    QList<QPair<qint64, BgrColour>> seen;
    Clock* clock = nullptr;
    void setText_Blinklicht_BackColor(BgrColour c) override { seen << qMakePair(clock->monotonicMs(), c); }
};

TEST(Lamp, ColourSequence)
{
    RecordingReporter reporter;
    AppContext ctx(reporter);
    ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    FakeCommPort port(ctx.clock);
    LampRecorder view;
    view.clock = &ctx.clock;
    RecordingSeams seams(ctx.state);
    LinkClients clients = recordingClients(view, seams);
    LinkTimerSet timers(ctx, port, clients);
    timers.TimerInit();
    timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
    timers.ActivityLampOrange();
    ctx.scheduler.advance(300);
    timers.ActivityLampGreen();
    ctx.scheduler.advance(1000);
    EXPECT_EQ(view.seen, (QList<QPair<qint64, BgrColour>>{{0, 0x80FF}, {300, 0x8000}, {800, 0xC0FFC0}}));
}

TEST(Blink, GreenForOneSecondPaleForHalfASecond)
{
    TimerRig rig;
    rig.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, true);
    QList<BgrColour> at;
    for (int i = 0; i < 6; ++i) {
        rig.advance(250);
        at << rig.view.Option1Back;
    }
    const BgrColour g = rig.st.colours.green, p = 0xC0FFC0;
    // green from 500 ms, pale from 1500 ms, green again from 2000 ms
    EXPECT_EQ(at, (QList<BgrColour>{0, g, g, g, g, p}));
    rig.advance(250);   // 1750
    EXPECT_EQ(rig.view.Option1Back, p);
    rig.advance(250);   // 2000
    EXPECT_EQ(rig.view.Option1Back, g);
}

// ---- trip record -----------------------------------------------------------------------------

// The record of `samples` samples asked for, as the polling loop asks for it.
void startTripReception(TimerRig& rig, int samples)
{
    rig.timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
    LinkBusy::hold(rig.st.sw);
    rig.st.link.TripSampleCount = std::int16_t(samples);
    rig.comm.Fahrtaufzeichnung_anfordern();
}

struct TripReception : ::testing::Test {
    TimerRig rig;
    void start(int samples) { startTripReception(rig, samples); }
};

TEST_F(TripReception, ShowsProgressAndHandsOnTheWholeRecord)
{
    start(100);
    const QByteArray record = Replies::tripRecord(100);
    rig.port.arrive(record.left(2900));
    rig.advance(50);
    EXPECT_EQ(rig.view.Text_Option3, "Datensätze werden gelesen: 50");
    EXPECT_TRUE(rig.st.sw.CommBusy);
    rig.port.arrive(record.mid(2900));
    rig.advance(50);
    EXPECT_EQ(rig.view.Text_Option3, "Datensätze wurden geladen: 100");
    EXPECT_EQ(rig.seams.tripRecord, record);
    EXPECT_EQ(rig.seams.tripsReceived, 1);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Grafikdatensätze));
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Hauptprogrammschleife));
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Watchdog));
}

TEST_F(TripReception, RecordWithoutItsLastTwoBytesIsNotComplete)
{
    start(10);
    rig.port.arrive(Replies::tripRecord(10).left(58 * 10 + 1));
    rig.advance(1000);
    EXPECT_EQ(rig.seams.tripsReceived, 0);
    EXPECT_TRUE(rig.st.sw.CommBusy);
}

TEST_F(TripReception, AStalledReceptionEndsWithAReportAndFreesTheLink)
{
    start(100);
    rig.port.arrive(QByteArray(1000, 'x'));
    rig.advance(4900);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
    rig.port.arrive(QByteArray(10, 'x'));   // growth restarts the bound
    rig.advance(4900);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    rig.advance(200);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Grafikdatensätze));
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.reporter.boxes[0].text, "TimeOut: Fahrtaufzeichnung anfordern! ");
    EXPECT_EQ(rig.reporter.boxes[0].title, "COM1");
    EXPECT_EQ(rig.seams.tripsReceived, 0);
    EXPECT_TRUE(rig.st.req.ReadStateRequest);
}

TEST_F(TripReception, ThePauseOfTheBuildHoldsTheLinkAndThePollingLoopUntilItEnds)
{
    LinkPause pause{rig.ctx};
    bool built = false, busyWhenBuilt = true;
    rig.seams.onTripRecord = [&] {
        pause.pause(1000, [&] {
            built = true;
            busyWhenBuilt = rig.st.sw.CommBusy;
        });
    };
    answerPolls(rig.port);
    rig.st.sw.Online = true;
    rig.st.sw.ParamsLoaded = true;
    rig.st.sw.DeviceIdentified = true;
    rig.st.sw.setPollingActive(true);
    start(10);
    rig.port.arrive(Replies::tripRecord(10));
    rig.advance(50);
    ASSERT_EQ(rig.seams.tripsReceived, 1);
    EXPECT_TRUE(rig.st.sw.LinkPaused);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.st.req.ReadStateRequest);
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Hauptprogrammschleife));

    // The loop's timer keeps ticking for that second, but no step runs and nothing is sent.
    const QStringList sent = rig.port.commandLog();
    rig.view.Command_Pause.clear();
    rig.view.Text_Zeit.clear();
    rig.advance(999);
    EXPECT_EQ(rig.port.commandLog(), sent);
    EXPECT_EQ(rig.view.Command_Pause, QString());
    EXPECT_EQ(rig.view.Text_Zeit, QString());
    EXPECT_FALSE(built);
    EXPECT_TRUE(rig.st.sw.CommBusy);

    // Then the build goes on with the link free, and the next tick polls the live state.
    rig.advance(1);
    EXPECT_TRUE(built);
    EXPECT_FALSE(busyWhenBuilt);   // the reception's release took effect as the pause ended
    EXPECT_FALSE(rig.st.sw.LinkPaused);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    rig.advance(330);
    EXPECT_EQ(rig.view.Command_Pause, QStringLiteral("I I"));
    EXPECT_TRUE(rig.port.commandLog().mid(sent.size()).contains(QStringLiteral("AZ?")))
        << rig.port.commandLog().join(' ').toStdString();
}

// A command that frees the link before it waits for the technician (the parameter-file
// commands do) leaves it to the record coming in: the polling loop sends nothing until the
// record is in.
TEST_F(TripReception, AReleaseWhileTheRecordComesInLeavesTheLinkToTheReception)
{
    answerPolls(rig.port);
    rig.st.sw.Online = true;
    rig.st.sw.ParamsLoaded = true;
    rig.st.sw.DeviceIdentified = true;
    rig.st.sw.setPollingActive(true);
    rig.st.req.raise(Request::AutoTripRecord);   // the step that would ask for the count again
    start(100);
    const QByteArray record = Replies::tripRecord(100);
    rig.port.arrive(record.left(2900));
    rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    const QStringList sent = rig.port.commandLog();
    LinkBusy::release(rig.st.sw);
    rig.advance(2000);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.port.commandLog(), sent);
    rig.port.arrive(record.mid(2900));
    rig.advance(50);
    EXPECT_EQ(rig.seams.tripRecord, record);
    EXPECT_FALSE(rig.st.sw.Receiving);
    rig.advance(1000);   // the link is free again: the loop polls
    EXPECT_TRUE(rig.port.commandLog().mid(sent.size()).contains(QStringLiteral("AZ?")))
        << rig.port.commandLog().join(' ').toStdString();
}

// While a dialog or box waits for the technician, a record is only collected: complete, or
// stalled, it ends once the answer is given; the polling loop and the watchdog stay as the
// dialog stopped them meanwhile.
TEST(TripReceptionUnderADialog, ARecordEndsOnlyOnceTheDialogOpenMeanwhileIsAnswered)
{
    struct Case {
        const char* name;
        int bytes;   // of a record of 100 samples
        bool received;
    };
    for (const Case& c : {Case{"complete", 100 * 58 + 2, true}, Case{"stalled", 1000, false}}) {
        SCOPED_TRACE(c.name);
        TimerRig r;
        startTripReception(r, 100);
        r.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, false);
        r.timers.setTimerEnabled(LinkTimer::Timer_Watchdog, false);
        {
            ModalWaits::Open dialog(r.ctx.modalWaits);
            r.port.arrive(Replies::tripRecord(100).left(c.bytes));
            r.advance(20000);
            EXPECT_EQ(r.seams.tripsReceived, 0);
            EXPECT_TRUE(r.reporter.boxes.isEmpty());
            EXPECT_TRUE(r.st.sw.CommBusy);
            EXPECT_TRUE(r.on(LinkTimer::Timer_Grafikdatensätze));
            EXPECT_FALSE(r.on(LinkTimer::Timer_Hauptprogrammschleife));
            EXPECT_FALSE(r.on(LinkTimer::Timer_Watchdog));
            EXPECT_EQ(r.restarts, 0);
        }
        r.advance(50);
        EXPECT_EQ(r.seams.tripsReceived, c.received ? 1 : 0);
        EXPECT_EQ(r.reporter.boxes.size(), c.received ? 0 : 1);
        EXPECT_FALSE(r.st.sw.CommBusy);
        EXPECT_FALSE(r.on(LinkTimer::Timer_Grafikdatensätze));
        EXPECT_TRUE(r.on(LinkTimer::Timer_Hauptprogrammschleife));
        EXPECT_TRUE(r.on(LinkTimer::Timer_Watchdog));
    }
}

// ---- event log -------------------------------------------------------------------------------

// A rig whose start-up countdown is off; the whole log is asked for with the link held, as the
// polling loop does.
struct LogRig : TimerRig {
    LogRig() { timers.timer(LinkTimer::Timer_Commcount).setEnabled(false); }
    void askForWholeLog()
    {
        LinkBusy::hold(st.sw);
        comm.Ereignislog_alle_anfordern();
    }
};

TEST(EventLogReception, EmptyLogIsShownAfterTheFirstInterval)
{
    LogRig rig;
    rig.askForWholeLog();
    rig.advance(799);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    rig.advance(1);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.view.RichTextBox1, "Das Ereignislog ist leer !");
    EXPECT_EQ(rig.view.Label1, "Das Ereignislog ist leer !");
    EXPECT_EQ(rig.seams.eventLogsReceived, 0);
}

TEST(EventLogReception, StreamingLogIsTaken50MsAfterItsLastByte)
{
    LogRig rig;
    rig.askForWholeLog();
    rig.port.arrive(QByteArray(100, 'e'));
    rig.advance(800);
    rig.port.arrive(QByteArray(190, 'e'));
    rig.advance(50);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    rig.advance(50);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.seams.eventLog.size(), 290);
    EXPECT_EQ(rig.seams.eventLogsReceived, 1);
    EXPECT_EQ(rig.view.Label1, "Einen Moment bitte ................");
    EXPECT_EQ(rig.timers.timer(LinkTimer::Timer_Rest_Ereignislog).interval(), 800);
}

// A log that has come in while a dialog waits for the technician is taken once it is answered;
// until then the link stays with the reception.
TEST(EventLogReception, ALogCompleteWhileADialogWaitsIsTakenOnceItIsAnswered)
{
    LogRig rig;
    rig.askForWholeLog();
    {
        ModalWaits::Open dialog(rig.ctx.modalWaits);
        LinkBusy::release(rig.st.sw);   // as a command does before its dialog
        rig.port.arrive(QByteArray(290, 'e'));
        rig.advance(5000);
        EXPECT_EQ(rig.seams.eventLogsReceived, 0);
        EXPECT_TRUE(rig.st.sw.CommBusy);
    }
    rig.advance(50);
    EXPECT_EQ(rig.seams.eventLogsReceived, 1);
    EXPECT_EQ(rig.seams.eventLog.size(), 290);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_FALSE(rig.st.sw.Receiving);
}

// The view's look started before its request went out (the log's open dialog then withdraws
// the request): with no reply asked for, it ends after its interval whatever is open.
TEST(EventLogReception, ALookWithoutARequestEndsWhileADialogIsOpen)
{
    TimerRig rig;
    rig.timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
    rig.port.setPortOpen(true);   // as the earlier polls left it
    rig.timers.setTimerEnabled(LinkTimer::Timer_Rest_Ereignislog, true);
    ModalWaits::Open dialog(rig.ctx.modalWaits);
    rig.advance(800);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Rest_Ereignislog));
    EXPECT_EQ(rig.view.RichTextBox1, "Das Ereignislog ist leer !");
}

// A reception stopped while its log streamed in (a terminal took the port): the part received
// is not decoded, and the next request's reception still waits its whole first interval before
// it calls the log empty.
TEST(EventLogReception, AReceptionStoppedWhileStreamingLeavesTheFirstIntervalForTheNext)
{
    LogRig rig;
    rig.askForWholeLog();
    rig.port.arrive(QByteArray(100, 'e'));
    rig.advance(800);   // the log grows: the next look is due 50 ms on
    ASSERT_TRUE(rig.on(LinkTimer::Timer_Rest_Ereignislog));
    ASSERT_TRUE(endEventLogReception(rig.st, rig.timers));
    EXPECT_TRUE(rig.st.sw.CommBusy);   // with whoever took the port
    LinkBusy::release(rig.st.sw);
    rig.advance(1000);
    EXPECT_EQ(rig.seams.eventLogsReceived, 0);
    EXPECT_TRUE(rig.view.RichTextBox1.isEmpty()) << rig.view.RichTextBox1.toStdString();

    rig.askForWholeLog();
    rig.advance(799);
    EXPECT_TRUE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.view.RichTextBox1.isEmpty()) << rig.view.RichTextBox1.toStdString();
    rig.advance(1);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_EQ(rig.view.RichTextBox1, "Das Ereignislog ist leer !");
}

// ---- the loop with its timers ----------------------------------------------------------------

TEST(LinkLoop, SilentConverterIsAskedEveryTenSecondsUntilItAnswers)
{
    TimerRig rig;
    rig.port.answerAlways("AZ?", Replies::state());
    rig.port.answerAlways("AY?", Replies::status());
    rig.port.answerAlways("AP?", Replies::params());
    rig.st.sw.Online = rig.st.sw.DeviceIdentified = rig.st.sw.ParamsLoaded = true;
    rig.st.sw.setPollingActive(true);
    rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    rig.advance(2000);
    EXPECT_TRUE(rig.st.sw.Online);

    rig.port.silence();
    rig.port.outputs.clear();
    rig.advance(330);   // "AZ?" times out (5 s), the next tick's "AV?" (1 s)
    rig.advance(330);
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_EQ(rig.port.commandLog(), (QStringList{"AZ?", "AV?"}));
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Reconnect));
    rig.port.outputs.clear();
    rig.advance(10000);
    EXPECT_EQ(rig.port.commandLog(), QStringList{"AV?"});
    EXPECT_EQ(rig.restarts, 0);   // the ticks keep the watchdog quiet

    rig.port.answerAlways("AV?", Replies::ident());
    rig.port.answerAlways("Av?", Replies::version("V4", "rzd"));
    rig.port.answerAlways("AZ?", Replies::state());
    rig.port.answerAlways("AP?", Replies::params());
    rig.port.outputs.clear();
    rig.advance(11000);
    EXPECT_TRUE(rig.st.sw.Online);
    const QStringList log = rig.port.commandLog();
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log.mid(0, 4), (QStringList{"AV?", "Av?", "AZ?", "AP?"}));
    EXPECT_EQ(rig.seams.paramsLoaded, 1);
}

}
