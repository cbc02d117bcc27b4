/*
 * Tests how LiveStatus decodes a 37-byte status record from the converter and where each value
 * lands. checkStatusRecord alone judges length, header and byte total. Only a record it finds
 * valid changes the status page, the display's message line, the sequence numbers in ProgramState,
 * the pulse and trip-pulse ports and the watchdog count. StatusBytes builds a record by writing
 * bytes, 16-bit and 32-bit values at offsets, and sealed() makes its byte total come out right.
 * The last two tests cover how the message line and the standing notes of StatusDisplayModel share
 * one box.
 */
#include <gtest/gtest.h>

#include "mainwindow/live_status.h"
#include "common/status_record.h"
#include "status_test_support.h"

namespace {
// Members are built in declaration order, so st and fakes exist before ls takes them; every write
// the decoder makes lands in these two, where the tests read it back.
struct StatusFixture : ::testing::Test {
    ProgramState st;
    FakePorts fakes;
    LiveStatus ls{st, fakes.ports()};

    // Stores the bytes in the program state's own buffer before decoding that buffer, the same
    // route a received record takes.
    void feed(const QByteArray& bytes)
    {
        st.buf.StatusRecordBuffer = bytes;
        ls.V25_Status_aktualisieren(st.buf.StatusRecordBuffer);
    }
    QString page(int n) { return ls.statusPage().text(n); }
    QString display(const QString& box) { return ls.display().text(box); }
};
}

// A record is exactly 37 bytes: 36 is too short, and a 38th byte is ignored.
TEST(StatusRecordCheck, HeaderLengthAndSum)
{
    // Type 3 at byte 4 and 400 at offset 33 give a record that is not all zeros; sealed() adjusts
    // it so the total checks out.
    const QByteArray good = StatusBytes().byte(4, 3).u16(33, 400).sealed();
    EXPECT_EQ(checkStatusRecord(good), StatusRecordCheck::Valid);
    EXPECT_EQ(checkStatusRecord(good.left(36)), StatusRecordCheck::TooShort);
    // An empty buffer fails on length, not on header or sum.
    EXPECT_EQ(checkStatusRecord(QByteArray()), StatusRecordCheck::TooShort);

    QByteArray badSum = good;
    // Raising one byte by one breaks the total, so the record is rejected on its sum.
    badSum[10] = char(badSum[10] + 1);
    EXPECT_EQ(checkStatusRecord(badSum), StatusRecordCheck::BadSum);

    // Any byte may carry the adjustment: only the total counts.
    QByteArray moved = good;
    // The +1 here and the -1 below cancel, so the total is what it was.
    moved[10] = char(moved[10] + 1);
    moved[2] = char(moved[2] - 1);
    EXPECT_EQ(checkStatusRecord(moved), StatusRecordCheck::Valid);

    QByteArray wrongHeader = good;
    // Byte 2 is lowered by one ('Y' - 'Z'), which keeps the total only if byte 1 held 'Y'. The
    // record then fails on its header alone, so the header is checked apart from the sum.
    wrongHeader[1] = 'Z';
    wrongHeader[2] = char(wrongHeader[2] + ('Y' - 'Z'));  // sum still 0
    EXPECT_EQ(checkStatusRecord(wrongHeader), StatusRecordCheck::BadHeader);

    // Bytes after the 37th are not part of the record.
    EXPECT_EQ(checkStatusRecord(good + QByteArray("\x05", 1)), StatusRecordCheck::Valid);
}

