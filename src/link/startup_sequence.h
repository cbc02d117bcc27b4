#pragma once
// The start window's load, the start procedure and its timed steps:
//   Programmstart 0 -> 100 ms Programmstart 1 (identification) -> 500 ms StartMainLoop;
//   3 s after the start procedure Timer_Weiter (layout, start window away), 1 s later the main
//   window and the status display appear. Each timer is a one-shot that disables itself first.
// From the start procedure until the last of these steps (or until a failed step leaves the
// rest unstarted) the frame knows the start is running.
#include <QString>

#include "common/app_context.h"
#include "common/frame_model.h"
#include "link/startup_services.h"
#include "link/startup_texts.h"

class StartupSequence : public StartProcedure {
public:
    StartupSequence(AppContext& ctx, FrameModel& frame, StartupServices& services, StartupView& view);

    // Program start: the start window loads.
    void loadStartWindow();
    void Programmstart_0() override;
    void Programmstart_1();
    void StartMainLoop();

    // The start's timed steps still to come end unrun (a terminal window took the line; its
    // close starts the link again).
    void endRemainingSteps();

    // Key-down on the start window: the chord switches the service mode on.
    void startWindowKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Interval profiles of the start window's timers (part of TimerInit / TimerInitModem).
    enum class Profile { Direct, Modem };
    void applyStartTimerProfile(Profile profile);

    IntervalTimer& timer1() { return timer1_; }
    IntervalTimer& timer2() { return timer2_; }
    IntervalTimer& timerWeiter() { return timerWeiter_; }
    IntervalTimer& timerHauptfenster() { return timerHauptfenster_; }

private:
    void onTimer1();
    void onTimer2();
    void onTimerWeiter();
    void onTimerHauptfenster();
    void setProgress(StartMoment moment);
    // Tells the frame whether the start procedure or one of its timed steps is still to end.
    void updateRunning();
    // A failed step: the polling loop has the line back unless another step is still to come.
    void giveLineBackUnlessAStepFollows();
    void reportStartWindow(const QString& phrase, const AppError& e, const QString& title);

    AppContext& ctx_;
    ProgramState& st_;
    FrameModel& frame_;
    StartupServices& services_;
    StartupView& view_;
    IntervalTimer timer1_;
    IntervalTimer timer2_;
    IntervalTimer timerWeiter_;
    IntervalTimer timerHauptfenster_;
    bool inStartProcedure_ = false;
};
