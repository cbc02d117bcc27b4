// What the automatic recording knows of the converter's last trip, in virtual time against the
// simulator: a trip inside the recording's own fetch after a blind span, a trip begun as a span
// ends, the gap note on a trip seen whole, two spans in a row, a record cut by a window, a trip
// said for an unreadable status, a trip whose save failed, and two rides of one profile. Each
// trip the converter held is kept; a word (box, count, note) only for one it no longer holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <string>

#include "trip_ledger_fixture.h"

namespace {
using namespace blind;
using namespace ledger;
using blind::operator<<;   // the cases print by their names

// ---- a trip inside the recording's own fetch after a blind span ------------------------------

enum class Blind { ModemWindow, Pause, EventLog };
struct BlindCase {
    const char* name;
    Blind blind;
    bool endsAfterTheRecord;   // ends between the record's end and the next poll, else inside it
};

class ATripInsideTheSpansFetch : public LedgerE2E, public ::testing::WithParamInterface<BlindCase> {
protected:
    // A span of more than 2 s in which the live state goes unseen, and no trip runs.
    void blindSpan(Blind b)
    {
        switch (b) {
        case Blind::ModemWindow:
            ASSERT_NO_FATAL_FAILURE(openModemWindow());
            runLooking(2500);
            ASSERT_NO_FATAL_FAILURE(closeModemWindow());
            break;
        case Blind::Pause:
            ASSERT_NO_FATAL_FAILURE(pressPause("pause"));
            runLooking(3000);
            ASSERT_NO_FATAL_FAILURE(pressPause("pause ended"));
            break;
        case Blind::EventLog:
            paceOnTheClock(QStringLiteral("AEA"));
            ASSERT_NO_FATAL_FAILURE(askWholeLog());
            ASSERT_NO_FATAL_FAILURE(wholeLogIn());
            paceOnTheClock(QStringLiteral("AZA"));
            break;
        }
    }
};

// Trip A (200 samples) is kept; a blind span follows, and its end asks for the converter's last
// trip again: A's record, 6 s on the line. Trip B (2.5 s) begins 1 s into that fetch and ends
// inside it, or (2 s) begins 1.2 s before the record is in and ends before the next poll. The
// converter then holds B, which the recording never saw: B is kept, without a box, and A is not
// kept twice.
TEST_P(ATripInsideTheSpansFetch, IsKeptWithoutABox)
{
    if (GetParam().blind == Blind::EventLog)
        ASSERT_NO_FATAL_FAILURE(startRecordingAllWithAWholeLog());
    else
        ASSERT_NO_FATAL_FAILURE(startRecordingAll());
    paceOnTheClock(QStringLiteral("AZA"));
    beginStory();
    keptTrip(QStringLiteral("trip A"), LongSamples, 3000);
    const QStringList before = tripFiles();
    const int asked = fetches();
    ASSERT_NO_FATAL_FAILURE(blindSpan(GetParam().blind));
    ASSERT_TRUE(untilLooking([&] { return fetches() > asked && receivingTrip(); }, 5000))
        << "the span's end did not fetch the last trip again | " << why();
    QByteArray b;
    if (GetParam().endsAfterTheRecord) {
        runLooking(LongSamples * 58 * 521 / 1000 - 1200);
        ASSERT_TRUE(receivingTrip()) << why();
        b = rideOut(QStringLiteral("trip B"), ShortSamples, 2000);
        ASSERT_FALSE(receivingTrip()) << "trip B did not end after the record | " << why();
        ASSERT_EQ(polls(recordInAt_), 0) << "trip B was seen ending | " << why();
    } else {
        runLooking(1000);
        b = rideOut(QStringLiteral("trip B"), ShortSamples, 2500);
        ASSERT_TRUE(receivingTrip()) << "trip B did not lie inside the fetch | " << why();
    }
    EXPECT_TRUE(untilLooking([&] { return quiet() && keptSince(before).contains(b); }, 20000))
        << "trip B, run inside the span's fetch, not kept | " << why();
    settle();
    EXPECT_EQ(keptSince(before), QList<QByteArray>{b}) << why();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << why();
}

const BlindCase blindCases[] = {
    {"ModemWindow", Blind::ModemWindow, false},
    {"Pause", Blind::Pause, false},
    {"EventLog", Blind::EventLog, false},
    {"PauseTripEndingBeforeThePollAfterTheRecord", Blind::Pause, true},
};
INSTANTIATE_TEST_SUITE_P(Spans, ATripInsideTheSpansFetch, ::testing::ValuesIn(blindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a trip begun as a span ends -------------------------------------------------------------

enum class Begun { ModemWindowClosedIntoIt, PauseEndingIntoIt, AtTheFirstPollAfterAPause };
struct BegunCase {
    const char* name;
    Begun begun;
};

class ATripBegunAsASpanEnds : public LedgerE2E, public ::testing::WithParamInterface<BegunCase> {};

// Trip A is kept; a span of 3 s follows in which no trip ends, and trip B begins as it ends (1.5 s
// before the window closes or the pause ends, or just after the first poll after a pause). The
// converter lost nothing: no box and no count, B kept, A not kept twice.
TEST_P(ATripBegunAsASpanEnds, IsKeptAndNothingIsSaid)
{
    ASSERT_NO_FATAL_FAILURE(startRecordingAll());
    paceOnTheClock(QStringLiteral("AZA"));
    beginStory();
    keptTrip(QStringLiteral("trip A"), ShortSamples, 3000);
    const QStringList before = tripFiles();
    const int bMs = 5000;
    qint64 bBegan = 0;
    const auto beginB = [&] {
        act(QStringLiteral("trip B begins"));
        bBegan = nowMs();
        sim.startScriptedTrip(bMs, ShortSamples);
    };
    switch (GetParam().begun) {
    case Begun::ModemWindowClosedIntoIt:
        ASSERT_NO_FATAL_FAILURE(openModemWindow());
        runLooking(3000);
        beginB();
        runLooking(1500);
        ASSERT_NO_FATAL_FAILURE(closeModemWindow());
        break;
    case Begun::PauseEndingIntoIt:
        ASSERT_NO_FATAL_FAILURE(pressPause("pause"));
        runLooking(3000);
        beginB();
        runLooking(1500);
        ASSERT_NO_FATAL_FAILURE(pressPause("pause ended"));
        break;
    case Begun::AtTheFirstPollAfterAPause: {
        ASSERT_NO_FATAL_FAILURE(pressPause("pause"));
        runLooking(3000);
        const qsizetype mark = sim.commands().size();
        ASSERT_NO_FATAL_FAILURE(pressPause("pause ended"));
        ASSERT_TRUE(untilLooking([&] { return polls(mark) >= 1; }, 3000)) << why();
        beginB();
        break;
    }
    }
    runLooking(int(bBegan + bMs + 100 - nowMs()));
    act(QStringLiteral("trip B has ended"));
    const QByteArray b = convertersRecord();
    EXPECT_TRUE(untilLooking([&] { return quiet() && keptSince(before).contains(b); }, 20000))
        << "trip B not kept | " << why();
    settle();
    EXPECT_EQ(keptSince(before), QList<QByteArray>{b}) << why();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << "a box for a trip that was kept | " << why();
    EXPECT_FALSE(statusSaid(NotSaved)) << "a count for a trip that was kept | " << why();
}

const BegunCase begunCases[] = {
    {"ModemWindowClosedIntoIt", Begun::ModemWindowClosedIntoIt},
    {"PauseEndingIntoIt", Begun::PauseEndingIntoIt},
    {"AtTheFirstPollAfterAPause", Begun::AtTheFirstPollAfterAPause},
};
INSTANTIATE_TEST_SUITE_P(Moments, ATripBegunAsASpanEnds, ::testing::ValuesIn(begunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the gap note on a trip seen whole -------------------------------------------------------

enum class EarlierSpan { NoRecordInTheConverter, ItsFetchDroppedByTheNextTrip };
struct GapCase {
    const char* name;
    EarlierSpan span;
};

class ATripSeenWhole : public LedgerE2E, public ::testing::WithParamInterface<GapCase> {};

// A pause of 3 s in which no trip runs, whose fetch finds no record (the converter holds none
// yet) or is dropped because the next trip begins just after the first poll. The next trip the
// recording sees begin and end is kept with no gap note of its own: nothing was unseen since it
// began. (A dropped fetch to compare leaves the pause noted: whether it hid a trip that left the
// outcome as it was cannot be told.)
TEST_P(ATripSeenWhole, IsKeptWithoutAGapNote)
{
    ASSERT_NO_FATAL_FAILURE(startRecordingAll());
    paceOnTheClock(QStringLiteral("AZA"));
    beginStory();
    const bool dropped = GetParam().span == EarlierSpan::ItsFetchDroppedByTheNextTrip;
    if (dropped)
        keptTrip(QStringLiteral("trip A"), ShortSamples, 3000);
    const QStringList before = tripFiles();
    ASSERT_NO_FATAL_FAILURE(pressPause("pause"));
    runLooking(3000);
    const qsizetype mark = sim.commands().size();
    ASSERT_NO_FATAL_FAILURE(pressPause("pause ended"));
    ASSERT_TRUE(untilLooking([&] { return polls(mark) >= 1; }, 3000)) << why();
    if (!dropped) {
        ASSERT_TRUE(untilLooking([&] { return quiet() && polls(mark) >= 10; }, 10000)) << why();
        runLooking(5000);
    }
    ASSERT_EQ(p->st.sw.TripActive, false) << why();
    const QByteArray seen = rideOut(QStringLiteral("trip seen whole"), ShortSamples, 5000);
    EXPECT_TRUE(untilLooking([&] { return quiet() && keptSince(before).contains(seen); }, 20000))
        << "the trip seen whole not kept | " << why();
    const qsizetype keptAt = statusTexts_.size();
    settle();
    const QStringList since = statusTexts_.mid(std::max<qsizetype>(0, keptAt - 1)) << status();
    const auto pauseNote = std::find_if(statusTexts_.begin(), statusTexts_.end(),
                                        [](const QString& t) { return t.startsWith(GapNote); });
    if (dropped) {
        ASSERT_NE(pauseNote, statusTexts_.end()) << "the pause whose fetch was dropped not noted | " << why();
    }
    EXPECT_FALSE(std::any_of(since.begin(), since.end(), [&](const QString& t) {
        return t.startsWith(GapNote) && (!dropped || t != *pauseNote);
    })) << "a gap note on a trip seen whole | " << why();
    EXPECT_EQ(keptSince(before), QList<QByteArray>{seen}) << why();
}

const GapCase gapCases[] = {
    {"AfterASpanWithNoRecord", EarlierSpan::NoRecordInTheConverter},
    {"AfterASpanWhoseFetchItDropped", EarlierSpan::ItsFetchDroppedByTheNextTrip},
};
INSTANTIATE_TEST_SUITE_P(Spans, ATripSeenWhole, ::testing::ValuesIn(gapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- two spans in a row ----------------------------------------------------------------------

struct TwoSpansCase {
    const char* name;
    bool tripInTheRestart;   // trip 4 runs while the port's restart keeps the live state unseen
};

class TwoSpansInARow : public LedgerE2E, public ::testing::WithParamInterface<TwoSpansCase> {};

// The highest count of trips not kept among the status line's texts.
int highestCount(const QStringList& texts)
{
    static const QRegularExpression count(QStringLiteral("^(\\d+) Fahrt(en)? nicht gespeichert"));
    int most = 0;
    for (const QString& t : texts)
        if (const auto m = count.match(t); m.hasMatch())
            most = std::max(most, m.captured(1).toInt());
    return most;
}

// Trip 1 is kept. The modem window stands over trips 2 and 3 (200 samples); its end asks for 3,
// and 2 s into that fetch the port is chosen again, which cuts it; trip 4 may run during the
// restart. After the restart the converter's last trip (3, or 4) is fetched and kept. Trip 2 was
// never seen: a gap note covers the window's span; where trip 4 ran in the restart, a note of the
// restart's span takes its place. Trip 3, where 4 took its place, is known lost and said once;
// nothing else is counted.
TEST_P(TwoSpansInARow, AreEachNotedAndOnlyTheTripsKnownLostCounted)
{
    const bool trip4 = GetParam().tripInTheRestart;
    ASSERT_NO_FATAL_FAILURE(startRecordingAll());
    paceOnTheClock(QStringLiteral("AZA"));
    beginStory();
    keptTrip(QStringLiteral("trip 1"), 30, 2000);
    ASSERT_TRUE(untilLooking([&] { return quiet() && recordingIdle(); }, 5000)) << why();   // the look after its fetch
    const QStringList before = tripFiles();
    const auto clockTime = [&] { return p->ctx.clock.now().time(); };
    const QTime opened = clockTime();
    ASSERT_NO_FATAL_FAILURE(openModemWindow());
    runLooking(1000);
    rideOut(QStringLiteral("trip 2"), 40, 2000);
    runLooking(1000);
    QByteArray last = rideOut(QStringLiteral("trip 3"), LongSamples, 2500);
    runLooking(1000);
    ASSERT_NO_FATAL_FAILURE(closeModemWindow());
    const QTime closed = clockTime();
    ASSERT_TRUE(untilLooking([&] { return receivingTrip(); }, 5000)) << why();
    runLooking(2000);
    const qsizetype chosen = sim.commands().size();
    ASSERT_NO_FATAL_FAILURE(choosePortAgain());
    if (trip4)
        last = rideOut(QStringLiteral("trip 4"), 60, 2000);
    // The restart's span ends at its first poll after the identification.
    const auto polledAfterIdent = [&] {
        const QStringList after = sim.commands().mid(chosen);
        const qsizetype ident = after.indexOf(QStringLiteral("AV?"));
        return ident >= 0 && after.indexOf(QStringLiteral("AZ?"), ident) >= 0;
    };
    ASSERT_TRUE(untilLooking(polledAfterIdent, 15000)) << "no poll after the restart | " << why();
    const QTime restarted = clockTime();
    act(QStringLiteral("polling after the restart"));
    EXPECT_TRUE(untilLooking([&] { return quiet() && keptSince(before).contains(last); }, 20000))
        << "the converter's last trip not kept | " << why();
    settle();
    EXPECT_EQ(keptSince(before), QList<QByteArray>{last}) << why();
    // The notes the status line showed: the window's span, from its first unseen moment to its
    // end, and the restart's where trip 4 ran in it (with no trip in it the restart's span may be
    // noted too: a trip that left the outcome as it was cannot be told from trip 3 by the status).
    static const QRegularExpression note(
        QStringLiteral("^Aufzeichnungslücke (\\d\\d:\\d\\d:\\d\\d) - (\\d\\d:\\d\\d:\\d\\d)$"));
    const auto shown = [&](const QTime& from, const QTime& to) {
        return std::any_of(statusTexts_.begin(), statusTexts_.end(), [&](const QString& t) {
            const auto m = note.match(t);
            return m.hasMatch()
                   && std::abs(QTime::fromString(m.captured(1), QStringLiteral("HH:mm:ss")).secsTo(from)) <= 1
                   && std::abs(QTime::fromString(m.captured(2), QStringLiteral("HH:mm:ss")).secsTo(to)) <= 1;
        });
    };
    EXPECT_TRUE(shown(opened, closed)) << "no note of the window's span | " << why();
    if (trip4) {
        EXPECT_TRUE(std::any_of(statusTexts_.begin(), statusTexts_.end(), [&](const QString& t) {
            const auto m = note.match(t);
            return m.hasMatch()
                   && std::abs(QTime::fromString(m.captured(2), QStringLiteral("HH:mm:ss")).secsTo(restarted)) <= 1;
        })) << "no note of the restart's span | " << why();
    }
    const int knownLost = trip4 ? 1 : 0;
    EXPECT_LE(highestCount(statusTexts_), knownLost) << "counted more trips than are known lost | " << why();
    EXPECT_EQ(boxesSaying(Superseded), knownLost) << why();
    EXPECT_EQ(reporter.boxes.size(), knownLost) << why();
}

const TwoSpansCase twoSpansCases[] = {
    {"NoTripInTheRestart", false},
    {"ATripInTheRestart", true},
};
INSTANTIATE_TEST_SUITE_P(Spans, TwoSpansInARow, ::testing::ValuesIn(twoSpansCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a record cut by a window ----------------------------------------------------------------

// Trip 5's record (200 samples) comes in; 1.5 s in, the modem window opens and stands 12 s, and
// trip 6 (180 samples) runs and ends under it. The converter holds 6 now: 5 is said as soon as
// the window has closed (within 3 s, before 6's record, 6 s on the line, has come in), and 6 is
// kept.
TEST_F(LedgerE2E, ACutTripIsSaidAsTheWindowCloses)
{
    ASSERT_NO_FATAL_FAILURE(startRecordingAll());
    recordATrip();
    paceOnTheClock(QStringLiteral("AZA"));
    beginStory();
    const QStringList before = tripFiles();
    rideOut(QStringLiteral("trip 5"), LongSamples, 3000);
    ASSERT_TRUE(untilLooking([&] { return receivingTrip(); }, 5000)) << why();
    runLooking(1500);
    ASSERT_NO_FATAL_FAILURE(openModemWindow());
    runLooking(3000);
    const QByteArray trip6 = rideOut(QStringLiteral("trip 6"), LongSamples - 20, 3500);
    runLooking(5900);
    ASSERT_NO_FATAL_FAILURE(closeModemWindow());
    const qint64 closed = nowMs();
    EXPECT_TRUE(untilLooking([&] { return !reporter.boxes.isEmpty() || keptSince(before).contains(trip6); },
                             30000)) << why();
    ASSERT_FALSE(reporter.boxes.isEmpty()) << "trip 5 not said | " << why();
    EXPECT_EQ(reporter.boxes[0].text, Superseded) << why();
    EXPECT_LE(boxTimes_.value(0) - closed, 3000) << "trip 5 said late | " << why();
    EXPECT_FALSE(keptSince(before).contains(trip6)) << "trip 5 said only once trip 6 was in | " << why();
    EXPECT_TRUE(untilLooking([&] { return quiet() && keptSince(before).contains(trip6); }, 20000))
        << "trip 6 not kept | " << why();
    settle();
    EXPECT_EQ(keptSince(before), QList<QByteArray>{trip6}) << why();
    EXPECT_EQ(reporter.boxes.size(), 1) << why();
}

// ---- a trip said for an unreadable status ----------------------------------------------------

// From 0.5 s after a trip's end every status reply is damaged for 20 s (the trip may be said
// meanwhile: no readable status). Once the status is readable again it reports the trip's
// samples: the record is fetched, kept, and no count stands.
TEST_F(LedgerE2E, ATripSaidForAnUnreadableStatusIsFetchedOnceItIsReadable)
{
    ASSERT_NO_FATAL_FAILURE(startRecordingAll());
    beginStory();
    const QStringList before = tripFiles();
    const int asked = fetches();
    const QByteArray trip = rideOut(QStringLiteral("trip"), LongSamples, 3000);
    runLooking(400);
    sim::Faults f;
    f.onlyFor = QStringLiteral("AY?");
    f.badSum = true;
    f.forMs = 20000;
    sim.setFaults(f);
    act(QStringLiteral("status replies damaged for 20 s"));
    ASSERT_EQ(fetches(), asked) << "the trip was fetched before the status went bad | " << why();
    ASSERT_TRUE(untilLooking([&] { return sim.faults().onlyFor.isEmpty(); }, 21000)) << why();
    act(QStringLiteral("status readable"));
    EXPECT_TRUE(untilLooking([&] { return fetches() > asked; }, 10000))
        << "no fetch once the status was readable | " << why();
    EXPECT_TRUE(untilLooking([&] { return quiet() && keptSince(before).contains(trip); }, 20000))
        << "the trip not kept | " << why();
    settle();
    EXPECT_EQ(keptSince(before), QList<QByteArray>{trip}) << why();
    EXPECT_FALSE(status().contains(NotSaved)) << "the count stands for a trip kept | " << why();
}

// ---- a trip whose save failed ----------------------------------------------------------------

// The trip folder is a file while trip A is fetched: A is said and counted. The folder back, a
// pause of 3 s ends with the converter's last trip fetched again, which is A: it is kept now,
// the count goes, and so does its box, left standing meanwhile.
TEST_F(LedgerE2E, ATripNotSavedIsKeptWhenALaterSpanFetchesItAgain)
{
    reporter.leaveNoticesOpen(true);
    ASSERT_NO_FATAL_FAILURE(startRecordingAll());
    beginStory();
    const QString folder = tripFolder();
    const QString away = folder + QStringLiteral(".away");
    const bool made = QFileInfo(folder).isDir();
    if (made) {
        ASSERT_TRUE(QDir().rename(folder, away));
    }
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    act(QStringLiteral("trip folder made a file"));
    const QByteArray a = rideOut(QStringLiteral("trip A"), ShortSamples, 3000);
    ASSERT_TRUE(untilLooking([&] { return quiet() && statusSaid(NotSaved); }, 20000)) << why();
    ASSERT_EQ(reporter.boxes.size(), 1) << why();
    ASSERT_TRUE(QFile::remove(folder));
    if (made) {
        ASSERT_TRUE(QDir().rename(away, folder));
    }
    act(QStringLiteral("trip folder back"));
    const QStringList before = tripFiles();
    runLooking(2000);
    ASSERT_NO_FATAL_FAILURE(pressPause("pause"));
    runLooking(3000);
    ASSERT_NO_FATAL_FAILURE(pressPause("pause ended"));
    EXPECT_TRUE(untilLooking([&] { return quiet() && keptSince(before).contains(a); }, 20000))
        << "trip A, fetched again, not kept | " << why();
    settle();
    EXPECT_EQ(keptSince(before), QList<QByteArray>{a}) << why();
    EXPECT_FALSE(status().contains(NotSaved)) << "the count stands for a trip kept | " << why();
    EXPECT_EQ(reporter.boxes.size(), 1) << why();
    ASSERT_EQ(reporter.withdrawn.size(), 1) << "its box stands for a trip kept | " << why();
    EXPECT_EQ(reporter.withdrawn.front().text, reporter.boxes.front().text);
}

// ---- two rides of one profile ----------------------------------------------------------------

// Two rides of the same profile; the second ends while the whole event log comes in. The span's
// end fetches the converter's last trip, which is the second ride: both are kept, by their own
// bytes (a real drive's rides differ; were they alike, there would be two alike files).
TEST_F(LedgerE2E, TwoRidesOfOneProfileAreBothKept)
{
    ASSERT_NO_FATAL_FAILURE(startRecordingAllWithAWholeLog());
    beginStory();
    const QStringList before = tripFiles();
    const QByteArray first = keptTrip(QStringLiteral("first ride"), ShortSamples, 2000);
    runLooking(2000);
    paceOnTheClock(QStringLiteral("AEA"));
    ASSERT_NO_FATAL_FAILURE(askWholeLog());
    runLooking(200);
    const QByteArray second = rideOut(QStringLiteral("second ride"), ShortSamples, 2000);
    ASSERT_TRUE(line().reception().has_value()) << "the ride did not end inside the log | " << why();
    ASSERT_NO_FATAL_FAILURE(wholeLogIn());
    settle();
    const QList<QByteArray> kept = keptSince(before);
    EXPECT_EQ(kept.size(), 2) << "rides kept: " << kept.size() << " | " << why();
    EXPECT_TRUE(kept.contains(first)) << why();
    EXPECT_TRUE(kept.contains(second)) << why();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << why();
}

}  // namespace
