// The link's timers in virtual time, alone and driving the polling loop.
#include <gtest/gtest.h>

#include "common/link_busy.h"
#include "common/link_pause.h"
#include "link/link_timer_set.h"
#include "link/main_loop.h"
#include "link_rig.h"
#include "timer_rig.h"

namespace {

TEST(Profiles, DirectAndModemIntervals)
{
    TimerRig rig;
    using T = LinkTimer;
    // The rig starts in the direct profile. TimerInitModem below rewrites four of these intervals
    // and leaves Reconnect at 10000.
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
    // Created with interval 0, so every value checked below comes from the profile calls.
    IntervalTimer t1(rig.ctx.scheduler, "Timer1", 0), t2(rig.ctx.scheduler, "Timer2", 0),
        weiter(rig.ctx.scheduler, "Timer_Weiter", 0), grafik(rig.ctx.scheduler, "Timer1", 0);
    rig.timers.setProfileTimers({.Startseite_Timer1 = &t1,
                                  .Startseite_Timer2 = &t2,
                                  .Startseite_Timer_Weiter = &weiter,
                                  .Fahrtaufzeichnung_Grafik_Timer1 = &grafik});
    rig.timers.TimerInit();
    // Timer1 and the graphics timer keep 100 and 3000 in both profiles. Only Timer2 (500 to 300)
    // and Timer_Weiter (3000 to 5000) differ.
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
    // Enabling the delay timer changes nothing at once. Its firing after 1000 ms switches to the
    // modem profile.
    rig.timers.Timer_Verzögerung_Parametersatz().setEnabled(true);   // a window was closed
    EXPECT_EQ(intervals(), direct);
    rig.advance(1000);
    EXPECT_EQ(intervals(), modem);
    // TimerInit puts the direct values back but leaves the delay timer enabled, so the next 1000
    // ms switch to modem again.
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
    // The first re-arm at 0 and the second at 4900 move the deadline to 9900. So at 9800 there is
    // no restart yet, and the next 100 ms bring exactly one.
    rig.timers.WatchdogReset();
    rig.advance(4900);
    rig.timers.WatchdogReset();
    rig.advance(4900);
    EXPECT_EQ(rig.restarts, 0);
    rig.advance(100);
    EXPECT_EQ(rig.restarts, 1);
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_EQ(rig.view.Text_Online, "Offline");
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Watchdog));   // stays armed
}

TEST(Commcount, FiresOnceAndFreesTheLink)
{
    TimerRig rig;
    LinkBusy::hold(rig.st.sw);
    // The 500 ms countdown fires once: it frees the link, raises a live-state read and disables
    // itself, while the watchdog stays armed.
    rig.advance(500);
    EXPECT_FALSE(rig.st.sw.CommBusy);
    EXPECT_TRUE(rig.st.req.ReadStateRequest);
    EXPECT_FALSE(rig.on(LinkTimer::Timer_Commcount));
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Watchdog));
}

TEST(Lamp, RedAlsoMarksTheParameterFieldUnloaded)
{
    TimerRig rig;
    // Language code 1 selects the English field text.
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
    // Each colour change is stored with the clock's monotonic time. The clock is dereferenced on
    // every call, so it must be set before the first lamp call.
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
    // The stack is built by hand so that the recording view is the LampRecorder.
    LinkTimerSet timers(ctx, clients);
    timers.TimerInit();
    timers.timer(LinkTimer::Timer_Commcount).setEnabled(false);
    timers.ActivityLampOrange();
    ctx.scheduler.advance(300);
    timers.ActivityLampGreen();
    ctx.scheduler.advance(1000);
    // The entries come from the orange call at 0 and the green call at 300. A third change follows
    // at 800, 500 ms after green.
    EXPECT_EQ(view.seen, (QList<QPair<qint64, BgrColour>>{{0, 0x80FF}, {300, 0x8000}, {800, 0xC0FFC0}}));
}

TEST(Blink, GreenForOneSecondPaleForHalfASecond)
{
    TimerRig rig;
    rig.timers.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, true);
    QList<BgrColour> at;
    for (int i = 0; i < 6; ++i) {
        // Samples at 250 ms steps. At 250 nothing has been drawn yet. The 500 ms on-timer shows
        // green at 500, the 1000 ms off-timer turns it pale at 1500, and 500 ms later it is green
        // again.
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

// ---- the loop with its timers ----------------------------------------------------------------

TEST(LinkLoop, SilentConverterIsAskedEveryTenSecondsUntilItAnswers)
{
    TimerRig rig;
    rig.port.answerAlways("AZ?", Replies::state());
    rig.port.answerAlways("AY?", Replies::status());
    rig.port.answerAlways("AP?", Replies::params());
    // Online, identified and loaded, so the first 2000 ms of ticks only poll and stay online.
    rig.st.sw.Online = rig.st.sw.DeviceIdentified = rig.st.sw.ParamsLoaded = true;
    rig.st.sw.setPollingActive(true);
    rig.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
    rig.advance(2000);
    EXPECT_TRUE(rig.st.sw.Online);

    rig.port.silence();
    // The log is cleared, so the next checks see only commands sent in silence.
    rig.port.outputs.clear();
    rig.advance(330);   // "AZ?" times out (5 s), the next tick's "AV?" (1 s)
    rig.advance(330);
    EXPECT_FALSE(rig.st.sw.Online);
    EXPECT_EQ(rig.port.commandLog(), (QStringList{"AZ?", "AV?"}));
    // Going offline arms the reconnect timer rather than sending more at once.
    EXPECT_TRUE(rig.on(LinkTimer::Timer_Reconnect));
    rig.port.outputs.clear();
    // In 10000 ms the reconnect timer fires once, and its single AV? is all that is sent.
    rig.advance(10000);
    EXPECT_EQ(rig.port.commandLog(), QStringList{"AV?"});
    EXPECT_EQ(rig.restarts, 0);   // the ticks keep the watchdog quiet

    rig.port.answerAlways("AV?", Replies::ident());
    rig.port.answerAlways("Av?", Replies::version("V4", "rzd"));
    rig.port.answerAlways("AZ?", Replies::state());
    rig.port.answerAlways("AP?", Replies::params());
    rig.port.outputs.clear();
    // 11000 ms is enough for one more reconnect firing. This time identification is answered, so
    // version, live state and parameters follow in that order.
    rig.advance(11000);
    EXPECT_TRUE(rig.st.sw.Online);
    const QStringList log = rig.port.commandLog();
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log.mid(0, 4), (QStringList{"AV?", "Av?", "AZ?", "AP?"}));
    // Exactly one parameter load, from the AP? after the reconnect.
    EXPECT_EQ(rig.seams.paramsLoaded, 1);
}

}
