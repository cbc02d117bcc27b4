#include "link/main_loop.h"


#include <utility>

#include "common/link_busy.h"
#include "common/pause_button.h"
#include "parameters/change_tracker.h"

MainLoop::MainLoop(AppContext& ctx, ModulComm& comm, LinkTimers& timers,
                   const LinkClients& clients)
    : ctx_(ctx), comm_(comm), timers_(timers), c_(clients)
{
}

// The tick's steps in their order: when each runs, the request it serves, what it does during a
// trip, and its work.
const MainLoop::Step MainLoop::Steps[] = {
    {Gate::Always, std::nullopt, OnTrip::Serve, &MainLoop::showPauseCaption},
    {Gate::Polling, std::nullopt, OnTrip::Serve, &MainLoop::raiseAutomaticRequests},
    {Gate::PollingOffline, Request::Reconnect, OnTrip::Serve, &MainLoop::reconnect},
    {Gate::PollingOnline, Request::ReadVersion, OnTrip::PollAndDrop, &MainLoop::readVersions},
    {Gate::PollingOnline, Request::ReadState, OnTrip::Serve, &MainLoop::pollLiveState},
    {Gate::PollingOnline, Request::ReadStatus, OnTrip::Serve, &MainLoop::pollStatus},
    {Gate::Online, Request::ReadParams, OnTrip::PollAndDrop, &MainLoop::readParams},
    {Gate::Online, Request::WriteParams, OnTrip::PollAndKeep, &MainLoop::writeParams},
    {Gate::Online, Request::ReadEventLogAll, OnTrip::PollThenDecide, &MainLoop::readEventLogAll,
     &MainLoop::eventLogWaitsForTripEnd},
    {Gate::Online, Request::ReadEventLogRest, OnTrip::PollThenDecide, &MainLoop::readEventLogRest,
     &MainLoop::eventLogWaitsForTripEnd},
    {Gate::TripsStored, Request::ReadTripRecords, OnTrip::Serve, &MainLoop::fetchTripRecord},
    {Gate::NoTripsStored, Request::ReadTripRecords, OnTrip::Serve, &MainLoop::noTripRecord},
    {Gate::Online, Request::ClearEventLog, OnTrip::Serve, &MainLoop::clearEventLog},
    // Under a view or dialog: after the view's own transfers, before the fetch its trip asks.
    {Gate::TripWatch, std::nullopt, OnTrip::Serve, &MainLoop::watchForTripEnd},
    // Its status look is served during a trip too (the status names the trip before); its
    // fetch waits for the trip's end.
    {Gate::Recording, Request::AutoTripRecord, OnTrip::Serve, &MainLoop::startAutoTripFetch},
    {Gate::Terminal, Request::Terminal, OnTrip::Serve, &MainLoop::startTerminal},
    {Gate::Always, std::nullopt, OnTrip::Serve, &MainLoop::endTick},
};

void MainLoop::MainLoopTick()
{
    // A pause holds the link: no step runs until it has ended.
    if (inTick_ || ctx_.state.sw.LinkPaused)
        return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inTick_);

    auto& req = ctx_.state.req;
    if (!req.ReadTripRecordsRequest)
        statusUnreadableSince_.reset();
    for (const Step& step : Steps) {
        if ((step.request && !req.raised(*step.request)) || !open(step.gate))
            continue;
        if (step.onTrip == OnTrip::Serve || !trip()) {
            (this->*step.serve)();
            continue;
        }
        pollLiveStateInstead();   // the request waits until the trip has ended, or is dropped
        if (step.onTrip == OnTrip::PollThenDecide && !trip() && open(step.gate)) {
            (this->*step.serve)();   // that poll showed the trip over
            continue;
        }
        if (step.onTrip != OnTrip::PollAndKeep)
            req.withdraw(*step.request);
        if (step.refused)
            (this->*step.refused)();
    }
}

