// The trip the automatic recording waits for stays its own until it is kept or said: a new trip
// that begins first has taken its place (said, its second try dropped), a record cut short and
// asked for again is told apart from a newer trip's, and after a blind span the converter's last
// trip is kept only when it is new, with the span noted on the status line.
#include <gtest/gtest.h>

#include "recording_parts.h"
#include "support/recording_reporter.h"
#include "trip/automatic_recording.h"
#include "trip/trips_not_kept.h"

namespace {

struct RecordingRig : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    RecordingParts parts{ctx};
    QStringList counts, interruptions;   // what the status line was given
    TripsNotKept notKept{ctx, [this](const QString& n) { counts << n; }};
    AutomaticRecording recording{ctx, parts.files, notKept, [this](const QString& n) { interruptions << n; }};

    RecordingRig()
    {
        ctx.clock.setManual(QDateTime(QDate(2026, 5, 4), QTime(14, 3, 25)));
        st.start.AutoRecordOn = 1;
    }
    static QByteArray record(int samples, char fill)
    {
        return QByteArray("@I") + QByteArray(58 * samples, fill);
    }
};

// A new trip begins while the recording still waits for the one before: that one is gone from
// the converter, said once, and its own fetch still to go out is dropped (a fetch by hand
// stays); a trip the recording had taken is no loss.
TEST_F(RecordingRig, ANewTripTakesThePlaceOfTheOneStillAwaited)
{
    struct Case {
        const char* name;
        bool retry;     // the one before waits for its second try
        bool awaited;   // ... or for its first fetch
        bool byHand;    // the fetch still to go out is the technician's
        QString reason;
    };
    const Case cases[] = {
        {"its second try", true, true, false, QStringLiteral("Die Fahrtaufzeichnung kam fehlerhaft an")},
        {"its first fetch", false, true, false, QStringLiteral("neue Fahrt vor dem Abholen")},
        {"a fetch by hand stays", false, true, true, QStringLiteral("neue Fahrt vor dem Abholen")},
        {"taken already", false, false, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notKept.kept();
        reporter.boxes.clear();
        counts.clear();
        if (c.retry)
            recording.fetchFailed(tripRecordDamaged());
        st.req.raise(Request::ReadTripRecords);
        st.link.ManualFetchNoSave = c.byHand;
        recording.tripBegan(c.awaited);
        EXPECT_FALSE(recording.retryPending());
        EXPECT_FALSE(st.link.RecordingRetry);
        EXPECT_EQ(bool(st.req.ReadTripRecordsRequest), c.byHand || !c.awaited);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(counts.isEmpty());
            continue;
        }
        ASSERT_EQ(counts.size(), 1);
        EXPECT_EQ(counts[0], QStringLiteral("1 Fahrt nicht gespeichert: ") + c.reason);
        EXPECT_EQ(reporter.boxes.size(), 1);
    }
}

// A record cut short by a window or a restart is asked for again: the record that comes is that
// trip when its length and first bytes agree, else a newer trip, and the cut one is said.
TEST_F(RecordingRig, ARecordAskedForAgainIsToldApartFromANewerTrips)
{
    const QByteArray cut = record(40, 'a');
    struct Case {
        const char* name;
        QByteArray next;
        bool lost;
    };
    const Case cases[] = {
        {"the same trip", cut, false},
        {"a newer trip of another length", record(50, 'b'), true},
        {"a newer trip of the same length", record(40, 'b'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notKept.kept();
        counts.clear();
        recording.recordCut(cut.left(1000), int(cut.size()));
        EXPECT_TRUE(recording.takeFetched(c.next));
        EXPECT_EQ(counts.size(), c.lost ? 1 : 0) << counts.join(" | ").toStdString();
    }
}

// After a blind span the converter's last trip is asked for again: the record last taken is
// not kept again; a new one is kept and the span is noted with its times until a trip seen
// ending is taken; the note follows the language.
TEST_F(RecordingRig, AfterABlindSpanOnlyANewTripIsKeptAndTheSpanNoted)
{
    const QByteArray first = record(30, 'a');
    const QByteArray second = record(40, 'b');
    EXPECT_TRUE(recording.takeFetched(first));
    ASSERT_EQ(interruptions.size(), 1);
    EXPECT_EQ(interruptions.last(), QString());

    recording.blindSpanEnded(15000);
    EXPECT_FALSE(recording.takeFetched(first));   // nothing ran meanwhile
    EXPECT_EQ(interruptions.size(), 1);

    recording.blindSpanEnded(15000);
    EXPECT_TRUE(recording.takeFetched(second));
    EXPECT_EQ(interruptions.last(),
              QStringLiteral("Aufzeichnungslücke 14:03:10 - 14:03:25"));
    st.sw.LanguageCode = 1;
    recording.showNotesAgain();
    EXPECT_EQ(interruptions.last(), QStringLiteral("recording gap 14:03:10 - 14:03:25"));

    EXPECT_TRUE(recording.takeFetched(record(50, 'c')));   // a trip seen ending
    EXPECT_EQ(interruptions.last(), QString());
    EXPECT_EQ(recording.blindSpans(), 2);
}

}  // namespace
