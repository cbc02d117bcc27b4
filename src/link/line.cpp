#include "link/line.h"

#include <utility>

#include "common/link_busy.h"

LineOwner ownerAfter(ReceptionEnd why)
{
    switch (why) {
    case ReceptionEnd::Restart:
    case ReceptionEnd::PortChoice: return LineOwner::Start;
    case ReceptionEnd::Window: return LineOwner::Terminal;
    case ReceptionEnd::Whole:
    case ReceptionEnd::Stalled:
    case ReceptionEnd::PortFailed:
    case ReceptionEnd::ProgramEnd: break;
    }
    return LineOwner::Polling;
}

Line::Line(AppContext& ctx, CommPort& port, LinkTimers& timers, const LinkClients& clients)
    : ctx_(ctx), port_(port), timers_(timers), c_(clients),
      deliveryLook_(ctx.scheduler, QStringLiteral("Ereignislog_Zustellung"), DeliveryLookMs)
{
    deliveryLook_.setHandler([this] { lookAtDelivery(); });
}

// ---- owners ----------------------------------------------------------------------------------

void Line::take(LineOwner who, ReceptionEnd why)
{
    if (who == LineOwner::Terminal && owner() == LineOwner::Start && endStartSteps_)
        endStartSteps_();
    end(why);
    LinkBusy::handTo(ctx_.state.sw, who);
    // The terminal's request is served by the polling loop's tick, which a port choice may have
    // stopped for the start procedure the window has just ended.
    if (who == LineOwner::Terminal)
        timers_.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
}

bool Line::settling()
{
    if (!tail_)
        return false;
    const qint64 now = ctx_.clock.monotonicMs();
    try {
        if (!port_.portOpen())
            port_.setPortOpen(true);
        const int waiting = port_.inBufferCount();
        if (waiting != tail_->bytes) {
            tail_->bytes = waiting;
            tail_->lastGrowthMs = now;
        }
        if (now - tail_->lastGrowthMs < TailQuietMs && now - tail_->sinceMs < TailLimitMs)
            return true;
        port_.clearInBuffer();
    } catch (const AppError&) {
        // A port that cannot be watched: the identification finds out.
    }
    tail_.reset();
    return false;
}

void Line::giveBack(LineOwner from)
{
    // Only the owner hands the line back; a reception does when it ends.
    if (owner() != from || from == LineOwner::Reception)
        return;
    LinkBusy::handTo(ctx_.state.sw, LineOwner::Polling);
    resumePolling();
}

void Line::resumePolling()
{
    if (owner() == LineOwner::Polling)
        timers_.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, true);
}

void Line::stopPolling() { timers_.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, false); }

void Line::holdPollingForDialog(bool hold)
{
    ctx_.state.sw.PollingHeldByDialog.set(hold);
    if (!hold)
        resumePolling();
}

QString Line::inconsistency() const
{
    const Switches& sw = ctx_.state.sw;
    const auto on = [this](LinkTimer t) { return timers_.isTimerEnabled(t); };
    const bool pollingTimer = on(LinkTimer::Timer_Hauptprogrammschleife);
    if (owner() != LineOwner::Reception && reception_)
        return QStringLiteral("a reception runs without the line");
    if (owner() != LineOwner::Polling && !sw.CommBusy)
        return QStringLiteral("the line is free while another owner has it");
    switch (owner()) {
    case LineOwner::Polling:
        if (sw.CommBusy && !sw.LinkPaused)
            return QStringLiteral("the polling loop holds the line outside a transfer");
        if (!pollingTimer)
            return QStringLiteral("the polling loop owns the line but its timer stands");
        return QString();
    case LineOwner::Reception:
        if (!reception_)
            return QStringLiteral("the line waits for a reception that is not there");
        if (!on(lookTimer(*reception_)))
            return QStringLiteral("a reception whose receive timer stands");
        return QString();
    case LineOwner::Start:
        if (!startPending_ || !startPending_())
            return QStringLiteral("the start procedure has the line but no step to come");
        return QString();
    case LineOwner::Terminal:
        if (!on(LinkTimer::TerminalTimer) && !(ctx_.state.req.TerminalRequest && pollingTimer))
            return QStringLiteral("the terminal has the line but neither its timer nor its request runs");
        return QString();
    }
    return QString();
}

// ---- receptions ------------------------------------------------------------------------------

LinkTimer Line::lookTimer(const Reception& r) const
{
    return r.isTripRecord() ? LinkTimer::Timer_Grafikdatensätze : LinkTimer::Timer_Rest_Ereignislog;
}

void Line::begin(const Reception& r)
{
    reception_ = r;
    LinkBusy::handTo(ctx_.state.sw, LineOwner::Reception);
    timers_.setTimerEnabled(lookTimer(r), true);
    // The recording takes the fetch as its own only while it waits for the converter's trip.
    if (r.isTripRecord() && r.forRecording)
        reception_->forRecording = c_.trips->recordingTakesFetch();
}

