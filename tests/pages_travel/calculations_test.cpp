// The value pairs' calculations without a window: scale kinds, the entry check with its rounding
// half to even, the range message, the device page's recording-time caption and the
// installation text, under a German and an English locale.
#include <gtest/gtest.h>

#include "pages/page_test_support.h"
#include "pages_travel/device_page_rules.h"
#include "pages/entry_check.h"
#include "pages/exact_decimal.h"
#include "pages_travel/installation_text.h"
#include "pages/scale_kind.h"

namespace {
// The language selects which locale a case runs under.
enum class Lang { German, English };

// The returned scope sets the locale for as long as the caller keeps it.
LocaleScope localeOf(Lang l) { return l == Lang::German ? german() : english(); }

// v is the scroll value. The two texts are the expected displays per locale, and stored is the
// value written for it.
struct ShownCase {
    ScaleKind kind;
    int v;
    const char* german;
    const char* english;
    std::int64_t stored;
};

// Tenths 125 shows as 12,5 and 120 as 12, without a trailing zero. StoredTimesTen 450 is stored as
// 4500, while TimesTen 5 is shown and stored as 50. Offset1000 takes 1000 off (0 → −1000) and
// Offset100 takes 100 off (250 → 150).
const ShownCase kShown[] = {
    {ScaleKind::Plain, 16000, "16000", "16000", 16000},
    {ScaleKind::StoredTimesTen, 450, "450", "450", 4500},
    {ScaleKind::Tenths, 120, "12", "12", 120},
    {ScaleKind::Tenths, 125, "12,5", "12.5", 125},
    {ScaleKind::Tenths, 12345, "1234,5", "1234.5", 12345},
    {ScaleKind::Hundredths, 5, "0,05", "0.05", 5},
    {ScaleKind::Hundredths, 1100, "11", "11", 1100},
    {ScaleKind::Thousandths, 20000, "20", "20", 20000},
    {ScaleKind::Thousandths, 1500, "1,5", "1.5", 1500},
    {ScaleKind::TimesTen, 5, "50", "50", 50},
    {ScaleKind::Offset1000, 0, "-1000", "-1000", -1000},
    {ScaleKind::Offset1000, 2000, "1000", "1000", 1000},
    {ScaleKind::Offset100, 250, "150", "150", 150},
    {ScaleKind::Offset100, 30, "-70", "-70", -70},
};
}

TEST(ScaleKinds, ShownTextIsTheShortestRegionalNumberAndStoredValueFollowsTheKind)
{
    for (const ShownCase& c : kShown) {
        for (Lang l : {Lang::German, Lang::English}) {
            const LocaleScope scope = localeOf(l);
            EXPECT_EQ(shownText(c.kind, c.v),
                      QString::fromUtf8(l == Lang::German ? c.german : c.english))
                << int(c.kind) << " " << c.v;
        }
        // The stored value is checked outside the locale loop, since it does not depend on the
        // locale.
        EXPECT_EQ(storedValue(c.kind, c.v), c.stored) << int(c.kind) << " " << c.v;
    }
}

// Each scale kind is derived from the field table row of a known variable. A row with a bar scale
// of 3 matches no kind and throws std::logic_error.
TEST(ScaleKinds, FollowFromTheFieldTableRows)
{
    const struct {
        Var var;
        ScaleKind kind;
    } cases[] = {
        {Var::ParMaxSwitchingFreq, ScaleKind::Plain},
        {Var::ParOverspeedLimit, ScaleKind::StoredTimesTen},
        {Var::ParSpeedV0, ScaleKind::Tenths},
        {Var::ParRatedPower, ScaleKind::Hundredths},
        {Var::ParDriveInertia, ScaleKind::Thousandths},
        {Var::ParTripRecordInterval, ScaleKind::TimesTen},
        {Var::ParBrakeReleaseOffset, ScaleKind::Offset1000},
        {Var::ParStartTorqueUp, ScaleKind::Offset100},
    };
    for (const auto& c : cases) {
        const FieldSpec* f = findField(c.var);
        ASSERT_NE(f, nullptr) << c.var;
        EXPECT_EQ(scaleKindOf(*f), c.kind) << c.var;
    }
    constexpr Var Odd = Var::ParSpeedV1;
    FieldSpec odd{.var = Odd, .barScale = 3};
    EXPECT_THROW(scaleKindOf(odd), std::logic_error);
}

