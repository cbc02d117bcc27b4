#include "link/main_loop.h"

#include <QLocale>
#include <QRegularExpression>

#include "common/link_busy.h"

QString clockText(const QDateTime& now)
{
    const QLocale loc = QLocale::system();
    // The long time format without its time-zone field; worked out again only when the
    // system's format changes (the clock is written on every tick).
    static QString longFormat;
    static QString timeFormat;
    const QString format = loc.timeFormat(QLocale::LongFormat);
    if (format != longFormat || timeFormat.isEmpty()) {
        static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
        longFormat = format;
        timeFormat = QString(format).remove(zone).trimmed();
    }
    return loc.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("    ")
           + loc.toString(now.time(), timeFormat);
}

MainLoop::MainLoop(AppContext& ctx, ModulComm& comm, LinkTimers& timers,
                   const LinkClients& clients)
    : ctx_(ctx), comm_(comm), timers_(timers), c_(clients)
{
}

void MainLoop::reportModemRefusal()
{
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

void MainLoop::MainLoopTick()
{
    if (inTick_)
        return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inTick_);

    stepPauseCaption();        // 1
    stepAutomaticRequests();   // 2
    stepReconnect();           // 3
    stepVersions();            // 4
    stepLiveState();           // 5
    stepStatus();              // 6
    stepReadParams();          // 7
    stepWriteParams();         // 8
    stepEventLogAll();         // 9
    stepEventLogRest();        // 10
    stepTripRecord();          // 11
    stepNoTripRecord();        // 12
    stepClearEventLog();       // 13
    stepAutoTripFetch();       // 14
    stepTerminal();            // 15
    stepEnd();                 // 16
}

void MainLoop::stepPauseCaption()
{
    c_.view->setCommand_Pause_Caption(ctx_.state.sw.PollingActive ? QStringLiteral("I I")
                                                               : QStringLiteral(">"));
}

void MainLoop::stepAutomaticRequests()
{
    auto& st = ctx_.state;
    if (!st.sw.PollingActive)
        return;
    if (!st.sw.ParamsLoaded && isFree() && !st.req.TerminalRequest && !trip())
        st.req.raise(Request::ReadParams);
    if (!st.sw.DeviceIdentified && isFree() && !st.req.TerminalRequest && !trip())
        st.req.raise(Request::ReadVersion);
}

void MainLoop::stepReconnect()
{
    auto& st = ctx_.state;
    if (!(st.sw.PollingActive && !st.sw.Online && isFree() && st.req.ReconnectRequest))
        return;
    comm_.Verbindung_prüfen();
    st.req.withdraw(Request::Reconnect);
}

void MainLoop::stepVersions()
{
    auto& st = ctx_.state;
    if (!(st.sw.PollingActive && st.sw.Online && isFree() && st.req.ReadVersionRequest))
        return;
    LinkBusy busy(st.sw);
    if (trip())
        comm_.V25_Zustand_anfordern();
    else
        comm_.V25_Versionsstring_anfordern();
    st.req.withdraw(Request::ReadVersion);
}

void MainLoop::stepLiveState()
{
    auto& st = ctx_.state;
    if (!(st.sw.PollingActive && st.sw.Online && isFree() && st.req.ReadStateRequest))
        return;
    LinkBusy busy(st.sw);
    timers_.ActivityLampGreen();
    comm_.V25_Zustand_anfordern();
}

void MainLoop::stepStatus()
{
    auto& st = ctx_.state;
    if (!(st.sw.PollingActive && st.sw.Online && isFree() && st.req.ReadStatusRequest))
        return;
    timers_.ActivityLampOrange();
    comm_.V25_Status_anfordern();
    st.req.withdraw(Request::ReadStatus);
}

void MainLoop::stepReadParams()
{
    auto& st = ctx_.state;
    if (!(st.sw.Online && isFree() && st.req.ReadParamsRequest))
        return;
    LinkBusy busy(st.sw);
    if (trip())
        comm_.V25_Zustand_anfordern();
    else
        comm_.Parametersatz_anfordern();
    st.req.withdraw(Request::ReadParams);
}

void MainLoop::stepWriteParams()
{
    auto& st = ctx_.state;
    if (!(st.sw.Online && isFree() && st.req.WriteParamsRequest))
        return;
    if (trip()) {
        LinkBusy busy(st.sw);
        comm_.V25_Zustand_anfordern();   // the write waits until the trip has ended
    } else if (st.sw.ModemCallAnswered == 0) {
        const bool changedBefore = st.sw.ParamSetChanged;
        st.sw.ParamSetChanged = true;
        if (const std::optional<QByteArray> frame = c_.parameters->Parameter_übernehmen()) {
            comm_.Parametersatz_senden(*frame);
            timers_.setTimerEnabled(LinkTimer::TimerCheckParameter, true);
        } else {
            // The packer refused the set and said so; nothing went out, so nothing is marked
            // as changed that was not before.
            st.sw.ParamSetChanged = changedBefore;
        }
        st.req.withdraw(Request::WriteParams);
    } else {
        c_.parameters->Parameter_wiederherstellen();
        timers_.WatchdogReset();
        st.req.withdraw(Request::WriteParams);
        timers_.setTimerEnabled(LinkTimer::Timer_Blinklicht_ein, false);
        timers_.setTimerEnabled(LinkTimer::Timer_Blinklicht_aus, false);
        c_.view->setText_Option1_BackColor(st.colours.green);
        reportModemRefusal();
    }
}

