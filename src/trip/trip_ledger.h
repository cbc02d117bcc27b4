#pragma once
// What the automatic recording knows of the converter's trips, in one place. The converter
// holds one trip and names its outcome in every status record (lastTripOutcome). Every trip the
// ledger learns of (seen ending, named by a status, the converter's last one when recording
// begins, or one a span may have hidden under an unchanged outcome) is one entry, which ends
// exactly once: kept, said (its own word, a box and the count), covered by the gap note whose
// times hold its end, or found to be no trip. Only the newest can still be fetched: a newer trip
// learned of ends the one before. The link reports what it sees (live state, status, the fetch
// sent, cut, in, failed, saved or not) and asks what the ledger wants (a status look, the
// record); the decisions say what the recording does besides (say, take a word back, end the
// count, put the gap note or the unreadable-status note up or down).
//
// A word only for a trip the converter no longer holds and the recording never kept (a trip
// seen ending or named, replaced before it was kept, or whose fetch failed twice, or whose save
// failed). While no status can be read for its fetch, the trip waits and the status line says
// so, without counting it. A span (the live state unseen long enough to hide a trip) is let go
// only by a status read that accounts for it; one that hid a trip, or whose look can no longer
// be answered, is noted at once as a gap; a newer span takes an older note down.
#include <QByteArray>
#include <QDateTime>
#include <cstdint>
#include <optional>
#include <vector>

#include "trip/recording_sight.h"
#include "trip/trips_not_kept.h"

class TripLedger {
public:
    // How long a status look may find no readable status before it rests as long again (a status
    // read meanwhile still answers it; the status line says meanwhile that none can be read).
    static constexpr qint64 LookGiveUpMs = 5000;
    // While a trip runs, the status is read at least this often: a status naming another trip
    // than at its start tells that it ended and the next began between two sightings of the live
    // state (under a view, whose watch reads only the live state).
    static constexpr qint64 StatusDuringTripMs = 3000;

    // Recording begins: the converter's last trip is asked for at the next standstill.
    TripLedger();

    struct Moment {
        qint64 ms = 0;    // monotonic
        QDateTime wall;   // for the gap note
    };
    struct Span {
        QDateTime from, to;
        bool hidTrip = false;   // a trip ended unseen in it, or no status could tell
    };

    // How the ledger learned of the trip it waits for.
    enum class Reason : std::uint8_t {
        Unknown,      // the converter's last trip when recording begins
        TripEnded,    // a trip seen ending
        NewOutcome,   // the status names a trip not yet accounted for
        Again,        // a span left the outcome unchanged: fetched to compare with the one kept
    };
    // Why it wants a status look.
    enum class Look : std::uint8_t {
        AfterFetch,   // its own fetch is over: did a trip end while it was on the line?
        Span,         // the live state went unseen long enough to hide a trip
        Cut,          // its fetch was cut short: is the trip still the same?
        Awaited,      // a span ended before the fetch of a trip it owes: is it still there?
    };
    enum class Want : std::uint8_t { Nothing, Status, Fetch };
    // Why a fetch brought no trip.
    enum class Failure : std::uint8_t {
        Record,          // no answer, cut short, damaged
        NothingStored,   // the status said no samples
        NoStatus,        // no readable status for the count of samples
    };
    // How a trip the ledger learned of ended.
    enum class End : std::uint8_t { Kept, Said, Covered, NoTrip, GivenUp };
    // Where the ledger stands, by what it does next.
    enum class State : std::uint8_t {
        Idle,               // the converter's last trip is accounted for
        TripRunning,
        Unknown,            // recording just on: the converter's last trip still to fetch
        AwaitTripEnded,     // a trip seen ending, its fetch still to go out
        AwaitNew,           // a trip named by the status, its fetch still to go out
        AwaitAgain,         // a span left the outcome unchanged: fetched to compare
        Retry,              // its first fetch failed, the second still to go out
        StatusUnreadable,   // its fetch waits for a readable status
        OnTheLine,          // its fetch is on the line or being built
        Keeping,            // its record is being saved
        Held,               // said lost; the converter may still hold it
        SpanLook,           // a status look after a span
        AwaitedLook,        // ... before the fetch of a trip it owes
        CutLook,            // ... after its fetch was cut
        AfterFetchLook,     // ... after its own fetch
    };

