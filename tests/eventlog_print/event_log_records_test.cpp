// Event records to text: the two layouts in both languages, the firmware version that picks
// the layout, the packed time stamp, the operating time, the signal names and the code texts.
#include <gtest/gtest.h>

#include <QLocale>

#include "event_record_builder.h"
#include "eventlog_print/event_log_records.h"
#include "eventlog_print/event_log_texts.h"
#include "support/qt_print.h"

namespace {

struct CLocale : ::testing::Test {
    // A fixed C locale makes decimals use a point unless a test sets another locale.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};
using EventRecordText = CLocale;

// Code 1 at 2004-03-09 14:05:07, reset counter 12, index 0 of 1.
EventRecordBuilder example()
{
    EventRecordBuilder b;
    b.code = 1;
    b.resets = 12;
    return b;
}

EventRecord read(const EventRecordBuilder& b)
{
    // A failed parse fails the test, and the default record still lets the text checks run.
    const auto r = readEventRecord(b.bytes(), 0);
    EXPECT_TRUE(r.has_value());
    return r.value_or(EventRecord{});
}

// The speeds are given in mm/s and shown in m/s with two decimals, so 985 shows as 0.99. 4200 ms
// shows as 4.20 s and 1500 mm as 1.500 m. The reset counter is padded to five digits and the phase
// is in hex. The English golden text differs only in its labels.
TEST_F(EventRecordText, TripDataLayoutGoldenInBothLanguages)
{
    EventRecordBuilder b = example();
    b.tripData(0x3A, 1000, 985);
    b.signalBits = 1 | 8 | 64;   // BK, v0, UP
    b.tripMs = 4200;
    b.distanceMm = 1500;
    const EventRecord r = read(b);

    EXPECT_EQ(eventRecordText(r, EventLayout::TripData, false),
              QStringLiteral(" 01/01 2004/03/09 14:05:07 zu langsam                     \r\n"
                             "       RESETs: 00012   int. Phase: 3A   v-Soll: 1.00 m/s   v-Ist: 0.99 m/s \r\n"
                             "       Signale: BK v0 UP \r\n"
                             "       Fahrzeit: 4.20 s    Strecke: 1.500 m \r\n"
                             "\r\n"));
    EXPECT_EQ(eventRecordText(r, EventLayout::TripData, true),
              QStringLiteral(" 01/01 2004/03/09 14:05:07 too slow                       \r\n"
                             "       RESETs: 00012   int. Phase: 3A   nom. speed: 1.00 m/s   rated speed: 0.99 m/s \r\n"
                             "       signals: BK v0 UP \r\n"
                             "       drive duration: 4.20 s    distance: 1.500 m \r\n"
                             "\r\n"));
}

TEST_F(EventRecordText, OperatingHoursLayoutGoldenInBothLanguages)
{
    EventRecordBuilder b = example();
    // One four-hour unit plus 5,400,000 ms (90 minutes) makes 5 h 30 min, shown as BSZ00005:30.
    // Signals and trip time do not appear in this layout.
    b.hours(1, 5400000);   // 4 h + 90 min
    b.signalBits = 0xFFFF;    // not shown in this layout
    b.tripMs = 4200;
    const EventRecord r = read(b);

    EXPECT_EQ(eventRecordText(r, EventLayout::OperatingHours, false),
              QStringLiteral(" 01/01 2004/03/09 14:05:07 zu langsam                     \r\n"
                             "       RESETs: 00012   BSZ00005:30\r\n"
                             "\r\n"));
    EXPECT_EQ(eventRecordText(r, EventLayout::OperatingHours, true),
              QStringLiteral(" 01/01 2004/03/09 14:05:07 too slow                       \r\n"
                             "       RESETs: 00012   BSZ00005:30\r\n"
                             "\r\n"));
    // Layout None gives no text at all.
    EXPECT_TRUE(eventRecordText(r, EventLayout::None, false).isEmpty());
}

TEST_F(EventRecordText, DecimalsUseTheRegionalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EventRecordBuilder b = example();
    // With the German locale, 1234 mm/s gives 1,23 and 65535 gives the rounded 65,54. The phase 0
    // prints as a bare "0".
    b.tripData(0, 1234, 65535);
    b.tripMs = 123456;
    b.distanceMm = 65535;
    const QString t = eventRecordText(read(b), EventLayout::TripData, false);
    EXPECT_TRUE(t.contains(QStringLiteral("v-Soll: 1,23 m/s   v-Ist: 65,54 m/s "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("int. Phase: 0 "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Fahrzeit: 123,46 s    Strecke: 65,535 m "))) << t.toStdString();
}

TEST_F(EventRecordText, WideNumbersKeepAllTheirDigits)
{
    EventRecordBuilder b = example();
    // The index is shown one higher than stored, just as index 0 of 1 shows 01/01. So 99 shows as
    // 100, in three digits, not cut to two.
    b.at(99, 255);
    b.resets = 65535;
    b.tripData(0xBEEF, 0, 0);
    const QString t = eventRecordText(read(b), EventLayout::TripData, false);
    EXPECT_TRUE(t.startsWith(QStringLiteral(" 100/255 "))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RESETs: 65535   int. Phase: BEEF   "))) << t.toStdString();
    // With no signal bits, the label is followed directly by the line end.
    EXPECT_TRUE(t.contains(QStringLiteral("       Signale: \r\n"))) << t.toStdString();
}

TEST_F(EventRecordText, EventTextsArePaddedToThirtyOneOrStandWhole)
{
    struct Case {
        std::uint16_t code;
        bool english;
        const char16_t* text;   // as it follows the time stamp, up to the line end
    };
    const Case cases[] = {
        {60, false, u"Programmstart o.k.             "},
        {32, false, u"                               "},
        {50, true, u"                               "},
        {44, false, u"                               "},
        {61, false, u"                               "},
        {0, true, u"                               "},
        {12, true, u"drive-commands at programm start"},
        {38, true, u"overvoltage: capacitor-circuit "},
        {3, false, u"Verzögerungskontrolle          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EventRecordBuilder b = example();
        b.code = c.code;
        const QString t = eventRecordText(read(b), EventLayout::OperatingHours, c.english);
        // The first 27 characters are the index, count and time stamp with their blanks. Texts are
        // padded to 31 characters, and codes without a text give 31 blanks. The 32-character
        // English text for code 12 stands whole, without cutting.
        EXPECT_EQ(t.section(QStringLiteral("\r\n"), 0, 0).mid(27), QString::fromUtf16(c.text));
    }
}

TEST(EventCodeTexts, EveryCodeWithATextHasBothLanguagesAndNoOtherHasOne)
{
    for (int code = 0; code <= 300; ++code) {
        // The codes with a text are 1 to 31, 33 to 43 and 60, in both languages. Every other code
        // up to 300 has none.
        const bool has = (code >= 1 && code <= 31) || (code >= 33 && code <= 43) || code == 60;
        EXPECT_EQ(!eventCodeText(std::uint16_t(code), false).isEmpty(), has) << code;
        EXPECT_EQ(!eventCodeText(std::uint16_t(code), true).isEmpty(), has) << code;
    }
    EXPECT_EQ(eventCodeText(14, false), QStringLiteral("Überstrom extern"));
    EXPECT_EQ(eventCodeText(8, true), QStringLiteral("startime >>"));
    EXPECT_EQ(eventCodeText(43, true), QStringLiteral("nominal power >>"));
    EXPECT_EQ(eventCodeText(0xFFFF, false), QString());
}

TEST(EventStamp, FieldsAndTheirCorrections)
{
    struct Case {
        std::uint32_t packed;
        EventStamp want;
    };
    // The packed layout: seconds in bits 0-5, minutes 6-11, hours 12-16, day 17-21, month 22-25,
    // and the year minus 1998 from bit 26, so six bits reach 2061.
    auto pack = [](int y, int mo, int d, int h, int mi, int s) {
        return std::uint32_t(s) | std::uint32_t(mi) << 6 | std::uint32_t(h) << 12
               | std::uint32_t(d) << 17 | std::uint32_t(mo) << 22 | std::uint32_t(y - 1998) << 26;
    };
    // Hours from 24, and minutes or seconds from 60, become 0. Month 15 and day 0 are kept as they
    // are.
    const Case cases[] = {
        {0x18D2E147, {2004, 3, 9, 14, 5, 7}},
        {pack(2061, 12, 31, 23, 59, 59), {2061, 12, 31, 23, 59, 59}},
        {pack(1998, 0, 0, 24, 60, 63), {1998, 0, 0, 0, 0, 0}},
        {pack(2020, 15, 31, 31, 63, 60), {2020, 15, 31, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        const EventStamp s = unpackEventStamp(c.packed);
        EXPECT_EQ(s.year, c.want.year);
        EXPECT_EQ(s.month, c.want.month);
        EXPECT_EQ(s.day, c.want.day);
        EXPECT_EQ(s.hour, c.want.hour);
        EXPECT_EQ(s.minute, c.want.minute);
        EXPECT_EQ(s.second, c.want.second);
    }
    EventRecordBuilder b = example();
    b.packedStamp(pack(1998, 0, 0, 24, 60, 63));
    // The corrected stamp prints as zeros with two-digit padding.
    EXPECT_TRUE(eventRecordText(read(b), EventLayout::OperatingHours, false)
                    .startsWith(QStringLiteral(" 01/01 1998/00/00 00:00:00 ")));
}

TEST(OperatingTime, MinutesRoundHalfToEven)
{
    struct Case {
        std::uint16_t w;
        std::uint32_t m;
        std::int64_t hours;
        int minutes;
    };
    // T is the milliseconds as minutes, rounded half to even. The hours are 4 per unit plus T /
    // 60, and the minutes are T mod 60. In the first case, 4 + 90 / 60 = 5 h and 90 mod 60 = 30
    // min. 239.99998 rounds to 240, which is exactly 4 h and 0 min. In the last case, 71583 min is
    // 1193 h 3 min on top of 4 × 65535 h.
    const Case cases[] = {
        {1, 5400000, 5, 30},        // T = 90
        {0, 90000, 0, 2},           // 1.5 -> 2
        {0, 150000, 0, 2},          // 2.5 -> 2
        {0, 29999, 0, 0},
        {0, 30000, 0, 0},           // 0.5 -> 0
        {0, 14399999, 4, 0},        // 239.99998 -> 240
        {65535, 0xFFFFFFFF, 4 * 65535 + 1193, 3},  // T = 71583
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        const OperatingTime t = operatingTime(c.w, c.m);
        EXPECT_EQ(t.hours, c.hours);
        EXPECT_EQ(t.minutes, c.minutes);
    }
}

TEST(EventSignals, NamesInDisplayOrderEachWithABlank)
{
    struct Case {
        std::uint16_t bits;
        const char* text;
    };
    // Names come in a fixed order, each followed by a blank. Bits 0x0100, 0x0400, 0x0800, 0x2000,
    // 0x4000 and 0x8000 have no name.
    const Case cases[] = {
        {0, ""},
        {1 | 512 | 4096, "BK v3 vR "},
        {0xFFFF, "BK v0 v1 v2 v3 vR vN DN UP ZP "},
        {0x0100 | 0x0400 | 0x0800 | 0x2000 | 0x4000 | 0x8000, ""},
        {2 | 4 | 8, "v0 v1 v2 "},
        {16 | 32 | 64 | 128, "vN DN UP ZP "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eventSignalText(c.bits), QString::fromLatin1(c.text)) << c.bits;
}

TEST(FirmwareVersion, LayoutByMajorMinorAndBuild)
{
    struct Case {
        const char* text;
        bool parses;
        EventLayout layout;
    };
    // Major, minor and build all matter: 4.05.192 and 4.05.193 fall into different layouts. A
    // blank in place of a leading zero still parses. Letters, a minus sign or an empty text do not
    // parse.
    const Case cases[] = {
        {"V  4.05.193    ", true, EventLayout::TripData},
        {"V  4.05.192    ", true, EventLayout::OperatingHours},
        {"V  4.04.999    ", true, EventLayout::OperatingHours},
        {"V  4.00.001    ", true, EventLayout::OperatingHours},
        {"V  5.03.100    ", true, EventLayout::OperatingHours},
        {"V  4.06.193    ", true, EventLayout::TripData},
        {"V  9.99.999    ", true, EventLayout::TripData},
        {"V  3.05.193    ", true, EventLayout::None},
        {"V  5.05.100    ", true, EventLayout::None},
        {"V  4.06.100    ", true, EventLayout::None},
        {"V  4. 5.193    ", true, EventLayout::TripData},
        {"", false, EventLayout::None},
        {"V  x.05.193    ", false, EventLayout::None},
        {"V  4.05.1a3    ", false, EventLayout::None},
        {"V  4.-5.193    ", false, EventLayout::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = parseFirmwareVersion(QString::fromLatin1(c.text));
        ASSERT_EQ(v.has_value(), c.parses);
        if (v) {
            // The layout is checked only for versions that parse.
            EXPECT_EQ(eventLayoutFor(*v), c.layout);
        }
    }
}

TEST(EventRecordRead, FieldsAtTheirOffsetsAndNothingPastTheEnd)
{
    EventRecordBuilder b;
    b.at(7, 9);
    b.code = 0x1234;
    b.resets = 0xBEEF;
    b.tripData(0x0102, 0x0304, 0x0506);
    b.packedStamp(0xA1B2C3D4);
    b.signalBits = 0x8001;
    b.tripMs = 0x01020304;
    b.distanceMm = 0xFFFE;
    // Five filler bytes come before two copies of the 29-byte record, so reading at 5 + 29 must
    // find the second copy.
    const QByteArray two = QByteArray(5, 'x') + b.bytes() + b.bytes();

    const auto r = readEventRecord(two, 5 + 29);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->index, 7);
    EXPECT_EQ(r->count, 9);
    EXPECT_EQ(r->code, 0x1234);
    EXPECT_EQ(r->resetCounter, 0xBEEF);
    EXPECT_EQ(r->phase(), 0x0102);
    EXPECT_EQ(r->speedSet(), 0x0304);
    EXPECT_EQ(r->speedActual(), 0x0506);
    // The same bytes read either as trip data or as operating time. fourHourUnits shares the
    // phase's bytes, and msInUnit spans the two speed words, low word first.
    EXPECT_EQ(r->fourHourUnits(), 0x0102);
    EXPECT_EQ(r->msInUnit(), 0x05060304u);   // bytes 11-14: 04 03 06 05
    EXPECT_EQ(r->stamp, 0xA1B2C3D4u);
    EXPECT_EQ(r->signalBits, 0x8001);
    EXPECT_EQ(r->tripTimeMs, 0x01020304u);
    EXPECT_EQ(r->tripDistanceMm, 0xFFFE);

    // A start one byte later, or a buffer one byte short, leaves the record incomplete and gives
    // no result. A negative offset or an empty buffer also gives none.
    EXPECT_FALSE(readEventRecord(two, 5 + 29 + 1));
    EXPECT_FALSE(readEventRecord(two.left(5 + 2 * 29 - 1), 5 + 29));
    EXPECT_FALSE(readEventRecord(two, -1));
    EXPECT_FALSE(readEventRecord(QByteArray(), 0));
}

TEST(EventLogHeader, SerialNumberAndTimeStampBetweenEmptyLines)
{
    const QDateTime now(QDate(2024, 1, 2), QTime(3, 4, 5));
    // The header has three empty lines, the title, an empty line, then "SN: " with the serial,
    // five blanks, the date and time, and a final empty line.
    EXPECT_EQ(eventLogHeader(QStringLiteral("04711234"), now, false),
              QStringLiteral("\r\n\r\n\r\nEreignislog\r\n\r\nSN: 04711234     2024/01/02 - 03:04:05\r\n\r\n"));
    // An empty serial leaves "SN: " followed directly by the five blanks, and English gives the
    // title "Eventlog".
    EXPECT_EQ(eventLogHeader(QString(), now, true),
              QStringLiteral("\r\n\r\n\r\nEventlog\r\n\r\nSN:      2024/01/02 - 03:04:05\r\n\r\n"));
}

}  // namespace
