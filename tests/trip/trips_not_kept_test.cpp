// Every trip the automatic recording could not keep goes through one path: a fetch that brought
// no trip is asked for once more; a trip lost is said in one box per reason and counted on the
// status line, whatever the reasons, until a trip is kept.
#include <gtest/gtest.h>

#include <cerrno>

#include "support/recording_reporter.h"
#include "trip/trips_not_kept.h"

namespace {

struct NotKeptRig : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    QStringList notes;   // every note the status line was given
    TripsNotKept notKept{ctx, [this](const QString& n) { notes << n; }};

    static TripLoss full()
    {
        return tripNotSaved(QStringLiteral("Fahrtaufzeichnung speichern: /x/FAZ1.fa4"),
                            AppError::fromErrno(ENOSPC, ErrorNumber::DiskFull),
                            QStringLiteral("Modul COM"));
    }
    static TripLoss denied()
    {
        return tripNotSaved(QStringLiteral("Fahrtaufzeichnung speichern: /x/FAZ2.fa4"),
                            AppError::fromErrno(EROFS, ErrorNumber::PermissionDenied),
                            QStringLiteral("Modul COM"));
    }
};

// Two reasons taking turns: each shows its box once, the count goes on across them and names
// the last reason; a trip kept ends the count and the next loss is said again.
TEST_F(NotKeptRig, EachReasonIsSaidOnceAndEveryLostTripCounted)
{
    struct Step {
        TripLoss loss;
        int boxes;
        QString note;
    };
    const Step steps[] = {
        {full(), 1, QStringLiteral("1 Fahrt nicht gespeichert: Datenträger voll (No space left on device)")},
        {full(), 1, QStringLiteral("2 Fahrten nicht gespeichert: Datenträger voll (No space left on device)")},
        {denied(), 2, QStringLiteral("3 Fahrten nicht gespeichert: Zugriff verweigert (Read-only file system)")},
        {full(), 2, QStringLiteral("4 Fahrten nicht gespeichert: Datenträger voll (No space left on device)")},
        {denied(), 2, QStringLiteral("5 Fahrten nicht gespeichert: Zugriff verweigert (Read-only file system)")},
        {tripRecordDamaged(), 3, QStringLiteral("6 Fahrten nicht gespeichert: Die Fahrtaufzeichnung kam fehlerhaft an")},
        {tripFetchTimedOut(QStringLiteral("COM1"), false), 4,
         QStringLiteral("7 Fahrten nicht gespeichert: keine Antwort vom Umrichter")},
        // A time-out of another kind is another reason, with a box of its own.
        {tripFetchTimedOut(QStringLiteral("COM1"), true), 5,
         QStringLiteral("8 Fahrten nicht gespeichert: Fahrtaufzeichnung unvollständig übertragen")},
        {tripFetchTimedOut(QStringLiteral("COM1"), false), 5,
         QStringLiteral("9 Fahrten nicht gespeichert: keine Antwort vom Umrichter")},
        {tripStatusUnusable(QStringLiteral("COM1"), false), 6,
         QStringLiteral("10 Fahrten nicht gespeichert: kein lesbarer Status")},
        {tripStatusUnusable(QStringLiteral("COM1"), true), 7,
         QStringLiteral("11 Fahrten nicht gespeichert: Umrichter meldet keine Daten")},
        {tripSuperseded(), 8, QStringLiteral("12 Fahrten nicht gespeichert: neue Fahrt vor dem Abholen")},
    };
    for (const Step& s : steps) {
        notKept.notKept(s.loss);
        EXPECT_EQ(reporter.boxes.size(), s.boxes) << s.note.toStdString();
        EXPECT_EQ(notes.last(), s.note);
        EXPECT_EQ(notKept.note(), s.note);
    }
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Fahrtaufzeichnung speichern: /x/FAZ1.fa4\r\n61\r\nDatenträger voll (No space left on device)"));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul COM"));
    EXPECT_EQ(reporter.boxes[2].text,
              QStringLiteral("Fahrdaten auswerten 2\r\n8030\r\nDie Fahrtaufzeichnung kam fehlerhaft an"));
    // A box without an error number names its reason on its second line.
    EXPECT_EQ(reporter.boxes[3].text,
              QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! \r\nkeine Antwort vom Umrichter"));
    EXPECT_EQ(reporter.boxes[3].title, QStringLiteral("COM1"));
    EXPECT_EQ(reporter.boxes[4].text,
              QStringLiteral("TimeOut: Fahrtaufzeichnung anfordern! \r\nFahrtaufzeichnung unvollständig übertragen"));
    EXPECT_EQ(reporter.boxes[7].text,
              QStringLiteral("Fahrtaufzeichnung anfordern\r\nneue Fahrt vor dem Abholen"));
    EXPECT_EQ(reporter.boxes[7].title, QStringLiteral("Modul Fahrtaufzeichnung"));

    notKept.kept();
    EXPECT_EQ(notes.last(), QString());
    EXPECT_EQ(notKept.count(), 0);
    const int said = int(notes.size());
    notKept.kept();   // nothing to take back
    EXPECT_EQ(notes.size(), said);
    notKept.notKept(full());
    EXPECT_EQ(reporter.boxes.size(), 9);
    EXPECT_EQ(notes.last(), steps[0].note);
}