TEST_F(StatusFixture, InvalidRecordChangesNothing)
{
    // A first, valid record sets every value the bad ones below must leave alone: type 2 ("v1"),
    // too-short bit for v1, sequence 9, 400 samples and pulses 0x04030201.
    feed(StatusBytes().byte(4, 2).byte(30, 0x02).byte(32, 9).u16(33, 400).u32(18, 0x04030201).sealed());
    ASSERT_EQ(page(1), QStringLiteral("Fahrt mit v1"));
    // Startup is switched off so the sequence numbers follow the reported one, as in the later
    // tests.
    st.sw.StartupInProgress = 0;
    ls.display().setMessageLine(QStringLiteral("keine Datensätze vorhanden !"));
    // Taken after the valid record, which already rearmed the watchdog once.
    const int resets = fakes.watchdogResets;

    // Four rejected inputs: a bad sum, a 30-byte record, an empty buffer and a wrong header. Each
    // carries values unlike the first record, so any leak would show.
    QByteArray bad = StatusBytes().byte(4, 5).byte(32, 20).u16(33, 7).u32(18, 99).sealed();
    bad[20] = char(bad[20] + 1);
    QByteArray wrongHeader = StatusBytes().byte(4, 5).sealed();
    wrongHeader[0] = 'X';
    for (const QByteArray& b : {bad, bad.left(30), QByteArray(), wrongHeader}) {
        feed(b);
        EXPECT_EQ(page(1), QStringLiteral("Fahrt mit v1"));
        EXPECT_EQ(st.confirm.ReportedSequenceNumber, 9);
        EXPECT_EQ(st.sw.TripSamplesAvailable, 400);
        EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("keine Datensätze vorhanden !"));
        EXPECT_EQ(fakes.pulses.writes.size(), 1);  // image bytes 92-95 untouched
        EXPECT_EQ(fakes.tripPulses.writes, QList<std::uint32_t>{0x04030201u});
        // 0x04030201 arrives as bytes 1, 2, 3, 4, lowest byte first.
        EXPECT_EQ(ls.controllerStatus().pulseBytes, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    }
    EXPECT_EQ(fakes.watchdogResets, resets);
}

