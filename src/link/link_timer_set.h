#pragma once
// The link's timers (those of the hidden communication form, plus the write-confirmation and
// automatic-trip timers the polling loop starts): the two interval profiles, the watchdog, the
// reconnect, the start-up one-shot, the receive timers for the trip record and the event log
// (whose looks the line runs), the blinking "Parameter" field and the activity lamp.
#include <functional>
#include <memory>

#include "common/app_context.h"
#include "common/language.h"
#include "link/link_clients.h"
#include "link/link_timers.h"

class LinkTimerSet : public LinkTimers {
public:
    // Timers of other forms whose intervals the profiles set; any may be left null.
    struct ProfileTimers {
        IntervalTimer* Startseite_Timer1 = nullptr;
        IntervalTimer* Startseite_Timer2 = nullptr;
        IntervalTimer* Startseite_Timer_Weiter = nullptr;
        IntervalTimer* Fahrtaufzeichnung_Grafik_Timer1 = nullptr;
    };

    // Creates the timers in their design state: only Timer_Commcount runs (50 ms).
    LinkTimerSet(AppContext& ctx, const LinkClients& clients);
    ~LinkTimerSet() override;

    // What the timers run that lives elsewhere.
    void setMainLoopTick(std::function<void()> tick);         // Timer_Hauptprogrammschleife
    void setProgrammstart0(std::function<void()> restart);    // the watchdog's restart
    void setHandler(LinkTimer timer, std::function<void()> handler);   // the receive timers,
                                                              // TerminalTimer,
                                                              // TimerCheckParameter, Timer_FAZ
    void setProfileTimers(const ProfileTimers& timers) { profile_ = timers; }
    const ProfileTimers& profileTimers() const { return profile_; }

    IntervalTimer& timer(LinkTimer t);
    IntervalTimer& BlinklichtTimer() { return *blinklicht_; }
    IntervalTimer& Timer_Verzögerung_Parametersatz() { return *verzoegerung_; }

    // LinkTimers
    void setTimerEnabled(LinkTimer t, bool on) override;
    bool isTimerEnabled(LinkTimer t) const override;
    void setTimerInterval(LinkTimer t, int ms) override;
    void WatchdogReset() override;
    void ActivityLampGreen() override;
    void ActivityLampOrange() override;

    void ActivityLampRed();
    void ActivityLampYellow();
    void ActivityLampIdle();

    // Interval profiles: direct cable and modem link.
    void TimerInit();
    void TimerInitModem();

private:
    void lamp(BgrColour colour);
    void onWatchdog();
    void onReconnect();
    void onCommcount();
    void onBlinklichtEin();
    void onBlinklichtAus();
    void onBlinklicht();
    bool english() const { return ::english(ctx_.state); }

    AppContext& ctx_;
    const LinkClients& c_;
    std::unique_ptr<IntervalTimer> timers_[LinkTimerCount];
    std::unique_ptr<IntervalTimer> blinklicht_;
    std::unique_ptr<IntervalTimer> verzoegerung_;
    std::unique_ptr<IntervalTimer> fahrtaufzeichnung_;   // set by the profiles, never started
    std::function<void()> programmstart0_;
    ProfileTimers profile_;
};