// A trip kept ends the count of the trips said before its record was asked for; one said while
// it came in stands on, with its reason and its box (taken back should it be kept after all).
TEST_F(NotKeptRig, ATripKeptLeavesStandingTheWordsSaidWhileItsRecordCameIn)
{
    reporter.leaveNoticesOpen(true);
    reporter.setTimerHandlerProbe([] { return true; });
    notKept.notKept(full());
    notKept.notKept(tripFetchTimedOut(QStringLiteral("COM1"), false));
    notKept.notKept(tripSuperseded());
    notKept.kept(1);
    EXPECT_EQ(notKept.count(), 1);
    EXPECT_EQ(notes.last(), QStringLiteral("1 Fahrt nicht gespeichert: neue Fahrt vor dem Abholen"));
    notKept.recovered(tripSuperseded());
    EXPECT_EQ(notKept.count(), 0);
    ASSERT_EQ(reporter.withdrawn.size(), 1);
    EXPECT_EQ(reporter.withdrawn[0].text, QStringLiteral("Fahrtaufzeichnung anfordern\r\nneue Fahrt vor dem Abholen"));
    // Asked to leave more than were said, it leaves them all.
    notKept.notKept(full());
    const int notesBefore = int(notes.size());
    notKept.kept(3);
    EXPECT_EQ(notKept.count(), 1);
    EXPECT_EQ(notes.size(), notesBefore);
}

TEST_F(NotKeptRig, TheCountSpeaksTheLanguageShown)
{
    ctx.state.sw.LanguageCode = 1;
    notKept.notKept(full());
    notKept.notKept(tripFetchTimedOut(QStringLiteral("COM2"), false));
    EXPECT_EQ(notes.last(), QStringLiteral("2 trips not saved: no answer from the converter"));
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Fahrtaufzeichnung speichern: /x/FAZ1.fa4\r\n61\r\nDisk full (No space left on device)"));
}

// A trip said lost and kept after all is taken off the count: the note counts one less (with the
// reason of the last trip still counted), the box of its reason closes once no trip counted
// stands for that reason, and the last one taken off clears the note; a loss for that reason
// after that opens its box again.
TEST_F(NotKeptRig, ATripKeptAfterAllIsTakenOffTheCount)
{
    reporter.leaveNoticesOpen(true);
    reporter.setTimerHandlerProbe([] { return true; });   // said from the polling, without waiting
    const TripLoss noAnswer = tripFetchTimedOut(QStringLiteral("COM1"), false);
    notKept.notKept(full());
    notKept.notKept(noAnswer);
    notKept.notKept(noAnswer);
    ASSERT_EQ(reporter.boxes.size(), 2);
    notKept.recovered(full());
    EXPECT_EQ(notKept.count(), 2);
    EXPECT_EQ(notes.last(), QStringLiteral("2 Fahrten nicht gespeichert: keine Antwort vom Umrichter"));
    ASSERT_EQ(reporter.withdrawn.size(), 1);
    EXPECT_EQ(reporter.withdrawn[0].text, reporter.boxes[0].text);
    notKept.recovered(noAnswer);
    EXPECT_EQ(reporter.withdrawn.size(), 1);   // another trip still stands for it
    EXPECT_EQ(reporter.onScreen().size(), 1);
    notKept.recovered(noAnswer);
    EXPECT_EQ(notKept.count(), 0);
    EXPECT_EQ(notes.last(), QString());
    EXPECT_EQ(reporter.withdrawn.size(), 2);
    EXPECT_TRUE(reporter.onScreen().isEmpty());
    notKept.recovered(noAnswer);   // nothing left to take off
    EXPECT_EQ(notKept.count(), 0);
    notKept.notKept(full());
    EXPECT_EQ(reporter.boxes.size(), 3);
    EXPECT_EQ(notes.last(), QStringLiteral("1 Fahrt nicht gespeichert: Datenträger voll (No space left on device)"));
}

}  // namespace
