// The automatic recording does what its ledger decides: the link's requests follow what it
// wants (and only while recording is on), a trip it cannot keep is said once through the count
// and its box, one said lost and kept after all is taken off the count, the gap is noted with its
// times in the language shown, and Timer_FAZ asks for the record only while it is wanted.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "recording_parts.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"
#include "trip/automatic_recording.h"
#include "trip/trip_fetch_timer.h"
#include "trip/trips_not_kept.h"

namespace {

struct RecordingRig : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    RecordingParts parts{ctx};
    QStringList counts, interruptions, unreadable;   // what the status line was given
    TripsNotKept notKept{ctx, [this](const QString& n) { counts << n; }};
    AutomaticRecording recording{ctx, parts.files, notKept, [this](StandingNote which, const QString& n) {
        (which == StandingNote::Interruption ? interruptions : unreadable) << n;
    }};

    QTemporaryDir folder;   // where the trips kept are saved

    RecordingRig()
    {
        parts.settings.setFolder(folder.path());
        ctx.clock.setManual(QDateTime(QDate(2026, 5, 4), QTime(14, 3, 10)));
        st.start.AutoRecordOn = 1;
        st.start.AutoRecordMode = 1;
    }
    static QByteArray record(int samples, char fill)
    {
        return QByteArray("@I") + QByteArray(58 * samples, fill);
    }
    // A status reply naming a last trip of `pulses` encoder pulses and `samples` stored.
    static QByteArray status(int samples, int pulses)
    {
        QByteArray r = Replies::status(samples);
        r[18] = char(pulses & 0xFF);
        r[19] = char((pulses >> 8) & 0xFF);
        r[31] = 0;
        int sum = 0;
        for (int i = 0; i < 37; ++i)
            sum += quint8(r[i]);
        r[31] = char((256 - sum % 256) % 256);
        return r;
    }
    void after(int ms) { ctx.clock.advanceMs(ms); }
    // A trip seen running and ending.
    // Standing still, then running, then standing still again, each seen.
    void tripSeenWhole()
    {
        after(300);
        recording.liveStateSeen(false);
        after(300);
        recording.liveStateSeen(true);
        after(300);
        recording.liveStateSeen(false);
    }
    // The recording's fetch goes out with the status `statusReply` and brings `rec`, built and
    // saved as the build does.
    bool fetch(const QByteArray& statusReply, const QByteArray& rec)
    {
        recording.statusReplied(statusReply);
        if (!recording.wantsTrip() || !recording.takesFetch())
            return false;
        after(6000);
        recording.fetchEnded();
        if (!recording.takeFetched(rec))
            return false;
        recording.saveAutomatically(QStringLiteral("FAZ.fa4"), rec, false);
        return true;
    }
};

// The link's requests follow what the ledger wants: a look or a fetch raises the recording's
// request, which is withdrawn once nothing is wanted; a fetch of its own still to go out is
// dropped when a new trip begins (one asked for by hand stays); with recording off nothing is
// asked.
TEST_F(RecordingRig, TheRequestsFollowWhatTheLedgerWants)
{
    recording.liveStateSeen(false);   // program start: the converter's last trip is wanted
    EXPECT_TRUE(st.req.AutoTripRecordRequest);
    EXPECT_TRUE(recording.wantsTrip());
    st.req.raise(Request::ReadTripRecords);   // as Timer_FAZ does
    recording.statusReplied(status(0, 0));   // nothing stored
    recording.fetchFailed(tripStatusUnusable(QStringLiteral("COM1"), true), TripLedger::Failure::NothingStored);
    EXPECT_FALSE(st.req.AutoTripRecordRequest);
    EXPECT_FALSE(st.req.ReadTripRecordsRequest);

    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "by hand" : "the recording's");
        after(300);
        recording.liveStateSeen(true);
        after(300);
        recording.liveStateSeen(false);   // a trip ended
        EXPECT_TRUE(st.req.AutoTripRecordRequest);
        st.req.raise(Request::ReadTripRecords);
        st.link.ManualFetchNoSave = byHand;
        after(300);
        recording.liveStateSeen(true);    // the next one begins before the fetch
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
        EXPECT_EQ(bool(st.req.ReadTripRecordsRequest), byHand);
        after(300);
        recording.liveStateSeen(false);
        st.req.withdraw(Request::ReadTripRecords);
        st.link.ManualFetchNoSave = false;
        ASSERT_TRUE(fetch(status(40, 1000 + int(byHand)), record(40, 'a' + char(byHand))));
        EXPECT_TRUE(st.req.AutoTripRecordRequest);   // the look after the fetch
        recording.statusReplied(status(40, 1000 + int(byHand)));
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
    }

    st.start.AutoRecordOn = 0;
    tripSeenWhole();
    EXPECT_FALSE(st.req.AutoTripRecordRequest);
    EXPECT_FALSE(recording.wantsTrip());
    // Switched on again: the converter's last trip is asked for at the next standstill.
    st.start.AutoRecordOn = 1;
    after(300);
    recording.liveStateSeen(false);
    EXPECT_TRUE(recording.wantsTrip());
}