bool MainLoop::open(Gate gate) const
{
    const Switches& sw = ctx_.state.sw;
    switch (gate) {
    case Gate::Always: return true;
    case Gate::Polling: return cyclicPolling();
    // The reconnect runs under views and dialogs too (the trip watch and a view's own
    // requests need the link); only the pause button stops it.
    case Gate::PollingOffline: return !sw.PausedByButton && !sw.Online && isFree();
    case Gate::PollingOnline: return cyclicPolling() && sw.Online && isFree();
    case Gate::Online: return sw.Online && isFree() && !sw.PollingHeldByDialog;
    case Gate::TripsStored:
        return sw.Online && isFree() && sw.TripSamplesAvailable > 0 && !starting()
               && !fetchByHandWaits() && (!sw.PausedByButton || ctx_.state.link.ManualFetchNoSave);
    case Gate::NoTripsStored:
        return sw.Online && isFree() && sw.TripSamplesAvailable == 0 && !starting()
               && !fetchByHandWaits();
    // The pause button's pause: no trip is recorded (a fetch by hand still goes out).
    case Gate::Recording: return sw.Online && isFree() && !starting() && !sw.PausedByButton;
    case Gate::TripWatch:
        return !cyclicPolling() && !sw.PausedByButton && ctx_.state.start.AutoRecordOn == 1
               && sw.Online && isFree() && !starting()
               && ctx_.clock.monotonicMs() - lastWatchMs_ >= TripWatchMs;
    case Gate::Terminal: return sw.Owner == LineOwner::Terminal;
    }
    return false;
}

void MainLoop::showPauseCaption()
{
    c_.view->setCommand_Pause_Caption(pauseButtonCaption(!ctx_.state.sw.PollingActive));
    // The note that trips are not recorded stands for as long as the pause button's pause,
    // however that pause ends.
    c_.view->setStandingNote(StandingNote::Pause, pauseNote(ctx_.state));
    keepReconnecting();
}

void MainLoop::keepReconnecting()
{
    // Offline, the converter is asked for again every 10 s unless the pause button's pause
    // stopped that. However that pause ended (the button, or a view opened over it closed), the
    // reconnect runs again, or the link would never come back.
    const auto& st = ctx_.state;
    if (st.sw.Owner == LineOwner::Polling && !st.sw.Online && !st.sw.PausedByButton
        && !st.req.ReconnectRequest)
        timers_.setTimerEnabled(LinkTimer::Timer_Reconnect, true);
}

void MainLoop::raiseAutomaticRequests()
{
    auto& st = ctx_.state;
    const bool mayAsk = isFree() && !st.req.TerminalRequest && !trip();
    if (!st.sw.ParamsLoaded && mayAsk)
        st.req.raise(Request::ReadParams);
    if (!st.sw.DeviceIdentified && mayAsk)
        st.req.raise(Request::ReadVersion);
}

void MainLoop::reconnect()
{
    comm_.Verbindung_prüfen();
    ctx_.state.req.withdraw(Request::Reconnect);
}

void MainLoop::pollLiveStateInstead()
{
    LinkBusy busy(ctx_.state.sw);
    comm_.V25_Zustand_anfordern();
}

void MainLoop::readVersions()
{
    LinkBusy busy(ctx_.state.sw);
    comm_.V25_Versionsstring_anfordern();
    ctx_.state.req.withdraw(Request::ReadVersion);
}

void MainLoop::pollLiveState()
{
    LinkBusy busy(ctx_.state.sw);
    timers_.ActivityLampGreen();
    comm_.V25_Zustand_anfordern();
}

void MainLoop::pollStatus()
{
    timers_.ActivityLampOrange();
    comm_.V25_Status_anfordern();
    ctx_.state.req.withdraw(Request::ReadStatus);
}

void MainLoop::readParams()
{
    LinkBusy busy(ctx_.state.sw);
    comm_.Parametersatz_anfordern();
    ctx_.state.req.withdraw(Request::ReadParams);
}

void MainLoop::writeParams()
{
    auto& st = ctx_.state;
    if (st.sw.ModemCallAnswered != 0) {
        refuseWriteForModemCall();
        return;
    }
    const bool changedBefore = ChangeTracker::packing(st.sw);
    if (const std::optional<QByteArray> frame = c_.parameters->Parameter_übernehmen()) {
        comm_.Parametersatz_senden(*frame);
        timers_.setTimerEnabled(LinkTimer::TimerCheckParameter, true);
    } else {
        // The packer refused the set and said so; nothing went out, so nothing is marked as
        // changed that was not before.
        ChangeTracker::packRefused(st.sw, changedBefore);
    }
    st.req.withdraw(Request::WriteParams);
}

