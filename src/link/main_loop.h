#pragma once
// The polling loop: one tick walks its table of steps in a fixed order and serves each request
// that is raised and allowed, one transfer after the other (each request holds the link while
// it runs). While a lift trip runs, the requests that would take the port for something else
// send the live-state poll instead.
#include <functional>
#include <optional>

#include "common/app_context.h"
#include "common/language.h"
#include "link/clock_text.h"
#include "link/link_clients.h"
#include "link/link_timers.h"
#include "link/modul_comm.h"

class MainLoop {
public:
    // 58 bytes a sample plus the two header bytes must fit the 32000-byte input buffer.
    static constexpr int MaxTripSamples = 551;

    // While the polling is paused by a view or held by a dialog, the live state is still asked
    // this often while automatic recording is on, so that a trip's end is seen.
    static constexpr int TripWatchMs = 1000;

    MainLoop(AppContext& ctx, ModulComm& comm, LinkTimers& timers, const LinkClients& clients);

    // The handler of Timer_Hauptprogrammschleife. A tick that finds another in progress (a
    // message box inside a request runs a nested event loop) returns at once, and so does a
    // tick while a pause holds the link.
    void MainLoopTick();
    // New Year's and April Fools' greetings in service mode; called at the end of every tick.
    void DateGreetings();

    bool tickInProgress() const { return inTick_; }

    // Whether the start procedure is between its steps (identification, version texts): its
    // requests go straight to the port, so no trip record is fetched meanwhile.
    void setStartProcedureRunning(std::function<bool()> running)
    {
        startProcedureRunning_ = std::move(running);
    }
    // Whether the start's last steps are still to come (they hide the bars and bring the status
    // display back): a trip fetched by hand, whose graph they would strand, waits for them.
    void setStartRearranging(std::function<bool()> rearranging)
    {
        startRearranging_ = std::move(rearranging);
    }

private:
    // When a step may run.
    enum class Gate : std::uint8_t {
        Always,
        Polling,            // the cyclic polling runs (not paused, no dialog holds it)
        PollingOffline,     // ... the link is offline and free
        PollingOnline,      // ... the link is online and free
        Online,             // online and free, polling or paused, no dialog holding it
        TripsStored,        // online and free, a dialog or not, and the converter has trip
                            // samples stored
        NoTripsStored,      // ... and it has none
        Recording,          // online and free, a dialog or not: the recording's look at the
                            // converter (the three trip gates also wait for the start procedure)
        TripWatch,          // online and free, the polling paused by a view or held by a
                            // dialog while automatic recording is on, and the watch is due
        Terminal,           // the terminal mode has the line
    };
    // What a step does while a lift trip runs: its own work, or the live-state poll in its
    // place, its request then kept for after the trip or dropped. PollThenDecide asks the live
    // state first, because the trip flag may be stale while the polling is paused: it serves
    // the request when that poll shows the trip over, else drops it and runs `refused`.
    enum class OnTrip : std::uint8_t { Serve, PollAndKeep, PollAndDrop, PollThenDecide };
    struct Step {
        Gate gate;
        std::optional<Request> request;   // the step runs only while this is raised
        OnTrip onTrip;
        void (MainLoop::*serve)();
        void (MainLoop::*refused)() = nullptr;
    };
    static const Step Steps[];

    bool open(Gate gate) const;
    // The polling loop owns the line and no transfer or pause holds it.
    bool isFree() const { return !ctx_.state.sw.CommBusy; }
    bool cyclicPolling() const
    {
        return ctx_.state.sw.PollingActive && !ctx_.state.sw.PollingHeldByDialog;
    }
    bool trip() const { return ctx_.state.sw.TripActive; }
    bool english() const { return ::english(ctx_.state); }
    bool starting() const { return startProcedureRunning_ && startProcedureRunning_(); }
    bool fetchByHandWaits() const
    {
        return ctx_.state.link.ManualFetchNoSave && startRearranging_ && startRearranging_();
    }
    // Ends a request that has nothing valid to fetch, the automatic fetch included.
    void endTripFetch();
    // The trip record asked for is the automatic recording's (not asked for by hand).
    bool recordingFetch() const;
    // The recording's fetch brought no trip (`why`): the recording decides what follows.
    void failRecordingFetch(TripFetchFailure why);
    QString noRecordsText() const;

    // The live-state poll that a request makes in its place during a trip.
    void pollLiveStateInstead();

    void showPauseCaption();
    void keepReconnecting();
    void raiseAutomaticRequests();
    void reconnect();
    void readVersions();
    void pollLiveState();
    void pollStatus();
    void readParams();
    void writeParams();
    void readEventLogAll();
    void readEventLogRest();
    void eventLogWaitsForTripEnd();
    void fetchTripRecord();
    void noTripRecord();
    void clearEventLog();
    void startAutoTripFetch();
    void watchForTripEnd();
    void startTerminal();
    void endTick();
    // A write refused because a modem call was answered: the edits are discarded and this is
    // told (from the tick's timer the box does not wait, and one of its kind is on screen at a
    // time).
    void refuseWriteForModemCall();

    AppContext& ctx_;
    ModulComm& comm_;
    LinkTimers& timers_;
    const LinkClients& c_;
    std::function<bool()> startProcedureRunning_;
    std::function<bool()> startRearranging_;
    bool inTick_ = false;
    qint64 lastWatchMs_ = -TripWatchMs;   // when the trip watch last asked for the live state
    // Since when the recording's fetch has found no status reply it could read.
    std::optional<qint64> statusUnreadableSince_;
    qint64 clockSecond_ = 0;   // the second the clock text below was worked out for
    QString clockShown_;
    ClockText clock_;
};