void MainLoop::stepEventLogAll()
{
    auto& st = ctx_.state;
    if (!(st.sw.Online && isFree() && st.req.ReadEventLogAllRequest))
        return;
    if (trip()) {
        LinkBusy busy(st.sw);
        comm_.V25_Zustand_anfordern();
    } else {
        comm_.Ereignislog_alle_anfordern();   // its receive timer frees the link
    }
    st.req.withdraw(Request::ReadEventLogAll);
}

void MainLoop::stepEventLogRest()
{
    auto& st = ctx_.state;
    if (!(st.sw.Online && isFree() && st.req.ReadEventLogRestRequest))
        return;
    if (trip()) {
        LinkBusy busy(st.sw);
        comm_.V25_Zustand_anfordern();
    } else {
        comm_.Ereignislog_Rest_anfordern();   // its receive timer frees the link
    }
    st.req.withdraw(Request::ReadEventLogRest);
}

void MainLoop::endTripFetch()
{
    auto& st = ctx_.state;
    st.req.withdraw(Request::ReadTripRecords);
    // AutoFetchRunning stays as the automatic fetch set it, so the live-state decoder does not
    // ask again before the next trip has cleared it.
    st.req.withdraw(Request::AutoTripRecord);
    st.req.raise(Request::ReadState);
}

void MainLoop::stepTripRecord()
{
    auto& st = ctx_.state;
    if (!(st.sw.Online && isFree() && st.req.ReadTripRecordsRequest && st.sw.TripSamplesAvailable > 0))
        return;
    comm_.V25_Status_anfordern();   // refreshes TripSamplesAvailable
    if (trip()) {
        LinkBusy busy(st.sw);
        comm_.V25_Zustand_anfordern();
        return;
    }
    if (!st.sw.Online)
        return;   // the status request timed out: keep the request for when the link is back
    const int samples = st.sw.TripSamplesAvailable;
    if (samples <= 0) {
        endTripFetch();
        c_.view->setText_Option3(english() ? QStringLiteral("no records !")
                                        : QStringLiteral("keine Datensätze vorhanden !"));
        return;
    }
    if (samples > MaxTripSamples) {
        // The whole record would not fit the input buffer: refuse it.
        endTripFetch();
        ctx_.reporter.show(failureText(QStringLiteral("Fahrtaufzeichnung anfordern"),
                                       AppError::overflow()),
                           comm_.boxTitle());
        return;
    }
    st.link.TripSampleCount = std::int16_t(samples);
    st.link.TripRecordLength = samples * 58 + 2;
    comm_.Fahrtaufzeichnung_anfordern();   // its receive timer frees the link
    st.req.withdraw(Request::ReadTripRecords);
}

void MainLoop::stepNoTripRecord()
{
    auto& st = ctx_.state;
    if (!(st.sw.Online && isFree() && st.req.ReadTripRecordsRequest && st.sw.TripSamplesAvailable == 0))
        return;
    st.req.raise(Request::ReadState);
    c_.view->setText_Option3(english() ? QStringLiteral("no records !")
                                    : QStringLiteral("keine Datensätze vorhanden !"));
    st.req.withdraw(Request::ReadTripRecords);
    // Nothing to fetch: the automatic fetch ends here instead of asking again every tick. Its
    // AutoFetchRunning stays set until the next trip, or the live-state decoder would ask again.
    st.req.withdraw(Request::AutoTripRecord);
    timers_.WatchdogReset();
}

void MainLoop::stepClearEventLog()
{
    auto& st = ctx_.state;
    if (!(st.sw.Online && isFree() && st.req.ClearEventLogRequest))
        return;
    const bool sent = comm_.Ereignislog_löschen();
    st.req.raise(Request::ReadState);
    st.req.withdraw(Request::ClearEventLog);
    timers_.WatchdogReset();
    if (sent)
        c_.eventLog->setEreignislog_RichTextBox1(english() ? QStringLiteral("errorlog deleted  !")
                                                    : QStringLiteral("Ereignislog gelöscht !"));
}

void MainLoop::stepAutoTripFetch()
{
    auto& st = ctx_.state;
    if (!(st.sw.TripTableBuilt == 0 && st.sw.Online && isFree() && st.req.AutoTripRecordRequest))
        return;
    if (trip()) {
        LinkBusy busy(st.sw);
        comm_.V25_Zustand_anfordern();
        return;
    }
    st.sw.AutoFetchRunning = 1;
    comm_.V25_Status_anfordern();
    timers_.setTimerEnabled(LinkTimer::Timer_FAZ, true);
}

void MainLoop::stepTerminal()
{
    auto& st = ctx_.state;
    if (st.sw.CommBusy && st.req.TerminalRequest)
        comm_.Terminal_Emulation();
}

void MainLoop::stepEnd()
{
    auto& st = ctx_.state;
    c_.view->setText_Online(st.sw.Online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    // The clock's text is worked out once a second; the ticks in between show it again.
    const qint64 second = ctx_.clock.epochSecond();
    if (second != clockSecond_ || clockShown_.isEmpty()) {
        clockShown_ = clockText(ctx_.clock.now());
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
