#include "link/link_timer_set.h"

#include "common/link_busy.h"

namespace {
constexpr BgrColour PaleGreen = 0xC0FFC0;
// The event-log reception's looks: the first after the request, then one each 50 ms while the
// reply grows.
constexpr int EventLogFirstLookMs = 800;
constexpr int EventLogGrowthLookMs = 50;

struct TimerDesign {
    LinkTimer id;
    const char* name;
    int intervalMs;
};
// Intervals as the timers are created, before a profile is applied.
constexpr TimerDesign Design[LinkTimerCount] = {
    {LinkTimer::Timer_Hauptprogrammschleife, "Timer_Hauptprogrammschleife", 300},
    {LinkTimer::Timer_Watchdog, "Timer_Watchdog", 10000},
    {LinkTimer::Timer_Reconnect, "Timer_Reconnect", 3000},
    {LinkTimer::Timer_Commcount, "Timer_Commcount", 50},
    {LinkTimer::Timer_Grafikdatensätze, "Timer_Grafikdatensätze", 100},
    {LinkTimer::Timer_Rest_Ereignislog, "Timer_Rest_Ereignislog", 500},
    {LinkTimer::TerminalTimer, "TerminalTimer", 1000},
    {LinkTimer::TimerCheckParameter, "TimerCheckParameter", 500},
    {LinkTimer::Timer_Blinklicht_ein, "Timer_Blinklicht_ein", 500},
    {LinkTimer::Timer_Blinklicht_aus, "Timer_Blinklicht_aus", 1000},
    {LinkTimer::Timer_FAZ, "Timer_FAZ", 1000},
};

void setIntervalOf(IntervalTimer* t, int ms)
{
    if (t)
        t->setInterval(ms);
}
}

LinkTimerSet::LinkTimerSet(AppContext& ctx, CommPort& port, const LinkClients& clients)
    : ctx_(ctx), port_(port), c_(clients)
{
    for (const TimerDesign& d : Design)
        timers_[int(d.id)] = std::make_unique<IntervalTimer>(
            ctx_.scheduler, QString::fromUtf8(d.name), d.intervalMs);
    blinklicht_ = std::make_unique<IntervalTimer>(ctx_.scheduler, QStringLiteral("BlinklichtTimer"),
                                                  500, [this] { onBlinklicht(); });
    verzoegerung_ = std::make_unique<IntervalTimer>(
        ctx_.scheduler, QStringLiteral("Timer_Verzögerung_Parametersatz"), 0,
        [this] { TimerInitModem(); });
    fahrtaufzeichnung_ = std::make_unique<IntervalTimer>(
        ctx_.scheduler, QStringLiteral("Timer_Fahrtaufzeichnung"), 1000);

    timer(LinkTimer::Timer_Watchdog).setHandler([this] { onWatchdog(); });
    timer(LinkTimer::Timer_Reconnect).setHandler([this] { onReconnect(); });
    timer(LinkTimer::Timer_Commcount).setHandler([this] { onCommcount(); });
    timer(LinkTimer::Timer_Blinklicht_ein).setHandler([this] { onBlinklichtEin(); });
    timer(LinkTimer::Timer_Blinklicht_aus).setHandler([this] { onBlinklichtAus(); });
    timer(LinkTimer::Timer_Grafikdatensätze).setHandler([this] { onTripReception(); });
    timer(LinkTimer::Timer_Rest_Ereignislog).setHandler([this] { onEventLogReception(); });
    timer(LinkTimer::Timer_Commcount).setEnabled(true);
}

LinkTimerSet::~LinkTimerSet() = default;

IntervalTimer& LinkTimerSet::timer(LinkTimer t) { return *timers_[int(t)]; }

void LinkTimerSet::setMainLoopTick(std::function<void()> tick)
{
    timer(LinkTimer::Timer_Hauptprogrammschleife).setHandler(std::move(tick));
}