void MainLoop::refuseWriteForModemCall()
{
    auto& st = ctx_.state;
    c_.parameters->Parameter_wiederherstellen();
    timers_.WatchdogReset();
    st.req.withdraw(Request::WriteParams);
    timers_.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, false);
    timers_.setTimerEnabled(LinkTimer::Timer_Blinklicht_aus, false);
    c_.view->setText_Option1_BackColor(st.colours.green);
    if (english())
        ctx_.reporter.show(QStringLiteral("The parameter set was not sent: no parameters are "
                                          "written while a modem call is served. The pages show "
                                          "the converter's values again."),
                           QStringLiteral("Data transfer:"));
    else
        ctx_.reporter.show(QStringLiteral("Der Parametersatz wurde nicht gesendet: während eines "
                                          "Modem-Anrufs werden keine Parameter geschrieben. Die "
                                          "Seiten zeigen wieder die Werte des Umrichters."),
                           QStringLiteral("Datenübertragung:"));
}

void MainLoop::readEventLogAll()
{
    comm_.Ereignislog_alle_anfordern();   // its receive timer frees the link
    ctx_.state.req.withdraw(Request::ReadEventLogAll);
}

void MainLoop::readEventLogRest()
{
    comm_.Ereignislog_Rest_anfordern();   // its receive timer frees the link
    ctx_.state.req.withdraw(Request::ReadEventLogRest);
}

// An event-log request refused because a trip runs: the list says to wait for its end.
void MainLoop::eventLogWaitsForTripEnd() { c_.eventLog->showEreignislog_TripWait(); }

void MainLoop::endTripFetch()
{
    auto& st = ctx_.state;
    st.req.withdraw(Request::ReadTripRecords);
    st.link.ManualFetchNoSave = false;
    st.req.raise(Request::ReadState);
}

QString MainLoop::noRecordsText() const
{
    return english() ? QStringLiteral("no records !") : QStringLiteral("keine Datensätze vorhanden !");
}

bool MainLoop::recordingFetch() const
{
    const auto& st = ctx_.state;
    return !st.link.ManualFetchNoSave && st.start.AutoRecordOn == 1;
}

void MainLoop::failRecordingFetch(TripFetchFailure why)
{
    auto& st = ctx_.state;
    statusUnreadableSince_.reset();
    st.req.withdraw(Request::ReadTripRecords);
    st.req.raise(Request::ReadState);
    // The recording decides whether it is fetched once more.
    c_.trips->tripRecordFailed(TripRecordFor{true, false}, why);
}

void MainLoop::fetchTripRecord()
{
    auto& st = ctx_.state;
    const bool readable = comm_.V25_Status_anfordern();   // refreshes TripSamplesAvailable
    if (trip()) {
        pollLiveStateInstead();   // the fetch waits until the trip has ended
        return;
    }
    if (!st.sw.Online)
        return;   // the status request timed out: the request waits for the link
    if (recordingFetch()) {
        // The recording does not decide from a count it could not read: the status is asked
        // for again for as long as a reply may take, and then the fetch has failed.
        if (!readable) {
            const qint64 now = ctx_.clock.monotonicMs();
            if (!statusUnreadableSince_)
                statusUnreadableSince_ = now;
            if (now - *statusUnreadableSince_ >= ModulComm::ReplyTimeoutMs)
                failRecordingFetch(TripFetchFailure::NoStatus);
            return;
        }
        statusUnreadableSince_.reset();
        // No samples although the recording waits for a trip: the record is not there.
        if (st.sw.TripSamplesAvailable <= 0 && c_.trips->recordingOwesTrip()) {
            failRecordingFetch(TripFetchFailure::NoSamples);
            return;
        }
    }
    const int samples = st.sw.TripSamplesAvailable;
    // The reception takes with it whom the record is for: the technician when the fetch was
    // asked for by hand, the automatic recording when it wants the converter's last trip.
    const bool forTechnician = std::exchange(st.link.ManualFetchNoSave, false);
    // The recording takes part only with a count it could read (a fetch by hand goes out with
    // the count it has).
    const bool forRecording = c_.trips->recordingWantsTrip() && readable;
    if (samples > 0 && samples <= MaxTripSamples && (forTechnician || forRecording)) {
        st.link.TripSampleCount = std::int16_t(samples);
        st.link.TripRecordLength = samples * 58 + 2;
        comm_.Fahrtaufzeichnung_anfordern(
            tripRecordReception(samples, forRecording, forTechnician, ctx_.clock.monotonicMs()));
        st.req.withdraw(Request::ReadTripRecords);
        return;
    }
    endTripFetch();
    if (!forTechnician && !forRecording)
        return;   // nobody wants it any more
    if (samples <= 0 && forRecording)   // nothing stored: no trip ended unseen
        c_.trips->tripRecordFailed(TripRecordFor{true, false}, TripFetchFailure::NoSamples);
    if (samples <= 0)
        c_.view->setText_Option3(noRecordsText());
    else   // the whole record would not fit the input buffer: refuse it
        ctx_.reporter.show(failureText(QStringLiteral("Fahrtaufzeichnung anfordern"),
                                       AppError::overflow(), english()),
                           comm_.boxTitle());
}

