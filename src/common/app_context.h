#pragma once
// What every part of the program shares: the clock, the timer scheduler, the reporter and the
// program-wide state. The program makes one; tests make a fresh one each.
#include "common/clock.h"
#include "common/interval_timer.h"
#include "common/language.h"
#include "common/modal_waits.h"
#include "common/program_state.h"
#include "common/reporting.h"

struct AppContext {
    // Boxes raised from the scheduler's timers are shown without waiting (see Reporter); the
    // reporter speaks the language the state says.
    explicit AppContext(Reporter& r) : reporter(r)
    {
        reporter.setTimerHandlerProbe([this] { return scheduler.handlerRunning(); });
        reporter.setLanguageProbe([this] { return english(state); });
        reporter.setModalWaits(&modalWaits);
    }
    ~AppContext()
    {
        reporter.setTimerHandlerProbe({});
        reporter.setLanguageProbe({});
        reporter.setModalWaits(nullptr);
    }
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Clock clock;
    TimerScheduler scheduler{clock};
    ModalWaits modalWaits;   // the boxes that wait and the dialog holder's dialogs count here
    Reporter& reporter;
    ProgramState state;
};