namespace {
// min and max are scroll units, and an expected value of −1 means the entry must be refused.
struct EntryCase {
    Lang lang;
    const char* text;
    ScaleKind kind;
    int min;
    int max;
    int expected;   // -1: a bad entry
};

// Min..Max are scroll units.
const EntryCase kEntries[] = {
    // A comma in a whole-number field: tested as 12, applied as 13.
    {Lang::German, "12,7", ScaleKind::Plain, 0, 100, 13},
    {Lang::German, "12,5", ScaleKind::Plain, 0, 100, 12},
    {Lang::German, "13,5", ScaleKind::Plain, 0, 100, 14},
    // Two decimals in tenths: rounded to one, half to even; past Max is bad.
    {Lang::German, "100,05", ScaleKind::Tenths, 0, 1000, 1000},
    {Lang::German, "100,06", ScaleKind::Tenths, 0, 1000, -1},
    {Lang::German, "12,25", ScaleKind::Tenths, 0, 1000, 122},
    {Lang::German, "12,35", ScaleKind::Tenths, 0, 1000, 124},
    // A point is no decimal separator in German, and group separators are not numbers.
    {Lang::German, "12.7", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, "1.000", ScaleKind::Plain, 0, 5000, -1},
    {Lang::German, "1,015", ScaleKind::Hundredths, 0, 1000, 102},
    {Lang::German, "1,005", ScaleKind::Hundredths, 0, 1000, 100},
    {Lang::German, "0,125", ScaleKind::Thousandths, 0, 20000, 125},
    // English: the point is the separator; the number at the start must be within range too.
    {Lang::English, "12.7", ScaleKind::Plain, 0, 100, 13},
    {Lang::English, "12,7", ScaleKind::Plain, 0, 100, -1},
    {Lang::English, "100.05", ScaleKind::Tenths, 0, 1000, -1},
    {Lang::English, "99.96", ScaleKind::Tenths, 0, 1000, 1000},
    {Lang::English, "100.4", ScaleKind::Plain, 0, 100, -1},
    // Whole numbers, blanks, signs, leading zeros.
    {Lang::German, " 42 ", ScaleKind::Plain, 0, 100, 42},
    {Lang::German, "+5", ScaleKind::Plain, 0, 100, 5},
    {Lang::German, "005", ScaleKind::Plain, 0, 100, 5},
    {Lang::German, "100", ScaleKind::Plain, 0, 100, 100},
    {Lang::German, "101", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, "-1", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, "", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, "abc", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, "12abc", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, "-", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, ",", ScaleKind::Plain, 0, 100, -1},
    {Lang::German, "1e2", ScaleKind::Plain, 0, 1000, -1},
    {Lang::German, "99999999999999999999999", ScaleKind::Plain, 0, 32767, -1},
    // Brake offsets: -1000..1000 ms on a 0..2000 bar.
    {Lang::German, "-1001", ScaleKind::Offset1000, 0, 2000, -1},
    {Lang::German, "-1000", ScaleKind::Offset1000, 0, 2000, 0},
    {Lang::German, "0", ScaleKind::Offset1000, 0, 2000, 1000},
    {Lang::German, "1000", ScaleKind::Offset1000, 0, 2000, 2000},
    {Lang::German, "-0,5", ScaleKind::Offset1000, 0, 2000, 1000},
    {Lang::English, "-1.5", ScaleKind::Offset1000, 0, 2000, 998},
    // Start torques: -100..100 % on a 0..200 bar.
    {Lang::German, "-100", ScaleKind::Offset100, 0, 200, 0},
    {Lang::German, "101", ScaleKind::Offset100, 0, 200, -1},
    // Trip-recording interval: 10..100 ms in steps of 10.
    {Lang::German, "25", ScaleKind::TimesTen, 1, 10, 2},
    {Lang::German, "35", ScaleKind::TimesTen, 1, 10, 4},
    {Lang::German, "15", ScaleKind::TimesTen, 1, 10, 2},
    {Lang::German, "5", ScaleKind::TimesTen, 1, 10, -1},
    {Lang::German, "100", ScaleKind::TimesTen, 1, 10, 10},
    {Lang::German, "104", ScaleKind::TimesTen, 1, 10, -1},
    // cm/s shown, tested in cm/s.
    {Lang::German, "0", ScaleKind::StoredTimesTen, 1, 100, -1},
    {Lang::German, "45,5", ScaleKind::StoredTimesTen, 0, 450, 46},
    {Lang::German, "450", ScaleKind::StoredTimesTen, 0, 450, 450},
};
}

// Traced cases: "12,35" in tenths is 123.5, rounding half to even to 124, and "12,25" is 122.5,
// giving 122. "100,06" becomes 1000.6, then 1001, which is past 1000 and refused. English "−1.5"
// for Offset1000 is 998.5, giving 998. TimesTen "15" is 1.5, giving 2, while "5" is 0.5, giving 0,
// which is below 1.
TEST(EntryCheck, GoodEntriesGiveTheScrollValueAndBadOnesNothing)
{
    for (const EntryCase& c : kEntries) {
        const LocaleScope scope = localeOf(c.lang);
        const std::optional<int> v =
            checkEntry(QString::fromUtf8(c.text), c.kind, c.min, c.max);
        if (c.expected < 0)
            EXPECT_FALSE(v.has_value()) << c.text << " gave " << v.value_or(-1);
        else
            EXPECT_EQ(v.value_or(-1), c.expected) << c.text;
    }
}

