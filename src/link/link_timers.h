#pragma once
// The timers the requests and the polling loop switch, and the watchdog and lamp calls they
// make. LinkTimerSet implements it with the link's own timers; tests record the calls.

enum class LinkTimer {
    Timer_Hauptprogrammschleife,
    Timer_Watchdog,
    Timer_Reconnect,
    Timer_Commcount,
    Timer_Grafikdatensätze,
    Timer_Rest_Ereignislog,
    TerminalTimer,
    TimerCheckParameter,    // Form_Hauptfenster: starts the write confirmation
    Timer_Blinklicht_ein,
    Timer_Blinklicht_aus,
    Timer_FAZ,              // Form_Fahrtaufzeichnung_Einstellungen: automatic trip fetch
};
constexpr int LinkTimerCount = int(LinkTimer::Timer_FAZ) + 1;

class LinkTimers {
public:
    virtual ~LinkTimers() = default;
    virtual void setTimerEnabled(LinkTimer timer, bool on) = 0;
    virtual bool isTimerEnabled(LinkTimer timer) const = 0;
    // A new interval; a running timer keeps its next due time.
    virtual void setTimerInterval(LinkTimer timer, int ms) = 0;
    // Restarts the watchdog's countdown.
    virtual void WatchdogReset() = 0;
    // Activity lamp of the main window: green for a live-state poll, orange for a status poll.
    virtual void ActivityLampGreen() = 0;
    virtual void ActivityLampOrange() = 0;
};
