#pragma once
// The shaft animation: a car that moves down or up the shaft while the status display shows a
// trip at speed v0 and the link is online. Positions in twips, y growing downwards.
#include <functional>

#include "common/interval_timer.h"
#include "common/program_state.h"
#include "mainwindow/status_display_model.h"

class ShaftAnimation {
public:
    static constexpr int OpenPosition = 3000;
    static constexpr int Step = 200;
    static constexpr int TopWrap = 400;     // going up below this: back to the bottom
    static constexpr int BottomWrap = 7000; // going down past this: back to the top
    static constexpr int IntervalMs = 300;

    ShaftAnimation(TimerScheduler& scheduler, const StatusDisplayModel& display,
                   const Switches& sw);

    // Opening the window: the car back to its start, the timer running.
    void open();
    // One animation step (also run by the timer).
    void step();

    int position() const { return position_; }
    bool timerRunning() const { return timer_.isEnabled(); }
    void setOnMoved(std::function<void(int)> f) { onMoved_ = std::move(f); }

private:
    void tick();
    void moveTo(int pos);

    const StatusDisplayModel& display_;
    const Switches& sw_;
    IntervalTimer timer_;
    int position_ = 600;
    std::function<void(int)> onMoved_;
};