// leadingNumber reads a decimal from the start of the text, and shifted moves the decimal point.
// For example, "1.015" shifted by 2 is 101.5 and rounds to 102, "1.025" gives 102.5 and rounds to
// 102, and "25" shifted by −1 gives 2.5 and rounds to 2. "2.5000001" lies above one half and
// rounds up to 3.
TEST(EntryCheck, ExactDecimalsRoundHalfToEvenOnTheTypedDigits)
{
    const struct {
        const char* text;
        int shift;
        std::int64_t rounded;
    } cases[] = {
        {"2.5", 0, 2},     {"3.5", 0, 4},     {"-2.5", 0, -2},   {"-3.5", 0, -4},
        {"2.5000001", 0, 3}, {"0.4999", 0, 0},  {"1.015", 2, 102}, {"1.025", 2, 102},
        {"25", -1, 2},     {"35", -1, 4},     {".5", 0, 0},      {"0.05", 1, 0},
        {"9.5", 0, 10},    {"", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExactDecimal::leadingNumber(QString::fromUtf8(c.text)).shifted(c.shift)
                      .roundedHalfEven(), c.rounded)
            << c.text;
    // compare gives 1, 0 or −1 for greater, equal or less. Leading blanks and trailing letters are
    // skipped, and text with no number compares equal to 0.
    EXPECT_EQ(ExactDecimal::leadingNumber(QStringLiteral("  12.7abc")).compare(12), 1);
    EXPECT_EQ(ExactDecimal::leadingNumber(QStringLiteral("abc")).compare(0), 0);
    EXPECT_EQ(ExactDecimal::leadingNumber(QStringLiteral("-3")).compare(-3), 0);
    EXPECT_EQ(ExactDecimal::leadingNumber(QStringLiteral("-3.1")).compare(-3), -1);
    // A 22-digit number gives no rounded value.
    EXPECT_FALSE(ExactDecimal::leadingNumber(QStringLiteral("1234567890123456789012"))
                     .roundedHalfEven().has_value());
}

// The two variants differ only in the blank before the "!".
TEST(EntryCheck, RangeMessageHasTwoVariants)
{
    EXPECT_EQ(rangeMessageText(RangeMessage::Standard),
              QStringLiteral("Eingabe nicht im gültigen Zahlenbereich !"));
    EXPECT_EQ(rangeMessageText(RangeMessage::NoBlank),
              QStringLiteral("Eingabe nicht im gültigen Zahlenbereich!"));
    EXPECT_EQ(rangeMessageTitle(), QStringLiteral("Falsche Eingabe !"));
}

// The flag picks the caption's language, and the locale picks the decimal separator. Every row
// matches 0.4 s per millisecond of interval: 11 ms gives 4.4 s and 50 ms gives 20 s.
TEST(DevicePageRules, RecordingTimeCaptionInBothLanguagesAndLocales)
{
    const struct {
        Lang locale;
        std::int64_t intervalMs;
        bool english;
        const char* caption;
    } cases[] = {
        {Lang::German, 50, false, "max. Aufzeichnungszeit: 20 s"},
        {Lang::German, 11, false, "max. Aufzeichnungszeit: 4,4 s"},
        {Lang::English, 11, false, "max. Aufzeichnungszeit: 4.4 s"},
        {Lang::German, 10, false, "max. Aufzeichnungszeit: 4 s"},
        {Lang::German, 100, true, "max. recording time: 40 s"},
        {Lang::English, 11, true, "max. recording time: 4.4 s"},
        {Lang::German, 20, false, "max. Aufzeichnungszeit: 8 s"},
    };
    for (const auto& c : cases) {
        const LocaleScope scope = localeOf(c.locale);
        EXPECT_EQ(recordingTimeCaption(c.intervalMs, c.english), QString::fromUtf8(c.caption));
    }
    // The recording time is shown for the values 0 and 1, but not for 2 or 3.
    EXPECT_TRUE(recordingTimeShown(0));
    EXPECT_TRUE(recordingTimeShown(1));
    EXPECT_FALSE(recordingTimeShown(2));
    EXPECT_FALSE(recordingTimeShown(3));
}

// Letters are upper-cased, and every character other than A–Z or 0–9 becomes "_", including ö, ä,
// ß, blanks and points. The result is padded with "_" to 16 characters.
TEST(InstallationText, NormalisedToSixteenDigitsAndLetters)
{
    const struct {
        const char* entered;
        const char* normalised;
    } cases[] = {
        {"", "________________"},
        {"abc", "ABC_____________"},
        {"Wartung: 9.9.99", "WARTUNG__9_9_99_"},
        {"Größe äß 12", "GR__E____12_____"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"  lead", "__LEAD__________"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseInstallationText(QString::fromUtf8(c.entered)),
                  QString::fromUtf8(c.normalised))
            << c.entered;
}