void LinkTimerSet::setProgrammstart0(std::function<void()> restart)
{
    programmstart0_ = std::move(restart);
}

void LinkTimerSet::setHandler(LinkTimer t, std::function<void()> handler)
{
    timer(t).setHandler(std::move(handler));
}

void LinkTimerSet::setTimerEnabled(LinkTimer t, bool on)
{
    if (t == LinkTimer::Timer_Grafikdatensätze && on && !timer(t).isEnabled()) {
        // A new reception: the stall bound counts from now.
        tripBytesSeen_ = 0;
        tripLastGrowthMs_ = ctx_.clock.monotonicMs();
    }
    if (t == LinkTimer::Timer_Rest_Ereignislog && !on && timer(t).interval() == EventLogGrowthLookMs) {
        // An event-log reception stopped from outside while the log streamed in leaves the
        // first interval for the next one, as its own end does.
        timer(t).setInterval(EventLogFirstLookMs);
    }
    timer(t).setEnabled(on);
}

bool LinkTimerSet::isTimerEnabled(LinkTimer t) const { return timers_[int(t)]->isEnabled(); }

void LinkTimerSet::WatchdogReset()
{
    // A new deadline for the watchdog; the scheduler's one wake-up stays with the polling loop.
    timer(LinkTimer::Timer_Watchdog).restart();
}

// ---- profiles --------------------------------------------------------------------------------

void LinkTimerSet::TimerInit()
{
    timer(LinkTimer::Timer_Hauptprogrammschleife).setInterval(330);
    timer(LinkTimer::Timer_Reconnect).setInterval(10000);
    blinklicht_->setInterval(500);
    setIntervalOf(profile_.Startseite_Timer1, 100);
    setIntervalOf(profile_.Startseite_Timer2, 500);
    setIntervalOf(profile_.Startseite_Timer_Weiter, 3000);
    timer(LinkTimer::Timer_Watchdog).setInterval(5000);
    timer(LinkTimer::Timer_Rest_Ereignislog).setInterval(EventLogFirstLookMs);
    verzoegerung_->setInterval(1000);
    fahrtaufzeichnung_->setInterval(15000);
    timer(LinkTimer::Timer_Grafikdatensätze).setInterval(50);
    setIntervalOf(profile_.Fahrtaufzeichnung_Grafik_Timer1, 3000);
    timer(LinkTimer::Timer_FAZ).setInterval(1000);
    timer(LinkTimer::Timer_Blinklicht_ein).setInterval(500);
    timer(LinkTimer::Timer_Blinklicht_aus).setInterval(1000);
    timer(LinkTimer::Timer_Commcount).setInterval(500);
}

void LinkTimerSet::TimerInitModem()
{
    timer(LinkTimer::Timer_Hauptprogrammschleife).setInterval(500);
    setIntervalOf(profile_.Startseite_Timer1, 100);
    setIntervalOf(profile_.Startseite_Timer2, 300);
    setIntervalOf(profile_.Startseite_Timer_Weiter, 5000);
    timer(LinkTimer::Timer_Watchdog).setInterval(10000);
    timer(LinkTimer::Timer_Rest_Ereignislog).setInterval(3000);
    verzoegerung_->setInterval(1000);
    fahrtaufzeichnung_->setInterval(15000);
    timer(LinkTimer::Timer_Grafikdatensätze).setInterval(100);
}

// ---- lamps and blinking ----------------------------------------------------------------------

void LinkTimerSet::lamp(BgrColour colour)
{
    // The lamp's "off" is a due time 500 ms on; while polling it moves on before it falls due.
    c_.view->setText_Blinklicht_BackColor(colour);
    blinklicht_->restart();
}

void LinkTimerSet::ActivityLampRed()
{
    lamp(0xFF);
    c_.view->setText_Option1_Text(english() ? QStringLiteral("parameter") : QStringLiteral("Parameter"));
    c_.view->setText_Option1_BackColor(0xFF);
    c_.view->setText_Option1_ForeColor(0xFFFFFF);
}