void MainLoop::noTripRecord()
{
    // The recording asks the status first: the count it has may be stale.
    if (recordingFetch()) {
        fetchTripRecord();
        return;
    }
    // Nothing to fetch: the fetch ends here instead of asking again every tick.
    endTripFetch();
    c_.view->setText_Option3(noRecordsText());
    timers_.WatchdogReset();
}

void MainLoop::clearEventLog()
{
    auto& st = ctx_.state;
    const bool sent = comm_.Ereignislog_löschen();
    st.req.raise(Request::ReadState);
    st.req.withdraw(Request::ClearEventLog);
    timers_.WatchdogReset();
    if (sent)
        c_.eventLog->setEreignislog_RichTextBox1(english() ? QStringLiteral("errorlog deleted  !")
                                                    : QStringLiteral("Ereignislog gelöscht !"));
}

void MainLoop::startAutoTripFetch()
{
    // A fetch waits until the trip has ended.
    if (trip() && c_.trips->recordingWantsTrip()) {
        pollLiveStateInstead();
        return;
    }
    // The recording looks at the converter's word on its last trip first; when it wants the
    // record, Timer_FAZ asks for the samples the status has just reported.
    comm_.V25_Status_anfordern();
    if (c_.trips->recordingWantsTrip() && !trip())
        timers_.setTimerEnabled(LinkTimer::Timer_FAZ, true);
}

void MainLoop::watchForTripEnd()
{
    // Only the trip's phases are wanted: the decoder raises the automatic fetch at its end.
    lastWatchMs_ = ctx_.clock.monotonicMs();
    LinkBusy busy(ctx_.state.sw);
    comm_.V25_Zustand_anfordern();
}

void MainLoop::startTerminal()
{
    // The window took the line when it opened (a reply coming in ended then).
    comm_.Terminal_Emulation();
}

void MainLoop::endTick()
{
    auto& st = ctx_.state;
    c_.view->setText_Online(st.sw.Online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    // The clock's text is worked out once a second; the ticks in between show it again.
    const qint64 second = ctx_.clock.epochSecond();
    if (second != clockSecond_ || clockShown_.isEmpty()) {
        clockShown_ = clock_.text(ctx_.clock.now());
        clockSecond_ = second;
    }
    c_.view->setText_Zeit(clockShown_);
    DateGreetings();
    timers_.WatchdogReset();
}

void MainLoop::DateGreetings()
{
    auto& st = ctx_.state;
    if (st.sw.ServiceMode != 1 || timers_.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze))
        return;
    const QDate today = ctx_.clock.today();
    if (today.month() == 1 && today.day() == 1) {
        c_.view->setText_Option3(QStringLiteral("Prosit Neujahr ") + QString::number(today.year()));
        c_.view->setText_Option3_Style(st.colours.darkBlue, st.colours.white, true);
    } else if (today.month() == 4 && today.day() == 1) {
        c_.view->setText_Option3(QStringLiteral("April, April"));
        c_.view->setText_Option3_Style(st.colours.darkBlue, st.colours.white, true);
    } else {
        c_.view->setText_Option3_Style(0xC0FFC0, SystemWindowText, false);
    }
}