TEST_F(StatusFixture, ValidRecordFeedsThePulseBytesAndRearmsTheWatchdog)
{
    feed(StatusBytes().u32(18, 0xFFFFFFFFu).sealed());
    ASSERT_EQ(fakes.pulses.writes.size(), 1);
    EXPECT_EQ(fakes.pulses.writes[0], (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    // The pulse port gets the four raw bytes, but the stored and shown count is 4278190080
    // (0xFF000000), not 0xFFFFFFFF.
    EXPECT_EQ(ls.controllerStatus().LastTripPulses, 4278190080u);
    // The calibration page's take-over gets the limited count.
    EXPECT_EQ(fakes.tripPulses.writes, QList<std::uint32_t>{4278190080u});
    EXPECT_EQ(page(20), QStringLiteral("4278190080"));
    EXPECT_EQ(fakes.watchdogResets, 1);
}

TEST_F(StatusFixture, PageFields)
{
    // Type 6 reads "vR"; byte 5 = 0xA5 = 1010 0101 fills the eight flag fields on pages 9-16.
    feed(StatusBytes()
             .byte(4, 6)
             .byte(5, 0xA5)
             .u32(6, 1000)
             .u32(10, 2050)
             .u32(14, 2000)
             .u32(18, 123456)
             .u16(33, 40000)
             .sealed());
    EXPECT_EQ(page(1), QStringLiteral("Fahrt mit vR"));
    const char* flags[] = {"1", "0", "1", "0", "0", "1", "0", "1"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(page(9 + i), QString::fromLatin1(flags[i])) << i;
    EXPECT_EQ(page(17), QStringLiteral("1000"));
    EXPECT_EQ(page(18), QStringLiteral("2050"));
    EXPECT_EQ(page(19), QStringLiteral("2000"));
    EXPECT_EQ(page(20), QStringLiteral("123456"));
    EXPECT_EQ(ls.controllerStatus().LastTripPulses, 123456u);
    // 40000 at offset 33 is held at 32767 for the sample count.
    EXPECT_EQ(st.sw.TripSamplesAvailable, 32767);
    EXPECT_EQ(page(29), QStringLiteral("32767"));

    // A type outside 0..7 leaves the type box as it was.
    feed(StatusBytes().byte(4, 8).u16(33, 400).sealed());
    EXPECT_EQ(page(1), QStringLiteral("Fahrt mit vR"));
    EXPECT_EQ(st.sw.TripSamplesAvailable, 400);
}

TEST_F(StatusFixture, BrakingAndCorrectionOnTheStatusDisplayInBothLocales)
{
    // Braking 1000 shows as "1.000"; 2050 and 2000 at offsets 10 and 14 show as a correction of
    // "-5.0". Only the decimal mark changes with the locale.
    const QByteArray rec = StatusBytes().u32(6, 1000).u32(10, 2050).u32(14, 2000).sealed();
    {
        LocaleGuard g(QLocale::English, QLocale::UnitedStates);
        feed(rec);
        EXPECT_EQ(display(StatusBox::Bremsweg), QStringLiteral("1.000"));
        EXPECT_EQ(display(StatusBox::Korrektur), QStringLiteral("-5.0"));
    }
    {
        LocaleGuard g(QLocale::German, QLocale::Germany);
        feed(rec);
        EXPECT_EQ(display(StatusBox::Bremsweg), QStringLiteral("1,000"));
        EXPECT_EQ(display(StatusBox::Korrektur), QStringLiteral("-5,0"));
    }
}

TEST_F(StatusFixture, MinimumBrakingDistances)
{
    LocaleGuard g(QLocale::German, QLocale::Germany);
    // Offsets 22-28 hold v0-v3; 120 shows as "12,0", v2 in the locale's plain form, and 40000 is
    // held at 32767.
    feed(StatusBytes().u16(22, 120).u16(24, 40000).u16(26, 120).u16(28, 1505).sealed());
    EXPECT_EQ(page(21), QStringLiteral("12,0"));   // "##0.0"
    EXPECT_EQ(page(22), QStringLiteral("3276,7")); // limited to 32767 mm
    EXPECT_EQ(page(23), QStringLiteral("12"));     // the locale's number form
    EXPECT_EQ(page(24), QStringLiteral("150,5"));
    EXPECT_EQ(ls.controllerStatus().MinBrakingDistance[1], 32767);
    EXPECT_EQ(fakes.braking.minText[1], QStringLiteral("3276,7"));
    EXPECT_EQ(fakes.braking.minText[2], QStringLiteral("12"));
    EXPECT_EQ(fakes.braking.minText[3], QStringLiteral("150,5"));
    EXPECT_TRUE(fakes.braking.minText[0].isEmpty());  // v0 has no target box
}

TEST_F(StatusFixture, TooShortMarksAndMessage)
{
    LocaleGuard g(QLocale::English, QLocale::UnitedStates);
    // 0x0A | 0xF0 = 0xFA: only the low four bits count, and 1010 marks v1 and v3 while v0 and v2
    // stay clear.
    feed(StatusBytes().u16(24, 800).u16(28, 1500).byte(30, 0x0A | 0xF0).sealed());
    const char* marks[] = {"0", "1", "0", "1"};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(page(25 + v), QString::fromLatin1(marks[v])) << v;
        ASSERT_TRUE(fakes.braking.tooShort[v]) << v;
        EXPECT_EQ(*fakes.braking.tooShort[v], v == 1 || v == 3) << v;
    }
    // The highest set bit's message stays.
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("Bremsweg v3 zu kurz !  min. 150 cm"));

    // Language code 1 switches the message to English; the number still follows the en-US locale
    // ("80.5").
    st.sw.LanguageCode = 1;
    feed(StatusBytes().u16(24, 805).byte(30, 0x02).sealed());
    EXPECT_EQ(display(StatusBox::Option3),
              QStringLiteral("brake distance v1 too short !  min. requried: 80.5 cm"));
    feed(StatusBytes().u16(22, 300).byte(30, 0x01).sealed());
    EXPECT_EQ(display(StatusBox::Option3),
              QStringLiteral("stopping distance v0 too short !  min. required: 30 cm"));

    // None set: the message line is emptied.
    feed(StatusBytes().sealed());
    EXPECT_TRUE(display(StatusBox::Option3).isEmpty());
    EXPECT_FALSE(*fakes.braking.tooShort[0]);
}

TEST_F(StatusFixture, SequenceNumbers)
{
    struct Row {
        int reported;
        int next;
    };
    // The next number is reported + 1, except that 255 is followed by 1, so 0 is never used as the
    // next number.
    for (const Row r : {Row{0, 1}, Row{1, 2}, Row{254, 255}, Row{255, 1}}) {
        SCOPED_TRACE(r.reported);
        feed(StatusBytes().byte(32, r.reported).sealed());
        EXPECT_EQ(page(2), QString::number(r.reported));
        EXPECT_EQ(st.confirm.ReportedSequenceNumber, r.reported);
        EXPECT_EQ(st.confirm.NextSequenceNumber, r.next);
    }
}

TEST_F(StatusFixture, WriteNumbered255IsConfirmedByAReported255)
{
    // The write that carried 255 is confirmed only by the converter reporting 255.
    feed(StatusBytes().byte(32, 254).sealed());
    st.confirm.SentSequenceNumber = st.confirm.NextSequenceNumber;
    ASSERT_EQ(st.confirm.SentSequenceNumber, 255);
    feed(StatusBytes().byte(32, 255).sealed());
    EXPECT_EQ(st.confirm.ReportedSequenceNumber, st.confirm.SentSequenceNumber);
    EXPECT_EQ(st.confirm.NextSequenceNumber, 1);
    // A later 0 no longer matches the 255 sent.
    feed(StatusBytes().byte(32, 0).sealed());
    EXPECT_NE(st.confirm.ReportedSequenceNumber, st.confirm.SentSequenceNumber);
}

TEST_F(StatusFixture, DuringStartTheNextNumberFollowsTheSentOne)
{
    // During startup the next number is sent + 1, whatever the converter reports.
    st.sw.StartupInProgress = 1;
    st.confirm.SentSequenceNumber = 7;
    feed(StatusBytes().byte(32, 200).sealed());
    EXPECT_EQ(st.confirm.NextSequenceNumber, 8);
    // The reported number stays what the converter says: no write is confirmed by default.
    EXPECT_EQ(st.confirm.ReportedSequenceNumber, 200);
    st.confirm.SentSequenceNumber = 255;
    feed(StatusBytes().byte(32, 3).sealed());
    EXPECT_EQ(st.confirm.NextSequenceNumber, 1);
}

// The next number comes from the reported one, not from a count of calls: decoding twice gives 42,
// not 43.
TEST_F(StatusFixture, DecodingTheSameBufferTwiceGivesTheSameResult)
{
    st.buf.StatusRecordBuffer = StatusBytes().byte(32, 41).u16(33, 12).sealed();
    ls.V25_Status_aktualisieren(st.buf.StatusRecordBuffer);
    ls.V25_Status_aktualisieren(st.buf.StatusRecordBuffer);
    EXPECT_EQ(st.confirm.ReportedSequenceNumber, 41);
    EXPECT_EQ(st.confirm.NextSequenceNumber, 42);
    EXPECT_EQ(st.sw.TripSamplesAvailable, 12);
}

TEST_F(StatusFixture, CorrectionDistance)
{
    struct Row {
        int raw;
        int held;
    };
    // The word at offset 35 is read as signed 16-bit and its size kept: 65436 (-100) gives 100 and
    // 65535 (-1) gives 1. 32768 (-32768) is held at 32767.
    for (const Row r : {Row{0, 0}, Row{100, 100}, Row{65436, 100}, Row{32766, 32766},
                        Row{32767, 32767}, Row{32768, 32767}, Row{32769, 32767}, Row{65535, 1}}) {
        SCOPED_TRACE(r.raw);
        feed(StatusBytes().u16(35, r.raw).sealed());
        EXPECT_EQ(ls.controllerStatus().CorrectionDistance, r.held);
        EXPECT_EQ(page(30), QString::number(r.held));
    }
}

TEST_F(StatusFixture, RequestAgainButton)
{
    st.link.StatePollCount = 3;
    st.confirm.WriteCheckCount = 2;
    // Requests the status anew and zeros both counters, so checking starts over.
    ls.requestStatusAgain();
    EXPECT_TRUE(st.req.ReadStatusRequest);
    EXPECT_EQ(st.link.StatePollCount, 0);
    EXPECT_EQ(st.confirm.WriteCheckCount, 0);
}

// A note given a new text is a new word: it shows at once over the message the line holds, with
// every other note that stands; taken back, it leaves the message.
TEST_F(StatusFixture, ANewWordShowsAtOnceOverAMessage)
{
    StatusDisplayModel& d = ls.display();
    d.setMessageLine(QStringLiteral("keine Fahrkurve geladen !"));
    // The new note replaces the message on display at once.
    d.setStandingNote(StandingNote::TripsNotKept, QStringLiteral("1 Fahrt nicht gespeichert: Datenträger voll"));
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("1 Fahrt nicht gespeichert: Datenträger voll"));
    d.setMessageLine(QStringLiteral("Datensätze werden gelesen: 12"));
    // Standing notes are joined by " | ".
    d.setStandingNote(StandingNote::Interruption, QStringLiteral("Aufzeichnungslücke 07:01:02 - 07:01:09"));
    EXPECT_EQ(display(StatusBox::Option3),
              QStringLiteral("1 Fahrt nicht gespeichert: Datenträger voll | Aufzeichnungslücke 07:01:02 - 07:01:09"));
    d.setMessageLine(QStringLiteral("Tabelle wird erstellt ....."));
    // Taking the note back leaves only the message written meanwhile.
    d.setStandingNote(StandingNote::TripsNotKept, QString());
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("Tabelle wird erstellt ....."));
    // The record empties the line, so the note that remains shows.
    feed(StatusBytes().sealed());
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("Aufzeichnungslücke 07:01:02 - 07:01:09"));
}