void LinkTimerSet::ActivityLampOrange() { lamp(0x80FF); }
void LinkTimerSet::ActivityLampYellow() { lamp(0xFFFF); }
void LinkTimerSet::ActivityLampGreen() { lamp(0x8000); }
void LinkTimerSet::ActivityLampIdle() { c_.view->setText_Blinklicht_BackColor(PaleGreen); }

void LinkTimerSet::onBlinklicht()
{
    blinklicht_->setEnabled(false);
    ActivityLampIdle();
}

void LinkTimerSet::onBlinklichtEin()
{
    timer(LinkTimer::Timer_Blinklicht_ein).setEnabled(false);
    timer(LinkTimer::Timer_Blinklicht_aus).setEnabled(true);
    c_.view->setText_Option1_BackColor(ctx_.state.colours.green);
}

void LinkTimerSet::onBlinklichtAus()
{
    timer(LinkTimer::Timer_Blinklicht_ein).setEnabled(true);
    timer(LinkTimer::Timer_Blinklicht_aus).setEnabled(false);
    c_.view->setText_Option1_BackColor(PaleGreen);
}

// ---- watchdog, reconnect, start-up -----------------------------------------------------------

void LinkTimerSet::onWatchdog()
{
    WatchdogReset();
    c_.view->setText_Online(QStringLiteral("Offline"));
    ctx_.state.sw.Online = false;
    ctx_.state.sw.AutoFetchRunning = 0;
    if (programmstart0_)
        programmstart0_();
    // The restart may have changed the interval (the profile); the countdown starts with it,
    // so a 100 ms watchdog left by a closed terminal window does not run the restart twice.
    WatchdogReset();
}

void LinkTimerSet::onReconnect()
{
    auto& st = ctx_.state;
    timer(LinkTimer::Timer_Reconnect).setEnabled(false);
    st.req.raise(Request::Reconnect);
    st.req.raise(Request::ReadParams);
    timer(LinkTimer::Timer_Blinklicht_ein).setEnabled(false);
    timer(LinkTimer::Timer_Blinklicht_aus).setEnabled(false);
    c_.view->setText_Option1_BackColor(st.colours.green);
    st.sw.setPollingActive(true);
}

void LinkTimerSet::onCommcount()
{
    timer(LinkTimer::Timer_Commcount).setEnabled(false);
    ctx_.state.req.raise(Request::ReadState);
    LinkBusy::release(ctx_.state.sw);
    timer(LinkTimer::Timer_Watchdog).setEnabled(true);
}

// ---- receptions ------------------------------------------------------------------------------

void LinkTimerSet::freeLinkAfterReception()
{
    LinkBusy::endReception(ctx_.state.sw);
    LinkBusy::release(ctx_.state.sw);
}

void LinkTimerSet::resumePollingTimer()
{
    // A dialog or box the technician has open keeps the polling loop as it set it; the command
    // that opened it starts the loop again when it closes.
    if (!ctx_.modalWaits.any())
        timer(LinkTimer::Timer_Hauptprogrammschleife).setEnabled(true);
}

void LinkTimerSet::endTripReception()
{
    timer(LinkTimer::Timer_Grafikdatensätze).setEnabled(false);
    timer(LinkTimer::Timer_Watchdog).setEnabled(true);
    WatchdogReset();
    ctx_.state.sw.AutoFetchRunning = 0;
    freeLinkAfterReception();
    ctx_.state.req.raise(Request::ReadState);
}

