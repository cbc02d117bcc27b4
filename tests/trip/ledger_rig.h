#pragma once
// A ledger of the converter's last trip on a clock of its own, fed event by event, with the
// outcomes, records and losses the ledger's tests use, and the states the table brings it into.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "trip/trips_not_kept.h"
#include "trip/trip_ledger.h"

namespace ledger_rig {

using Reason = TripLedger::Reason;
using Failure = TripLedger::Failure;
using Note = TripLedger::Decision::Note;

// The converter's word on three trips, and one with nothing stored.
inline const QByteArray KeptOutcome(29, 'k');     // the trip kept before
inline const QByteArray TripOutcome(29, 't');     // the trip that ended last
inline const QByteArray NewerOutcome(29, 'n');    // a trip after it
inline const QByteArray EmptyOutcome(29, 'e');
inline QByteArray record(int samples, char fill) { return QByteArray("@I") + QByteArray(58 * samples, fill); }
inline const QByteArray KeptRecord = record(30, 'k');
inline const QByteArray TripRecord = record(40, 't');

inline const TripLoss NoAnswer = tripFetchTimedOut(QStringLiteral("COM1"), false);
inline const TripLoss NoStatus = tripStatusUnusable(QStringLiteral("COM1"), false);
inline const TripLoss NoSamples = tripStatusUnusable(QStringLiteral("COM1"), true);
inline const TripLoss DiskFull = tripNotSaved(QStringLiteral("Fahrt speichern"), AppError(28, QStringLiteral("No space")),
                                       QStringLiteral("Modul COM"));

struct LedgerRig {
    TripLedger ledger;
    qint64 ms = 0;
    const QDateTime start{QDate(2026, 5, 4), QTime(14, 0, 0)};
    TripLedger::Decision d;
    qint64 lastLiveMs = 0;   // when the live state was last seen
    std::optional<TripLedger::Span> gap;   // the gap note as the decisions left it
    int said = 0;                          // words said in all

    // The decision of the last event, and the note and words it leaves.
    void take(const TripLedger::Decision& decision)
    {
        d = decision;
        said += int(d.say.size());
        if (d.note == Note::Up) {
            // A gap note shows both its times, in order.
            EXPECT_TRUE(d.gap.from.isValid() && d.gap.to.isValid() && d.gap.from <= d.gap.to)
                << "gap note " << d.gap.from.toString().toStdString() << " - " << d.gap.to.toString().toStdString();
            gap = d.gap;
        }
        if (d.note == Note::Down)
            gap.reset();
    }

    TripLedger::Moment at(qint64 step)
    {
        ms += step;
        return TripLedger::Moment{ms, start.addMSecs(ms)};
    }
    void live(bool running, qint64 step = 300)
    {
        take(ledger.liveState(at(step), running));
        lastLiveMs = ms;
    }
    void status(const QByteArray& outcome, int samples = 40) { take(ledger.statusRead(at(50), outcome, samples)); }
    void unreadable() { take(ledger.statusUnreadable(at(50))); }
    // A fetch goes out; false when the ledger does not take it as its own.
    bool sent()
    {
        TripLedger::Decision decision;
        const bool took = ledger.fetchSent(at(50), decision);
        take(decision);
        return took;
    }
    // The record comes in whole after its time on the line and the build's pause.
    void received(const QByteArray& r)
    {
        ledger.fetchEnded(at(6000));
        take(ledger.recordReceived(r));
    }
    void failed(const TripLoss& why, TripLedger::Failure failure = TripLedger::Failure::Record)
    {
        ledger.fetchEnded(at(50));
        take(ledger.fetchFailed(why, failure));
    }
    void cut(const QByteArray& r)
    {
        ledger.fetchEnded(at(1000));
        take(ledger.recordCut(r.left(1000), int(r.size())));
    }
    void saved() { take(ledger.saved()); }
    // The fetch goes out with the status `outcome`, brings `rec`, to be kept, and its save fails.
    void fetchedNotSaved(const QByteArray& outcome, const QByteArray& rec)
    {
        status(outcome);
        ASSERT_TRUE(sent());
        received(rec);
        ASSERT_TRUE(d.keep);
        saveFailed(DiskFull);
    }
    void saveFailed(const TripLoss& why) { take(ledger.saveFailed(why)); }
    QDateTime wall(qint64 atMs) const { return start.addMSecs(atMs); }
    QString clock(qint64 atMs) const { return start.addMSecs(atMs).toString(QStringLiteral("HH:mm:ss")); }
};


// The ways into the ledger's states that the table starts from.
enum class Scenario {
    Unknown,              // recording just on: the converter's last trip not yet asked for
    Idle,                 // the converter's last trip is the one kept
    TripRunning,
    AwaitTripEnded,       // a trip seen ending, its fetch still to go out
    AwaitedLook,          // ... its outcome named, and a span ended before the fetch
    SpanLook,             // a span ended, the status not yet looked at
    AwaitAgain,           // ... the status unchanged: fetched to compare
    AwaitNew,             // ... the status names a new trip
    OnTheLineTripEnded,   // the fetch of a trip seen ending is on the line
    OnTheLineAgain,       // the fetch after a span with the status unchanged is on the line
    Keeping,              // a record to keep is being saved
    AfterFetchLook,       // the fetch is kept, the status not yet looked at again
    CutLook,              // the fetch of a trip seen ending was cut
    Retry,                // its first fetch failed, the second still to go out
    StatusUnreadable,     // a trip seen ending whose fetch found no readable status
    Held,                 // said lost after two failures; the converter may still hold it
};
// The state the ledger names for each.
TripLedger::State stateOf(Scenario s);

// Brings a fresh rig into `s`.
void enter(LedgerRig& r, Scenario s);

}  // namespace ledger_rig