    // What the recording does besides asking the link.
    struct Decision {
        std::vector<TripLoss> say;     // each trip not kept, said once
        bool keep = false;             // recordReceived: the record is to be kept
        std::optional<TripLoss> recovered;   // a trip said lost was kept after all: its word goes
        bool countEnds = false;        // a trip was kept: the count of those not kept ends
        int wordsStanding = 0;         // ... but for this many said last, while its record came in
        enum class Note : std::uint8_t { Same, Up, Down };
        Note note = Note::Same;
        Span gap;                      // Note::Up: what the gap note covers
        Note unreadable = Note::Same;  // the note that no status can be read
    };
    // A trip that ended, as the trace and the tests see it.
    struct Ended {
        int id = 0;
        Reason reason = Reason::Unknown;
        End end = End::NoTrip;
    };

    // ---- what the link reports

    // A live-state record was decoded at `now`; `running`: it shows a trip running.
    Decision liveState(const Moment& now, bool running);
    // A status record passed its test: its outcome (lastTripOutcome) and the samples stored.
    Decision statusRead(const Moment& now, const QByteArray& outcome, int samples);
    // A status reply could not be read (none, damaged).
    Decision statusUnreadable(const Moment& now);
    // A fetch goes out ("AZA") with the status just read: true when it is the recording's (it
    // waits for the converter's last trip), false when it is someone else's alone.
    bool fetchSent(const Moment& now, Decision& d);
    // Its reception or build is over.
    void fetchEnded(const Moment& now);
    // The record came in whole and passed its test: keep it or not (the same trip again).
    Decision recordReceived(const QByteArray& record);
    // The kept record was saved; it could not be (`why`); it is not saved by the recording's
    // mode (only fault trips).
    Decision saved();
    Decision saveFailed(const TripLoss& why);
    Decision keptWithoutFile();
    // The fetch brought no trip (`why`, for `failure`).
    Decision fetchFailed(const TripLoss& why, Failure failure);
    // The port was taken while the record came in: `begun` of `expectedLength` bytes had come.
    Decision recordCut(const QByteArray& begun, int expectedLength);
    // The trip is not fetched or not built (longer than a record can hold, a build that failed):
    // the status line says why, and it is not asked for again.
    Decision givenUp();
    // Recording switched off at `now`: what was waited for is not recorded; the spans not yet
    // accounted for, and the one going on, are noted as a gap.
    Decision stop(const Moment& now);
    // Recording switched on (again) at `now`: the converter's last trip is asked for at the
    // next standstill, and the live state counts as unseen from now; the record last kept is
    // still known.
    void restart(const Moment& now);

    // ---- what it asks of the link