bool Line::joinTripRecordByHand()
{
    if (!receiving(ReceptionKind::TripRecord))
        return false;
    reception_->forTechnician = true;
    return true;
}

bool Line::joinEventLog(ReceptionKind kind)
{
    if (!receiving(kind))
        return false;
    reception_->wanted = true;
    return true;
}

void Line::withdrawTripRecordFromView()
{
    if (receiving(ReceptionKind::TripRecord))
        reception_->forTechnician = false;
    // A fetch by hand not yet sent is dropped, unless the recording waits for that trip too
    // (then it is fetched for the recording alone).
    auto& st = ctx_.state;
    if (!st.req.ReadTripRecordsRequest || !st.link.ManualFetchNoSave)
        return;
    st.link.ManualFetchNoSave = false;
    if (!c_.trips->recordingWantsTrip())
        st.req.withdraw(Request::ReadTripRecords);
}

void Line::withdrawEventLogFromView()
{
    if (reception_ && reception_->isEventLog())
        reception_->wanted = false;
    // A log taken under the dialog that chose the file is not shown either.
    logDelivery_ = nullptr;
    deliveryLook_.setEnabled(false);
}

void Line::stopLooking(const Reception& r)
{
    const LinkTimer t = lookTimer(r);
    timers_.setTimerEnabled(t, false);
    if (r.isEventLog())   // the next log's first look waits its whole interval
        timers_.setTimerInterval(t, EventLogFirstLookMs);
}

void Line::showTripProgress(int bytes)
{
    const QString progress = (english() ? QStringLiteral("receiving records: ")
                                        : QStringLiteral("Datensätze werden gelesen: "))
                             + QString::number(bytes / 58);
    c_.view->setText_Option3(progress);
    c_.tripProgress->setFahrtaufzeichnung_Grafik_Label13(progress);
    reception_->progressShown = true;
}

std::optional<int> Line::waitingBytes()
{
    try {
        return port_.inBufferCount();
    } catch (const AppError&) {
        end(ReceptionEnd::PortFailed);
        return std::nullopt;
    }
}

void Line::lookAtTripRecord()
{
    if (!receiving(ReceptionKind::TripRecord)) {
        timers_.setTimerEnabled(LinkTimer::Timer_Grafikdatensätze, false);
        return;
    }
    const std::optional<int> count = waitingBytes();
    if (!count)
        return;
    const int waiting = *count;
    const Reception::Look look = reception_->look(waiting, ctx_.clock.monotonicMs(), TripStallMs);
    if (look == Reception::Look::Whole) {
        end(ReceptionEnd::Whole);
        return;
    }
    if (look == Reception::Look::Stalled) {
        end(ReceptionEnd::Stalled);
        return;
    }
    if (waiting < reception_->expectedBytes)
        showTripProgress(waiting);
}

void Line::lookAtEventLog()
{
    if (!reception_ || !reception_->isEventLog()) {
        stopLooking(eventLogReception(true, 0));
        return;
    }
    const std::optional<int> waiting = waitingBytes();
    if (!waiting)
        return;
    const Reception::Look look = reception_->look(*waiting, ctx_.clock.monotonicMs(), 0);
    if (look == Reception::Look::Growing) {
        // Next look 50 ms from now: the reply ends when it stops growing.
        timers_.setTimerInterval(LinkTimer::Timer_Rest_Ereignislog, EventLogGrowthLookMs);
        timers_.setTimerEnabled(LinkTimer::Timer_Rest_Ereignislog, false);
        timers_.setTimerEnabled(LinkTimer::Timer_Rest_Ereignislog, true);
        if (reception_->wanted)
            c_.eventLog->appendEreignislog_Label1(QStringLiteral("...."));
        return;
    }
    end(ReceptionEnd::Whole);
}

void Line::deliverLog(std::function<void()> delivery)
{
    if (!ctx_.modalWaits.any()) {
        delivery();
        return;
    }
    logDelivery_ = std::move(delivery);
    deliveryLook_.setEnabled(true);
}

void Line::lookAtDelivery()
{
    if (ctx_.modalWaits.any())
        return;
    deliveryLook_.setEnabled(false);
    if (auto delivery = std::exchange(logDelivery_, nullptr))
        delivery();
}