// The standing notes (the trips the recording could not keep, ...) are what the message line
// shows whenever it is emptied, by the status record as by anyone else, until they are taken
// back; a message written meanwhile shows instead, as long as nobody empties the line again.
TEST_F(StatusFixture, AnEmptiedMessageLineShowsTheStandingNote)
{
    const QByteArray record = StatusBytes().sealed();
    StatusDisplayModel& d = ls.display();
    d.setStandingNote(StandingNote::TripsNotKept, QStringLiteral("2 Fahrten nicht gespeichert: Datenträger voll"));
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("2 Fahrten nicht gespeichert: Datenträger voll"));
    d.setMessageLine(QStringLiteral("Datensätze werden gelesen: 10"));
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("Datensätze werden gelesen: 10"));
    feed(record);   // the status record empties the line
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("2 Fahrten nicht gespeichert: Datenträger voll"));
    d.clearFields();   // so does the start procedure
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("2 Fahrten nicht gespeichert: Datenträger voll"));
    d.setStandingNote(StandingNote::TripsNotKept, QStringLiteral("3 Fahrten nicht gespeichert: Datenträger voll"));
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("3 Fahrten nicht gespeichert: Datenträger voll"));
    d.setMessageLine(QStringLiteral("keine Datensätze vorhanden !"));
    d.setStandingNote(StandingNote::TripsNotKept, QString());   // a trip kept: another message stays
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("keine Datensätze vorhanden !"));
    feed(record);
    // With no notes left, the emptied line shows nothing.
    EXPECT_TRUE(display(StatusBox::Option3).isEmpty());

    // Several notes show together in their order, whatever order they came in; when one goes,
    // the others stay.
    d.setStandingNote(StandingNote::Interruption, QStringLiteral("Aufzeichnungslücke"));
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("Aufzeichnungslücke"));
    d.setStandingNote(StandingNote::Pause, QStringLiteral("Pause"));
    d.setStandingNote(StandingNote::TripsNotKept, QStringLiteral("1 Fahrt nicht gespeichert"));
    // Notes show in a fixed order (Pause, TripsNotKept, Interruption), not the order they were set
    // in.
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("Pause | 1 Fahrt nicht gespeichert | Aufzeichnungslücke"));
    d.setStandingNote(StandingNote::Pause, QString());
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("1 Fahrt nicht gespeichert | Aufzeichnungslücke"));
    d.setStandingNote(StandingNote::TripsNotKept, QString());
    EXPECT_EQ(display(StatusBox::Option3), QStringLiteral("Aufzeichnungslücke"));
}