    Want want() const;
    State state() const;
    // Its fetch has gone out and is on the line or being built.
    bool fetchOnTheLine() const;
    // It waits for a trip whose loss would be said (a trip seen ending or named by the status).
    bool owesTrip() const;
    bool retryPending() const;
    // The spans not yet accounted for.
    std::vector<Span> spans() const;
    // How many spans long enough to hide a trip have ended since the recording began.
    int spansEnded() const { return spansEnded_; }
    bool noteUp() const { return noteUp_; }
    bool unreadableNoteUp() const { return unreadableUp_; }
    std::optional<Reason> awaiting() const;
    // The trips that ended, oldest first (the last few hundred).
    const std::vector<Ended>& ended() const { return ended_; }

private:
    // Where the trip the ledger waits for stands.
    enum class Stage : std::uint8_t {
        Fetch,        // its fetch is to go out
        Unreadable,   // ... once a status can be read
        OnTheLine,    // its fetch is on the line or being built
        Keeping,      // its record is being saved
        Held,         // said lost; the converter may still hold it
    };
    struct Trip {
        int id = 0;
        Reason reason = Reason::Unknown;
        Stage stage = Stage::Fetch;
        std::optional<QByteArray> outcome;   // once a status named it
        QDateTime since;           // when it ended, as far as known (seen ending: last seen running)
        qint64 sinceMs = 0;
        bool spanSince = false;    // a span ended since: a status may name a newer trip
        bool namedRunning = false; // named while the live state still showed a trip running
        std::optional<TripLoss> firstFailure;   // its first fetch failed: tried once more
        std::optional<TripLoss> unreadable;     // its fetch found no readable status
        std::optional<TripLoss> word;           // what was said of it
        std::optional<QByteArray> record;       // its record, known when its save failed
        std::optional<qint64> heldSinceMs;      // held: a later span brings it again
        bool unseenSinceHeld = false;           // ... the live state went unseen long enough since
        // What had come of its fetch when the port was taken, while no outcome tells the record
        // asked again from a newer trip's.
        QByteArray cutBegun;
        int cutLength = 0;
    };
    struct PendingLook {
        Look kind = Look::Span;
        bool active = true;   // asked of the link (else resting: answered by the next status read)
        std::optional<qint64> unreadableSinceMs;
        qint64 restingSinceMs = 0;
    };
    struct Kept {
        QByteArray record;
        std::optional<QByteArray> outcome;
    };
    // A span not yet accounted for.
    struct Blind {
        QDateTime from, to;
        qint64 fromMs = 0;
        bool mustNote = false;   // it hid a trip, or no status can tell
        qint64 toMs = 0;         // a span of the live state: when it was seen again
    };

    static bool owed(Reason reason) { return reason == Reason::TripEnded || reason == Reason::NewOutcome; }
    static PendingLook lookFor(Look kind) { return PendingLook{kind, true, std::nullopt}; }
    // Says `why` of `trip` (once).
    void say(Trip& trip, const TripLoss& why, Decision& d);
    bool pending() const { return trip_ && trip_->stage != Stage::OnTheLine && trip_->stage != Stage::Keeping; }
    // A look, or a trip whose fetch is still to go out, needs a status read first.
    bool waitsForStatus() const
    {
        return look_ || (trip_ && (trip_->stage == Stage::Fetch || trip_->stage == Stage::Unreadable));
    }
    // A trip learned of becomes the one waited for; the one before it, if still waited for, is
    // gone.
    Trip& learn(Reason reason, const std::optional<QByteArray>& outcome, Decision& d);

