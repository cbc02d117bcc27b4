#pragma once
// What the automatic recording knows of the converter's last trip, in one place. The converter
// holds one trip and names its outcome in every status record (lastTripOutcome); the ledger
// keeps the record last kept with the outcome read with it, what it waits for (a trip seen
// ending, a status look after a span, a cut record or its own fetch, the second try) and the
// spans since the last kept trip. The link reports what it sees (live state, status, the fetch
// sent, cut, in, failed, saved or not) and asks the ledger what it wants (a status look, the
// record); the ledger's decisions say what the recording does besides (say a trip not kept,
// take one off the count, put the gap note up or down, drop its fetch still to go out).
//
// A word only for a trip the converter no longer holds and the recording never kept: a trip
// seen ending, or one the status named, that a newer trip replaced or whose fetch failed twice.
// A span's end asks the status first: an outcome not yet accounted for is fetched at once; an
// unchanged one is fetched again (a trip may have left the outcome as it was) and kept only when
// the record or its outcome differs from the one last kept. After every fetch of its own, the
// status is looked at again: a changed outcome is a trip that ran inside the fetch.
#include <QByteArray>
#include <QDateTime>
#include <cstdint>
#include <optional>
#include <vector>

#include "trip/recording_sight.h"
#include "trip/trips_not_kept.h"

class TripLedger {
public:
    // How long a status look may find no readable status before it gives up (a later status
    // read still answers it).
    static constexpr qint64 LookGiveUpMs = 5000;

    struct Moment {
        qint64 ms = 0;    // monotonic
        QDateTime wall;   // for the gap note
    };
    struct Span {
        QDateTime from, to;
        bool hidTrip = false;   // a status look found a trip that ended unseen in it or before
    };

    // Why the recording wants the converter's last trip.
    enum class Reason : std::uint8_t {
        Unknown,      // nothing known of it yet: program start, recording switched on
        TripEnded,    // a trip seen ending
        NewOutcome,   // the status names a trip not yet accounted for
        Again,        // a span left the outcome unchanged: fetched to compare with the one kept
    };
    // Why it wants a status look.
    enum class Look : std::uint8_t {
        AfterFetch,   // its own fetch is over: did a trip end while it was on the line?
        Span,         // the live state went unseen long enough to hide a trip
        Cut,          // its fetch was cut short: is the trip still the same?
        Awaited,      // a span ended before the fetch of a trip it owes went out: is that trip
                      // still the converter's last?
    };
    enum class Want : std::uint8_t { Nothing, Status, Fetch };

    // What the recording does besides asking the link.
    struct Decision {
        std::optional<TripLoss> say;   // a trip not kept, said once
        bool keep = false;             // recordReceived: the record is to be kept
        bool recovered = false;        // a trip said lost was kept after all
        bool countEnds = false;        // a trip was kept: the count of those not kept ends
        enum class Note : std::uint8_t { Same, Up, Down };
        Note note = Note::Same;
        Span gap;                      // Note::Up: what the gap note covers
    };

    // ---- what the link reports

    // A live-state record was decoded at `now`; `running`: it shows a trip running.
    Decision liveState(const Moment& now, bool running);
    // A status record passed its test: its outcome (lastTripOutcome) and the samples stored.
    Decision statusRead(const Moment& now, const QByteArray& outcome, int samples);
    // A status reply could not be read (none, damaged).
    void statusUnreadable(const Moment& now);
    // The recording's fetch went out ("AZA"), the status just read with it.
    void fetchSent(const Moment& now);
    // Its reception or build is over (the live state counts as seen until then).
    void fetchEnded(const Moment& now);
    // The record came in whole and passed its test: keep it or not (the same trip again).
    Decision recordReceived(const QByteArray& record);
    // The kept record was saved; it could not be (`why`); it is not saved by the recording's
    // mode (only fault trips).
    Decision saved();
    Decision saveFailed(const TripLoss& why);
    Decision keptWithoutFile();
    // The fetch brought no trip (`why`); `nothingStored`: the status said no samples.
    Decision fetchFailed(const TripLoss& why, bool nothingStored = false);
    // The port was taken while the record came in: `begun` of `expectedLength` bytes had come.
    void recordCut(const QByteArray& begun, int expectedLength);
    // The trip is not fetched or not built (longer than a record can hold, a build that failed):
    // the status line says why, and it is not asked for again.
    void givenUp();
    // Recording switched on (again): the converter's last trip is asked for at the next
    // standstill; the record last kept is still known.
    void restart();

    // ---- what it asks of the link

