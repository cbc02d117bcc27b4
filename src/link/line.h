#pragma once
// The serial line and its one owner at a time: the polling loop, the reception of one long
// reply, the start procedure or the terminal mode. Every change of owner passes here, and the
// polling loop's timer is started only here, so nothing (a dialog closing, a reception ending, a
// language switch) can start the polling while another owner holds the line.
//
// A long reply (a trip record, the event log) is one Reception, begun once its request has gone
// out with all it expects, looked at by its receive timer, and ended through end() for every
// cause: taken whole, stalled, the port taken by a restart, a port choice or a terminal window,
// a port failure, the program's end. Each cause says what follows and who owns the line next.
#include <QString>
#include <functional>
#include <optional>

#include "common/app_context.h"
#include "common/language.h"
#include "link/comm_port.h"
#include "link/link_clients.h"
#include "link/link_timers.h"
#include "link/reception.h"
#include "link/reception_views.h"

class Line : public ReceptionViews {
public:
    // A trip record whose bytes have not grown for this long has stalled.
    static constexpr int TripStallMs = 5000;
    // The event log's looks: the first after the request (the profiles set it), then one each
    // 50 ms while it grows.
    static constexpr int EventLogFirstLookMs = 800;
    static constexpr int EventLogGrowthLookMs = 50;
    // The rest of a reply cut short has ended once no byte came for this long; it is not
    // waited for longer than the longest reply takes on the line.
    static constexpr int TailQuietMs = 100;
    static constexpr int TailLimitMs = 20000;
    // How often an event log taken under a dialog looks whether it can be shown.
    static constexpr int DeliveryLookMs = 50;

    Line(AppContext& ctx, CommPort& port, LinkTimers& timers, const LinkClients& clients);

    LineOwner owner() const { return ctx_.state.sw.Owner; }

    // ---- the reception of a long reply

    // A request's command has gone out: `r` owns the line from now on and its receive timer
    // looks at what comes in.
    void begin(const Reception& r);
    const std::optional<Reception>& reception() const { return reception_; }
    // ReceptionViews
    bool receiving(ReceptionKind kind) const override
    {
        return reception_ && reception_->kind == kind;
    }
    bool joinTripRecordByHand() override;
    bool joinEventLog(ReceptionKind kind) override;
    void withdrawTripRecordFromView() override;
    void withdrawEventLogFromView() override;
    // An event log taken while a dialog or box waited is still to be shown.
    bool logDeliveryPending() const { return bool(logDelivery_); }
    // The receive timers' looks (Timer_Grafikdatensätze, Timer_Rest_Ereignislog). A reply is
    // taken at its end also while the technician answers a dialog or box: the line goes back
    // to the polling loop (and its trip watch) then, not when the box closes; an event log
    // for its view is shown once the answer is given.
    void lookAtTripRecord();
    void lookAtEventLog();
    // Ends the reception, if one runs, for `why`: what its cause asks follows, and the line goes
    // to its next owner.
    void end(ReceptionEnd why);

    // ---- the owners

    // The start procedure or the terminal takes the line; a reception ends first for `why`.
    // A terminal window that takes it from the start procedure ends the start's remaining
    // steps (the window's close starts the link again).
    void take(LineOwner who, ReceptionEnd why);
    void setStartStepsEnd(std::function<void()> end) { endStartSteps_ = std::move(end); }
    // After a restart or a window cut a reply short, the converter may still be sending its
    // rest: true while bytes keep arriving (the start's identification and the terminal wait
    // for a quiet line, so that neither reads that rest). Looks at the port each time it is
    // asked.
    bool settling();
    // The start procedure or the terminal (`from`) hands the line back to the polling loop;
    // nobody but the owner can.
    void giveBack(LineOwner from);
    // The polling loop's timer: started only here, and only while the loop owns the line (or the
    // terminal, whose request its tick serves).
    void resumePolling();
    void stopPolling();   // the port choice stops it until the start procedure hands it back
    // A file dialog holds the polling while it waits for the technician: the loop then only
    // watches for a trip's end (MainLoop), and the hold's end resumes it.
    void holdPollingForDialog(bool hold);

    // Whether the start procedure still has a step to come (its timers), for the check below.
    void setStartPending(std::function<bool()> pending) { startPending_ = std::move(pending); }
    // The line is held only by an owner that will let it go: a reception whose receive timer
    // runs, a terminal whose timer (or request) runs, a start with steps to come, or the
    // polling loop with its timer. Empty when that holds; else what is wrong.
    QString inconsistency() const;

private:
    LinkTimer lookTimer(const Reception& r) const;
    void stopLooking(const Reception& r);
    void endTripRecord(const Reception& r, ReceptionEnd why, const QByteArray& reply);
    void endEventLog(const Reception& r, ReceptionEnd why, const QByteArray& reply);
    // Hands an event log to its view once no dialog or box waits for an answer.
    void deliverLog(std::function<void()> delivery);
    void lookAtDelivery();
    void showTripProgress(int bytes);
    // The bytes waiting on the port; none when the port failed (the reception then ended).
    std::optional<int> waitingBytes();
    bool english() const { return ::english(ctx_.state); }

    AppContext& ctx_;
    CommPort& port_;
    LinkTimers& timers_;
    const LinkClients& c_;
    std::optional<Reception> reception_;
    std::function<bool()> startPending_;
    std::function<void()> endStartSteps_;
    // An event log taken while a dialog or box waited, for its view once the answer is given.
    std::function<void()> logDelivery_;
    IntervalTimer deliveryLook_;
    // The rest of a reply cut short by a restart: since when it is awaited, and the bytes and
    // time of its last growth.
    struct Tail {
        qint64 sinceMs = 0;
        int bytes = -1;
        qint64 lastGrowthMs = 0;
    };
    std::optional<Tail> tail_;
};

// The owner that follows a reception ended for `why`.
LineOwner ownerAfter(ReceptionEnd why);