    // The time of the event now taken; a trip whose end is not known yet (the converter's last
    // one at program start) ended before the first.
    void stamp(const Moment& now);
    // trip_ledger.cpp: the live state
    void spanEnded(const Moment& now, qint64 unseenMs, Decision& d);
    // A span ends at `now`, unseen for `unseenMs`.
    void addSpan(const Moment& now, qint64 unseenMs, Decision& d);
    void tripBegan(Decision& d);
    void tripEnded(bool endUnseen, Decision& d);
    // The trip running is seen ending: where no status could tell a turnover in a stretch of it
    // long enough to hold a whole trip, that stretch is a span.
    void turnoverUntold();
    // trip_ledger_status.cpp
    void resolveLook(const Moment& now, const QByteArray& outcome, int samples, Decision& d);
    void resolveDuringTrip(const Moment& now, const QByteArray& outcome, Decision& d);
    // The status while a trip runs names another trip than it did: the trip running ended
    // between two sightings and the next began.
    void unseenTurnover(const QByteArray& outcome, Decision& d);
    void resolveAwaited(const QByteArray& outcome, int samples, Decision& d);
    // The status after a span still names the trip waited for (`outcome`).
    void stillNamedAfterSpan(const QByteArray& outcome, Decision& d);
    // The status names a trip while the converter's last trip at the start is waited for.
    void startTripNamed(const Moment& now, const QByteArray& outcome, int samples, Decision& d);
    void resolveCut(const QByteArray& outcome, int samples, Decision& d);
    void resolveHeld(const QByteArray& outcome, int samples, Decision& d);
    void statusForTrip(const Moment& now, const QByteArray& outcome, int samples, Decision& d);
    // The trip waited for is replaced by a newer one, which the status names (`samples` 0: none).
    void replaced(const QByteArray& outcome, int samples, Decision& d);
    // ... `before`, the trip waited for or the one whose fetch was cut.
    void replacedBy(Trip before, const QByteArray& outcome, int samples, Decision& d);
    // A look that can no longer be answered: what it was to account for is noted.
    void giveUpLook(const Moment& now, Decision& d);
    // trip_ledger_entries.cpp: endings, spans and notes
    // The trip waited for is gone before it was kept: said unless it was said before or owed
    // nothing (then the spans it was to account for are noted).
    void gone(Trip& trip, Decision& d);
    void end(Trip& trip, End how);
    void markOpenSpans();
    // The record on the line is not the trip waited for but a newer one: that one is gone, the
    // newer one is fetched in its place, and the spans hid it.
    void newerOnTheLine(Decision& d);
    // The trip waited for cannot be told from a newer one that a span since its end hid: the
    // gap reaches back to its end. From then on it is the converter's last trip, `outcome`.
    void reachBack(const std::optional<QByteArray>& outcome, Decision& d);
    void spansHarmless();
    // The spans not yet accounted for are the time its own fetch, which failed, was on the line.
    bool onlyTheFailedFetch() const;
    void noteSpans(Decision& d);
    void syncUnreadable(Decision& d);
    void keptNow(const Kept& kept, bool seenWhole, Decision& d);
    // The record being saved is kept, with a file or without (the recording's mode).
    void keepingEnds(Decision& d);

    RecordingSight sight_;
    std::optional<Trip> trip_;
    std::optional<Trip> cut_;   // its fetch was cut: the look after it decides
    std::optional<PendingLook> look_;
    std::optional<Kept> kept_;
    std::optional<QByteArray> known_;        // the outcome of the last trip accounted for
    std::optional<QByteArray> latest_;       // the last status read, unless one failed since
    std::optional<QByteArray> fetchOutcome_; // read with the fetch now on the line (or last)
    std::optional<QByteArray> toKeep_;       // the record being saved
    bool toKeepSeenWhole_ = false;
    Moment fetchSentAt_;
    qint64 fetchEndedMs_ = 0;
    std::vector<Blind> spans_;
    std::vector<Ended> ended_;
    int nextId_ = 1;
    int spansSinceKept_ = 0;        // spans since the last kept trip, accounted for or not
    bool notedSinceKept_ = false;   // the gap note went up since the last kept trip
    Span gap_;                      // what the gap note covers
    QDateTime lastWall_;            // the time of the last event
    qint64 lastMs_ = 0;
    bool blindHid_ = false;         // a trip was found to have ended in the span still going on
    int saidSinceFetch_ = 0;        // trips said since the last fetch went out
    QDateTime lastRunningWall_;     // the last live state that showed a trip running
    qint64 lastRunningMs_ = 0;
    int spansEnded_ = 0;
    bool noteUp_ = false;
    qint64 noteUpAtMs_ = 0;         // when the gap note last went up or grew
    bool unreadableUp_ = false;
    std::optional<qint64> failingSinceMs_;   // the first status failed since it began waiting for one
    bool running_ = false;
    qint64 lastStatusMs_ = 0;       // when a status was last read or found unreadable
    std::optional<QByteArray> runningOutcome_;   // the status while the trip runs (names the one before)
    bool sawBegin_ = false;         // the running trip was seen beginning
    bool sighted_ = false;          // the live state was seen since recording began
    bool spanSinceBegin_ = false;   // ... and a span ended since
    bool beforeSaid_ = false;      // the trip before this one was said, its outcome never read
    // While a trip runs: until when a status read tells that it has not ended and been followed
    // by the next unseen (its first sighting, or the last status read whole since), and whether
    // a status read failed since.
    qint64 toldMs_ = 0;
    QDateTime toldWall_;
    bool toldFailed_ = false;
};
