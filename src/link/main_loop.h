#pragma once
// The polling loop: one tick walks the request flags in a fixed order and serves each one that
// is set and allowed, one transfer after the other (each holds the link while it runs). While a
// lift trip runs, the requests that would take the port for something else send the live-state
// poll instead.
#include "common/app_context.h"
#include "common/language.h"
#include "link/link_clients.h"
#include "link/link_timers.h"
#include "link/modul_comm.h"

class MainLoop {
public:
    // 58 bytes a sample plus the two header bytes must fit the 32000-byte input buffer.
    static constexpr int MaxTripSamples = 551;

    MainLoop(AppContext& ctx, ModulComm& comm, LinkTimers& timers, const LinkClients& clients);

    // The handler of Timer_Hauptprogrammschleife. A tick that finds another in progress (a
    // message box inside a request runs a nested event loop) returns at once.
    void MainLoopTick();
    // New Year's and April Fools' greetings in service mode; called at the end of every tick.
    void DateGreetings();

    bool tickInProgress() const { return inTick_; }

private:
    bool isFree() const { return !ctx_.state.sw.CommBusy; }
    bool trip() const { return ctx_.state.sw.TripActive; }
    bool english() const { return ::english(ctx_.state); }
    // Ends a request that has nothing valid to fetch, the automatic fetch included.
    void endTripFetch();

    void stepPauseCaption();
    void stepAutomaticRequests();
    void stepReconnect();
    void stepVersions();
    void stepLiveState();
    void stepStatus();
    void stepReadParams();
    void stepWriteParams();
    void stepEventLogAll();
    void stepEventLogRest();
    void stepTripRecord();
    void stepNoTripRecord();
    void stepClearEventLog();
    void stepAutoTripFetch();
    void stepTerminal();
    void stepEnd();
    // A write refused because a modem call was answered is told (from the tick's timer the box
    // does not wait, and one of its kind is on screen at a time).
    void reportModemRefusal();

    AppContext& ctx_;
    ModulComm& comm_;
    LinkTimers& timers_;
    const LinkClients& c_;
    bool inTick_ = false;
    qint64 clockSecond_ = 0;   // the second the clock text below was worked out for
    QString clockShown_;
};

// Today's date in the short format, four blanks, and the time of day, as the status display
// shows the clock.
QString clockText(const QDateTime& now);