void LinkTimerSet::onTripReception()
{
    auto& st = ctx_.state;
    // While the technician answers a dialog or box, the record is only collected: it is taken
    // (or its stall reported) once the answer is given, so the build, the save and the polling
    // they resume come after the dialog, and nothing else can use the port before.
    const bool answerAwaited = ctx_.modalWaits.any();
    try {
        const int waiting = port_.inBufferCount();
        const int samples = st.link.TripSampleCount;
        const int complete = samples * 58 + 2;
        if (waiting < complete) {
            const qint64 now = ctx_.clock.monotonicMs();
            if (waiting > tripBytesSeen_) {
                tripBytesSeen_ = waiting;
                tripLastGrowthMs_ = now;
            }
            if (now - tripLastGrowthMs_ >= TripStallMs && !answerAwaited) {
                // The converter stopped sending: give the link back and say so.
                const bool automatic = st.sw.AutoFetchRunning == 1;
                endTripReception();
                if (automatic) {
                    // Fetching the same record again would stall again: this trip counts as
                    // handled until the next one (whose first record clears AutoFetchRunning).
                    st.req.withdraw(Request::AutoTripRecord);
                    st.sw.AutoFetchRunning = 1;
                }
                timer(LinkTimer::Timer_Hauptprogrammschleife).setEnabled(true);
                ctx_.reporter.show(QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! "),
                                   QStringLiteral("COM") + st.sw.ComPort);
                return;
            }
            const QString progress =
                (english() ? QStringLiteral("receiving records: ")
                           : QStringLiteral("Datensätze werden gelesen: "))
                + QString::number(waiting / 58);
            c_.view->setText_Option3(progress);
            c_.tripProgress->setFahrtaufzeichnung_Grafik_Label13(progress);
        } else if (!answerAwaited) {
            timer(LinkTimer::Timer_Grafikdatensätze).setEnabled(false);
            timer(LinkTimer::Timer_Watchdog).setEnabled(true);
            WatchdogReset();
            c_.view->setText_Option3((english() ? QStringLiteral("received records: ")
                                             : QStringLiteral("Datensätze wurden geladen: "))
                                  + QString::number(samples));
            const QByteArray record = port_.input();
            st.sw.AutoFetchRunning = 0;
            LinkBusy::endReception(st.sw);
            c_.trips->tripRecordReceived(record, complete);
            LinkBusy::release(st.sw);
            st.req.raise(Request::ReadState);
        }
    } catch (const AppError&) {
        timer(LinkTimer::Timer_Grafikdatensätze).setEnabled(false);
        st.req.raise(Request::ReadState);
        freeLinkAfterReception();
    }
    resumePollingTimer();
}

void LinkTimerSet::onEventLogReception()
{
    auto& st = ctx_.state;
    IntervalTimer& self = timer(LinkTimer::Timer_Rest_Ereignislog);
    try {
        const int waiting = port_.inBufferCount();
        if (waiting > st.link.EventLogBytesSeen) {
            st.link.EventLogBytesSeen = std::int16_t(std::min(waiting, 32767));
            // Next look 50 ms from now: the reply ends when it stops growing.
            self.setInterval(EventLogGrowthLookMs);
            self.setEnabled(false);
            self.setEnabled(true);
            st.link.EventLogDataSeen = true;
            c_.eventLog->appendEreignislog_Label1(QStringLiteral("...."));
        } else if (!(ctx_.modalWaits.any() && st.sw.Receiving)) {
            // (A reply asked for waits to be taken while the technician answers a dialog or
            // box; a look started by a command before its request went out ends as it always
            // has.)
            self.setEnabled(false);
            self.setInterval(EventLogFirstLookMs);
            const QByteArray reply = port_.input();
            st.req.raise(Request::ReadState);
            st.req.withdraw(Request::ReadEventLogAll);
            st.req.withdraw(Request::ReadEventLogRest);
            freeLinkAfterReception();
            if (st.link.EventLogDataSeen) {
                c_.events->eventLogReceived(reply);
            } else {
                const QString empty = english() ? QStringLiteral("the eventlog is empty !")
                                                : QStringLiteral("Das Ereignislog ist leer !");
                c_.eventLog->setEreignislog_RichTextBox1(empty);
                c_.eventLog->setEreignislog_Label1(empty);
            }
        }
    } catch (const AppError&) {
    }
    resumePollingTimer();
}