    Want want() const;
    // Its fetch has gone out and is on the line or being built.
    bool fetchOnTheLine() const { return wait_ && wait_->sent; }
    // It waits for a trip whose loss would be said (a trip seen ending or named by the status).
    bool owesTrip() const;
    bool retryPending() const { return wait_ && firstFailure_; }
    const std::vector<Span>& spans() const { return spans_; }
    // How many spans long enough to hide a trip have ended since the recording began.
    int spansEnded() const { return spansEnded_; }
    bool noteUp() const { return noteUp_; }
    std::optional<Reason> awaiting() const
    {
        return wait_ ? std::optional<Reason>(wait_->reason) : std::nullopt;
    }
    std::optional<Look> looking() const
    {
        return look_ ? std::optional<Look>(look_->kind) : std::nullopt;
    }

private:
    struct Wait {
        Reason reason = Reason::Unknown;
        bool sent = false;
        std::optional<QByteArray> outcome;   // the awaited trip's, once a status named it
        QDateTime since;   // a trip seen ending: when it was last seen running; else when awaited
    };
    struct PendingLook {
        Look kind = Look::Span;
        bool active = true;   // asked of the link (else answered by the next status read)
        std::optional<qint64> unreadableSinceMs;
    };
    static PendingLook lookFor(Look kind)
    {
        PendingLook look;
        look.kind = kind;
        return look;
    }
    struct Kept {
        QByteArray record;
        std::optional<QByteArray> outcome;
    };
    struct Cut {
        QByteArray begun;
        int expectedLength = 0;
        std::optional<QByteArray> outcome;
        Reason reason = Reason::Unknown;
        std::optional<TripLoss> firstFailure;
    };
    struct Held {   // a trip said lost that the converter may still hold
        std::optional<QByteArray> outcome;
        std::optional<QByteArray> record;   // known when its save failed
        // Whether a trip kept with `keptRecord` and `keptOutcome` is this one, as far as
        // what is known of both tells.
        bool is(const QByteArray& keptRecord, const std::optional<QByteArray>& keptOutcome) const;
    };
    struct ToKeep {
        QByteArray record;
        std::optional<QByteArray> outcome;
        bool seenWhole = false;
    };

    void await(Reason reason, const std::optional<QByteArray>& outcome = std::nullopt);
    void spanEnded(const Moment& now, qint64 unseenMs);
    void tripBegan(Decision& d);
    void tripEnded();
    void resolveLook(const Moment& now, const QByteArray& outcome, int samples, Decision& d);
    void resolveDuringTrip(const Moment& now, const QByteArray& outcome, Decision& d);
    void resolveAwaited(const QByteArray& outcome, int samples, Decision& d);
    void awaitedReplaced(const QByteArray& outcome, int samples, Decision& d);
    // A trip ended unseen (found by a status look): the spans since the last kept trip are noted
    // with the next trip kept, however it was seen, and no later look clears them.
    void hidATrip();
    // The awaited trip cannot be told from a newer one that the span before its fetch hid: the
    // span reaches back to when the awaited trip may have ended.
    void reachBackToAwaited();
    bool spanHidATrip() const;
    // Nothing ended unseen since the last kept trip: the spans hid no trip.
    void spansHarmless(Decision& d);
    void noteGap(Decision& d);
    // The trip the recording waited for (`reason`, `outcome` if a status named it) is gone: said,
    // unless nothing was owed or it was said already; it is accounted for from now on.
    void gone(Reason reason, const std::optional<QByteArray>& outcome,
              const std::optional<TripLoss>& firstFailure, Decision& d);
    static bool owed(Reason reason) { return reason == Reason::TripEnded || reason == Reason::NewOutcome; }
    // The cut trip was one the recording had kept, or one whose loss would not be said.
    bool cutTripAccounted() const;
    Decision keptWithoutFile(Decision d);

    RecordingSight sight_;
    std::optional<Wait> wait_ = Wait{};
    std::optional<TripLoss> firstFailure_;   // the first failure of the trip asked for again
    std::optional<PendingLook> look_;
    std::optional<Kept> kept_;
    std::optional<QByteArray> known_;        // the outcome of the last trip accounted for
    std::optional<QByteArray> latest_;       // the last status read, unless one failed since
    std::optional<QByteArray> fetchOutcome_; // read with the fetch now on the line (or last)
    Moment fetchSentAt_;
    std::optional<Cut> cut_;
    std::optional<Held> held_;
    std::optional<ToKeep> toKeep_;
    std::vector<Span> spans_;
    // A trip was said gone whose outcome no status had named: an outcome not accounted for
    // during the trip that replaced it may be that one.
    bool saidUnnamed_ = false;
    QDateTime lastWall_;        // the time of the last event
    QDateTime lastRunningWall_; // the last live state that showed a trip running
    int spansEnded_ = 0;
    bool noteUp_ = false;
    bool tripRunning_ = false;
    bool sawBegin_ = false;         // the running trip was seen beginning
    bool spanSinceBegin_ = false;   // ... and a span ended since
};
