/*
 * Builds and runs the link's timers. The constructor makes one IntervalTimer per LinkTimer from
 * the design table, plus the lamp, parameter-set delay and trip-recording timers, and wires the
 * handlers that live here; the other handlers come later through setMainLoopTick,
 * setProgrammstart0 and setHandler. TimerInit and TimerInitModem overwrite intervals with a
 * profile, including timers of other forms handed in through setProfileTimers. The watchdog,
 * reconnect and commcount handlers change the shared link state (Online, requests, the busy flag).
 * The lamp methods colour the view's activity field and arm a one-shot that turns it pale green
 * again.
 */
#include "link/link_timer_set.h"

#include "common/link_busy.h"
#include "link/line.h"

namespace {
// The idle colour of the activity lamp, and the colour of the "Parameter" field in its off phase
// while blinking.
constexpr BgrColour PaleGreen = 0xC0FFC0;

// One row per timer: the id picks its slot in timers_, the name goes to the scheduler, and the
// interval is its starting value in milliseconds.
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

// Other forms' profile timers may be left null; a null one is skipped, so a profile can run before
// setProfileTimers.
void setIntervalOf(IntervalTimer* t, int ms)
{
    if (t)
        t->setInterval(ms);
}
}

LinkTimerSet::LinkTimerSet(AppContext& ctx, const LinkClients& clients)
    : ctx_(ctx), c_(clients)
{
    // Each row fills the slot of its own id, so timer() finds a timer only for ids that the table
    // names.
    for (const TimerDesign& d : Design)
        timers_[int(d.id)] = std::make_unique<IntervalTimer>(
            ctx_.scheduler, QString::fromUtf8(d.name), d.intervalMs);
    blinklicht_ = std::make_unique<IntervalTimer>(ctx_.scheduler, QStringLiteral("BlinklichtTimer"),
                                                  500, [this] { onBlinklicht(); });
    // When the parameter-set delay falls due, its handler applies the modem profile.
    verzoegerung_ = std::make_unique<IntervalTimer>(
        ctx_.scheduler, QStringLiteral("Timer_Verzögerung_Parametersatz"), 0,
        [this] { TimerInitModem(); });
    fahrtaufzeichnung_ = std::make_unique<IntervalTimer>(
        ctx_.scheduler, QStringLiteral("Timer_Fahrtaufzeichnung"), 1000);

    // Only these handlers live here; the polling tick, the receive timers, TerminalTimer,
    // TimerCheckParameter and Timer_FAZ get theirs from the setters.
    timer(LinkTimer::Timer_Watchdog).setHandler([this] { onWatchdog(); });
    timer(LinkTimer::Timer_Reconnect).setHandler([this] { onReconnect(); });
    timer(LinkTimer::Timer_Commcount).setHandler([this] { onCommcount(); });
    timer(LinkTimer::Timer_Blinklicht_ein).setHandler([this] { onBlinklichtEin(); });
    timer(LinkTimer::Timer_Blinklicht_aus).setHandler([this] { onBlinklichtAus(); });
    // Timer_Commcount is the only timer started here, at its design 50 ms; its first tick stops it
    // and starts the watchdog.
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

void LinkTimerSet::setTimerEnabled(LinkTimer t, bool on) { timer(t).setEnabled(on); }

void LinkTimerSet::setTimerInterval(LinkTimer t, int ms) { timer(t).setInterval(ms); }

bool LinkTimerSet::isTimerEnabled(LinkTimer t) const { return timers_[int(t)]->isEnabled(); }

void LinkTimerSet::WatchdogReset()
{
    // A new deadline for the watchdog; the scheduler's one wake-up stays with the polling loop.
    timer(LinkTimer::Timer_Watchdog).restart();
}

// ---- profiles --------------------------------------------------------------------------------

void LinkTimerSet::TimerInit()
{
    // Direct-cable profile: for example, a 330 ms polling tick and a 5000 ms watchdog. Only
    // intervals change here; no timer is started or stopped.
    timer(LinkTimer::Timer_Hauptprogrammschleife).setInterval(330);
    timer(LinkTimer::Timer_Reconnect).setInterval(10000);
    blinklicht_->setInterval(500);
    setIntervalOf(profile_.Startseite_Timer1, 100);
    setIntervalOf(profile_.Startseite_Timer2, 500);
    setIntervalOf(profile_.Startseite_Timer_Weiter, 3000);
    timer(LinkTimer::Timer_Watchdog).setInterval(5000);
    // This is the event log's first look after its request, the same value Line::stopLooking
    // restores after each log.
    timer(LinkTimer::Timer_Rest_Ereignislog).setInterval(Line::EventLogFirstLookMs);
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
    // Modem profile: a slower tick (500 ms), a longer watchdog (10000 ms) and a 3000 ms first
    // event-log look. Reconnect, blinking and commcount keep whatever interval they already had.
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
    // Red also marks the "Parameter" field red with white text; the blink timers later switch its
    // background between green and pale green.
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
    // A one-shot: it stops itself, so the lamp goes back to idle once per lamp() call.
    blinklicht_->setEnabled(false);
    ActivityLampIdle();
}

void LinkTimerSet::onBlinklichtEin()
{
    // The two blink timers hand over to each other. With the profile intervals the field shows
    // green for 1000 ms (until aus fires) and pale green for 500 ms (until ein fires).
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
    // Marks the link offline before the restart hook runs; with no hook set, only the watchdog's
    // deadline moves.
    c_.view->setText_Online(QStringLiteral("Offline"));
    ctx_.state.sw.Online = false;
    if (programmstart0_)
        programmstart0_();
    // The restart may have changed the interval (the profile); the countdown starts with it,
    // so a 100 ms watchdog left by a closed terminal window does not run the restart twice.
    WatchdogReset();
}

void LinkTimerSet::onReconnect()
{
    auto& st = ctx_.state;
    // A one-shot: it raises the reconnect and a parameter read, stops the blinking so the field
    // stays green, and turns polling back on.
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
    // Runs once after construction: it asks for a state read, frees the line and only then starts
    // the watchdog.
    timer(LinkTimer::Timer_Commcount).setEnabled(false);
    ctx_.state.req.raise(Request::ReadState);
    LinkBusy::release(ctx_.state.sw);
    timer(LinkTimer::Timer_Watchdog).setEnabled(true);
}