void Line::end(ReceptionEnd why)
{
    if (!reception_)
        return;
    const Reception r = *std::exchange(reception_, std::nullopt);
    stopLooking(r);
    if (r.isTripRecord() && r.forRecording)
        c_.trips->recordingFetchEnded();
    QByteArray reply;
    // The reply whole, or what had come of a trip record the port is taken from (the record
    // asked for next is told apart from a newer trip's by it).
    const bool cut = ownerAfter(why) != LineOwner::Polling;
    if (why == ReceptionEnd::Whole || (cut && r.isTripRecord())) {
        try {
            reply = port_.input();
        } catch (const AppError&) {
            if (why == ReceptionEnd::Whole)
                why = ReceptionEnd::PortFailed;
        }
    }
    // The next owner first: what follows may ask for the line again (a build's pause, a log
    // asked for anew).
    const LineOwner next = ownerAfter(why);
    LinkBusy::handTo(ctx_.state.sw, next);
    // The start and the terminal wait out the rest of a reply they cut short.
    if (next == LineOwner::Start || next == LineOwner::Terminal)
        tail_ = Tail{ctx_.clock.monotonicMs(), -1, ctx_.clock.monotonicMs()};
    if (why == ReceptionEnd::PortFailed) {
        // As after a reply that did not come: offline, and the converter identified again.
        ctx_.state.sw.Online = false;
        ctx_.state.req.raise(Request::Reconnect);
    }
    // Its count stands only while it runs: ended without its record, the message line is
    // emptied and shows the standing notes again; what follows may write over them.
    if (r.progressShown && why != ReceptionEnd::Whole && why != ReceptionEnd::ProgramEnd)
        c_.view->setText_Option3(QString());
    if (r.isTripRecord())
        endTripRecord(r, why, reply);
    else
        endEventLog(r, why, reply);
    if (next == LineOwner::Polling)
        resumePolling();
}

void Line::endTripRecord(const Reception& r, ReceptionEnd why, const QByteArray& reply)
{
    auto& st = ctx_.state;
    if (why == ReceptionEnd::ProgramEnd)
        return;
    if (why != ReceptionEnd::Window) {
        // The watchdog stood while the record came in (a terminal window keeps it off).
        timers_.setTimerEnabled(LinkTimer::Timer_Watchdog, true);
        timers_.WatchdogReset();
    }
    const int samples = (r.expectedBytes - 2) / 58;
    switch (why) {
    case ReceptionEnd::Whole:
        c_.view->setText_Option3((english() ? QStringLiteral("received records: ")
                                            : QStringLiteral("Datensätze wurden geladen: "))
                                 + QString::number(samples));
        st.req.raise(Request::ReadState);
        if (!r.dropped())
            c_.trips->tripRecordReceived(reply, r.expectedBytes,
                                         TripRecordFor{r.forRecording, r.forTechnician});
        return;
    case ReceptionEnd::Stalled:
        st.req.raise(Request::ReadState);
        // The recording decides whether it is fetched once more. A fetch by hand says its
        // time-out at once and is not repeated.
        if (r.forTechnician)
            ctx_.reporter.show(QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! "),
                               QStringLiteral("COM") + st.sw.ComPort);
        if (!r.dropped())
            c_.trips->tripRecordFailed(TripRecordFor{r.forRecording, r.forTechnician},
                                       r.bytesSeen > 0 ? TripFetchFailure::CutShort
                                                       : TripFetchFailure::NoAnswer);
        return;
    case ReceptionEnd::Restart:
    case ReceptionEnd::PortChoice:
    case ReceptionEnd::Window:
    case ReceptionEnd::PortFailed:
        // The converter still holds the record, unless a newer trip takes its place meanwhile:
        // a fetch by hand is asked for again once the link is back; the recording looks at the
        // status first and decides.
        if (r.dropped())
            return;
        if (r.forTechnician) {
            st.link.ManualFetchNoSave = true;
            st.req.raise(Request::ReadTripRecords);
        }
        c_.trips->tripRecordCut(TripRecordFor{r.forRecording, r.forTechnician}, reply, r.expectedBytes);
        return;
    case ReceptionEnd::ProgramEnd: return;
    }
}

void Line::endEventLog(const Reception& r, ReceptionEnd why, const QByteArray& reply)
{
    auto& st = ctx_.state;
    if (why == ReceptionEnd::ProgramEnd)
        return;
    st.req.withdraw(Request::ReadEventLogAll);
    st.req.withdraw(Request::ReadEventLogRest);
    if (why != ReceptionEnd::Whole) {
        // Cut short: the part received is not decoded; the view says so and offers the
        // request again.
        if (r.wanted)
            c_.eventLog->showEreignislog_Cut(english());
        return;
    }
    st.req.raise(Request::ReadState);
    if (!r.wanted)
        return;
    if (r.bytesSeen > 0) {
        deliverLog([this, reply, seen = r.bytesSeen] { c_.events->eventLogReceived(reply, seen); });
        return;
    }
    deliverLog([this] {
        const QString empty = english() ? QStringLiteral("the eventlog is empty !")
                                        : QStringLiteral("Das Ereignislog ist leer !");
        c_.eventLog->setEreignislog_RichTextBox1(empty);
        c_.eventLog->setEreignislog_Label1(empty);
    });
}