// A trip lost is said once through the count and its box; a trip that waits for a readable
// status is not counted (the status line says that none can be read); a trip said lost that is
// kept after all is taken off the count; the next trip kept ends the count.
TEST_F(RecordingRig, LossesAreCountedAndATripKeptAfterAllIsTakenOff)
{
    recording.liveStateSeen(false);
    ASSERT_TRUE(fetch(status(30, 1), record(30, 'k')));
    recording.statusReplied(status(30, 1));
    counts.clear();
    reporter.boxes.clear();

    // Trip A ends and is replaced before its fetch: said.
    tripSeenWhole();
    after(300);
    recording.liveStateSeen(true);
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.last(), QStringLiteral("1 Fahrt nicht gespeichert: neue Fahrt vor dem Abholen"));
    EXPECT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, QStringLiteral("Fahrtaufzeichnung anfordern\r\nneue Fahrt vor dem Abholen"));

    // Trip B ends; no status can be read for its fetch: not counted, the status line says so;
    // readable again, it is fetched, but its save fails: said.
    after(300);
    recording.liveStateSeen(false);
    recording.fetchFailed(tripStatusUnusable(QStringLiteral("COM1"), false), TripLedger::Failure::NoStatus);
    EXPECT_EQ(counts.size(), 1);
    ASSERT_EQ(unreadable.size(), 1);
    EXPECT_EQ(unreadable.last(), QStringLiteral("Status nicht lesbar: letzte Fahrt noch nicht gespeichert"));
    EXPECT_FALSE(recording.wantsTrip());
    recording.statusReplied(status(40, 2));
    EXPECT_EQ(unreadable.last(), QString());
    ASSERT_TRUE(recording.wantsTrip() && recording.takesFetch());
    after(6000);
    recording.fetchEnded();
    ASSERT_TRUE(recording.takeFetched(record(40, 'b')));
    recording.notKept(tripNotSaved(QStringLiteral("Fahrt speichern"), AppError(28, QStringLiteral("voll")),
                                   QStringLiteral("Modul COM")));
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts.last(), QStringLiteral("2 Fahrten nicht gespeichert: voll"));

    // A later span: the status still names trip B, which is fetched again and kept after all.
    recording.statusReplied(status(40, 2));
    after(300);
    recording.liveStateSeen(false);
    after(5000);
    recording.liveStateSeen(false);
    recording.statusReplied(status(40, 2));
    ASSERT_TRUE(fetch(status(40, 2), record(40, 'b')));
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts.last(), QStringLiteral("1 Fahrt nicht gespeichert: neue Fahrt vor dem Abholen"));

    // The next trip kept ends the count.
    recording.statusReplied(status(40, 2));
    tripSeenWhole();
    ASSERT_TRUE(fetch(status(50, 3), record(50, 'c')));
    EXPECT_EQ(counts.last(), QString());
}

