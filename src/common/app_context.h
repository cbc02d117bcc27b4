#pragma once
// What every part of the program shares: the clock, the timer scheduler, the reporter and the
// program-wide state. The program makes one; tests make a fresh one each.
#include "common/clock.h"
#include "common/interval_timer.h"
#include "common/program_state.h"
#include "common/reporting.h"

struct AppContext {
    explicit AppContext(Reporter& r) : reporter(r) {}
    Clock clock;
    TimerScheduler scheduler{clock};
    Reporter& reporter;
    ProgramState state;
};