// A span whose last trip was new is noted with its times until a trip seen whole is kept; the
// note follows the language; a span that hid nothing adds no note.
TEST_F(RecordingRig, AGapIsNotedWithItsTimesUntilATripSeenWholeIsKept)
{
    recording.liveStateSeen(false);
    ASSERT_TRUE(fetch(status(30, 1), record(30, 'a')));
    recording.statusReplied(status(30, 1));
    after(300);
    recording.liveStateSeen(false);

    // A span that hid nothing: fetched again, not kept, no note.
    after(15000);
    recording.liveStateSeen(false);
    recording.statusReplied(status(30, 1));
    EXPECT_FALSE(fetch(status(30, 1), record(30, 'a')));
    EXPECT_TRUE(interruptions.isEmpty());
    recording.statusReplied(status(30, 1));

    // A span that hid a trip: noted.
    after(300);
    recording.liveStateSeen(false);
    after(15000);
    const QDateTime spanEnd = ctx.clock.now();
    recording.liveStateSeen(false);
    recording.statusReplied(status(40, 2));
    ASSERT_TRUE(fetch(status(40, 2), record(40, 'b')));
    ASSERT_EQ(interruptions.size(), 1);
    const QString from = spanEnd.addSecs(-15).toString(QStringLiteral("HH:mm:ss"));
    const QString to = spanEnd.toString(QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(interruptions.last(), QStringLiteral("Aufzeichnungslücke %1 - %2").arg(from, to));
    st.sw.LanguageCode = 1;
    recording.showNotesAgain();
    EXPECT_EQ(interruptions.last(), QStringLiteral("recording gap %1 - %2").arg(from, to));

    // A trip seen whole takes it away.
    recording.statusReplied(status(40, 2));
    tripSeenWhole();
    ASSERT_TRUE(fetch(status(50, 3), record(50, 'c')));
    EXPECT_EQ(interruptions.last(), QString());
}

// Timer_FAZ asks for the record while the recording wants the trip (the polling loop decides its length), and
// for nothing once it does not (its record came in meanwhile, or a new trip took its place).
TEST_F(RecordingRig, TimerFazAsksForTheReportedSamplesWhileTheTripIsWanted)
{
    struct Row { int available; };
    TripMainWindow noWindow;
    for (const Row& r : {Row{100}, Row{551}, Row{0}}) {
        SCOPED_TRACE(r.available);
        RecordingLinkTimers timers;
        recording.liveStateSeen(false);
        ASSERT_TRUE(recording.wantsTrip());
        timers.setTimerEnabled(LinkTimer::Timer_FAZ, true);
        st.sw.TripSamplesAvailable = std::int16_t(r.available);
        Timer_FAZ_Timer(st, timers, recording, noWindow);
        EXPECT_FALSE(timers.on(LinkTimer::Timer_FAZ));
        EXPECT_TRUE(st.req.ReadTripRecordsRequest);
        st.req.withdraw(Request::ReadTripRecords);
    }
    // Once its fetch has gone out, the timer asks for nothing more.
    RecordingLinkTimers timers;
    ASSERT_TRUE(recording.takesFetch());
    Timer_FAZ_Timer(st, timers, recording, noWindow);
    EXPECT_FALSE(st.req.ReadTripRecordsRequest);
}

// More samples than a record can carry: nothing is asked for, the status line says why, and the
// recording does not ask for that trip again.
TEST_F(RecordingRig, TimerFazRefusesMoreSamplesThanARecordHolds)
{
    struct Window : TripMainWindow {
        QString line;
        void setText_Option3(const QString& t) override { line = t; }
    };
    for (int available : {552, 564, 565, 32767}) {
        SCOPED_TRACE(available);
        RecordingLinkTimers timers;
        Window window;
        after(300);
        recording.liveStateSeen(true);
        after(300);
        recording.liveStateSeen(false);
        ASSERT_TRUE(recording.wantsTrip());
        timers.setTimerEnabled(LinkTimer::Timer_FAZ, true);
        st.sw.TripSamplesAvailable = std::int16_t(available);
        st.link.TripRecordLength = 1234;
        Timer_FAZ_Timer(st, timers, recording, window);
        EXPECT_FALSE(timers.on(LinkTimer::Timer_FAZ));
        EXPECT_FALSE(st.req.ReadTripRecordsRequest);
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
        EXPECT_FALSE(recording.wantsTrip());
        EXPECT_EQ(st.link.TripRecordLength, 1234);
        EXPECT_EQ(window.line, QStringLiteral("Fahrtaufzeichnung zu lang: %1 Datensätze (höchstens 551)")
                                   .arg(available));
        EXPECT_TRUE(counts.isEmpty());
    }
}

}  // namespace
