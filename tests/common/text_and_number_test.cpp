/*
 * Checks the program's text and number helpers against fixed expectations: Win1252 byte and
 * character conversion, BGR colour packing, the two-language failure text, and locale-aware number
 * formatting, parsing and rounding. The number tests switch the default QLocale between C, German
 * and US English, either through LocaleGuard or by setting it directly and resetting it to C at
 * the end. Order matters because formatScaled, formatPattern, NumberTexts and parseDecimal follow
 * the default locale current at each call. The last tests tie roundedAsShown to the text
 * formatPattern writes, so a change to one rounding rule has to be matched in the other.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <QLocale>
#include <gtest/gtest.h>

#include "common/colours.h"
#include "common/number_format.h"
#include "common/reporting.h"
#include "common/win1252.h"

// Each of the 256 single bytes must decode to exactly one character and encode back to the same
// byte; the ASSERT on the size stops the loop before a wrong-length string is compared.
TEST(Win1252, EveryByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray in(1, char(b));
        const QString text = Win1252::decode(in);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_EQ(Win1252::encode(text), in) << "byte " << b;
    }
}

TEST(Win1252, MapsTheCodePageCharacters)
{
    struct Case { unsigned char byte; char16_t unicode; };
    // The last case expects byte 0x81 to decode to U+0081 and encode back with ok set, which keeps
    // the round trip of the previous test whole for that byte too.
    const Case cases[] = {{0x41, u'A'}, {0x80, u'€'}, {0x8A, u'Š'}, {0x96, u'–'},
                          {0xDF, u'ß'}, {0xFC, u'ü'}, {0xC4, u'Ä'}, {0x81, 0x81}};
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252::decodeByte(c.byte).unicode(), c.unicode) << int(c.byte);
        bool ok = false;
        EXPECT_EQ(Win1252::encodeChar(QChar(c.unicode), &ok), c.byte);
        EXPECT_TRUE(ok);
    }
}

TEST(Win1252, UnrepresentableCharactersBecomeQuestionMarks)
{
    bool ok = true;
    EXPECT_EQ(Win1252::encodeChar(QChar(0x4E2D), &ok), '?');
    EXPECT_FALSE(ok);
    EXPECT_EQ(Win1252::encode(QStringLiteral("a\u03A9b")), QByteArray("a?b"));
}

TEST(Colours, BgrLiteralsSplitIntoTheirParts)
{
    // &H80FF is orange: red 255, green 128, blue 0.
    EXPECT_EQ(bgrRed(0x80FF), 255);
    // The packing puts red in the low byte, green in the next and blue in the third: 0x80FF splits
    // into red 0xFF = 255, green 0x80 = 128, blue 0.
    EXPECT_EQ(bgrGreen(0x80FF), 128);
    EXPECT_EQ(bgrBlue(0x80FF), 0);
    EXPECT_EQ(bgrFromRgb(255, 128, 0), 0x80FFu);
    // The standard palette uses the same packing, so yellow 0x00FFFF is full red plus full green
    // and darkBlue 0xC00000 is blue only.
    ColourPalette p;
    p.setStandard();
    EXPECT_EQ(p.green, 0x8000u);
    EXPECT_EQ(p.red, 0xFFu);
    EXPECT_EQ(p.darkBlue, 0xC00000u);
    EXPECT_EQ(p.lightRed, 0x8080FFu);
    EXPECT_EQ(p.yellow, 0x00FFFFu);
}

TEST(FailureText, PhraseNumberAndDescriptionOnTheirOwnLines)
{
    // Phrase, error number and description are joined by CR LF; the boolean switches only the
    // description to English, the phrase and number stay as given.
    EXPECT_EQ(failureText("Parametersatz senden", AppError::overflow(), false),
              QStringLiteral("Parametersatz senden\r\n6\r\nÜberlauf"));
    EXPECT_EQ(failureText("Parametersatz senden", AppError::overflow(), true),
              QStringLiteral("Parametersatz senden\r\n6\r\nOverflow"));
    EXPECT_EQ(failureText("x", AppError::subscriptOutOfRange(), false),
              QStringLiteral("x\r\n9\r\nIndex außerhalb des gültigen Bereichs"));
    // fromErrno puts the C library's message for the errno in parentheses after the program's own
    // text; only the program's part changes with the language.
    const AppError port = AppError::fromErrno(ENOENT, ErrorNumber::PortOpenFailed);
    EXPECT_EQ(port.description(false),
              QStringLiteral("Die Schnittstelle kann nicht geöffnet werden (No such file or directory)"));
    EXPECT_EQ(port.description(true), QStringLiteral("The port cannot be opened (No such file or directory)"));
    // The program's own words stand as they are in every language.
    EXPECT_EQ(AppError(57, QStringLiteral("eigene Worte")).description(true), QStringLiteral("eigene Worte"));
}

namespace {
struct LocaleGuard {
    // Sets the process-wide default and restores the C locale afterwards, not the locale set
    // before, so the tests assume C as their baseline.
    explicit LocaleGuard(QLocale l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};
}

TEST(NumberFormat, RegionalSeparatorNoTrailingZerosNoGrouping)
{
    struct Case { qint64 value; int divisor; const char* de; const char* en; };
    // formatScaled shows value divided by divisor with only the decimals needed: 980/10 gives "98"
    // with no trailing zero, 1/1000 gives "0,001", 123456/10 gets no group separator.
    const Case cases[] = {
        {987, 10, "98,7", "98.7"}, {980, 10, "98", "98"},      {5, 10, "0,5", "0.5"},
        {-5, 10, "-0,5", "-0.5"},  {12345, 1, "12345", "12345"}, {1255, 10, "125,5", "125.5"},
        {1500, 1000, "1,5", "1.5"}, {1, 1000, "0,001", "0.001"}, {123456, 10, "12345,6", "12345.6"}};
    for (const auto& c : cases) {
        {
            LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
            EXPECT_EQ(formatScaled(c.value, c.divisor), QString::fromUtf8(c.de)) << c.value;
        }
        {
            LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
            EXPECT_EQ(formatScaled(c.value, c.divisor), QString::fromUtf8(c.en)) << c.value;
        }
    }
}

TEST(NumberFormat, FixedFormatKeepsItsPlaces)
{
    LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatFixed(4.0, 1), "4,0");
    EXPECT_EQ(formatFixed(0.04, 1), "0,0");
    // formatFixed keeps exactly the places asked for; -0.04 rounds to zero and is written without
    // a minus sign.
    EXPECT_EQ(formatFixed(-0.04, 1), "0,0");
    // 2.25 is exact in binary, yet it becomes "2,3", so this rounding does not follow the
    // half-to-even rule of roundHalfEven.
    EXPECT_EQ(formatFixed(2.25, 1), "2,3");
}

TEST(NumberTexts, AValueIsFormattedAgainOnlyWhenItsValueFormatOrLocaleChanged)
{
    LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
    // NumberTexts keeps one text per slot with what it was made from; fresh tells whether that
    // text was formatted anew. In the steps, slot 1 keeps "1,5" while slot 0 changes, and a new
    // divisor alone (1520/100 = 15,2) counts as a change.
    NumberTexts texts;
    bool fresh = false;
    const struct {
        const char* what;
        int slot;
        std::int64_t value;
        int divisor;
        const char* text;
        bool fresh;
    } steps[] = {
        {"first value", 0, 1500, 1000, "1,5", true},
        {"same value", 0, 1500, 1000, "1,5", false},
        {"another slot, same value", 1, 1500, 1000, "1,5", true},
        {"new value", 0, 1520, 1000, "1,52", true},
        {"same value, other divisor", 0, 1520, 100, "15,2", true},
        {"other slot kept", 1, 1500, 1000, "1,5", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(texts.scaled(s.slot, s.value, s.divisor, &fresh), QString::fromLatin1(s.text));
        EXPECT_EQ(fresh, s.fresh);
    }
    EXPECT_EQ(texts.fixed(2, 5.88, 1, &fresh), QStringLiteral("5,9"));
    EXPECT_TRUE(fresh);
    EXPECT_EQ(texts.fixed(2, 5.88, 1, &fresh), QStringLiteral("5,9"));
    EXPECT_FALSE(fresh);
    // Changing only the places from 1 to 2 formats slot 2 again.
    EXPECT_EQ(texts.fixed(2, 5.88, 2, &fresh), QStringLiteral("5,88"));
    EXPECT_TRUE(fresh);

    // The same values under another locale are written in its format.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // After the locale switch the cached slot 1 is formatted again although value and divisor are
    // the same.
    EXPECT_EQ(texts.scaled(1, 1500, 1000, &fresh), QStringLiteral("1.5"));
    EXPECT_TRUE(fresh);
    EXPECT_EQ(texts.fixed(2, 5.88, 2), QStringLiteral("5.88"));
}

TEST(NumberFormat, HalfToEven)
{
    // Exact halves go to the even neighbour (2.5 to 2, -2.5 to -2, 1499.5 to 1500); values off the
    // half such as 2.4999 or 2.51 go to the nearer whole number.
    const std::pair<double, qint64> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2},
                                               {2.4999, 2}, {2.51, 3}, {1499.5, 1500}};
    for (auto [in, out] : cases)
        EXPECT_EQ(roundHalfEven(in), out) << in;
}

TEST(NumberFormat, ParsesRegionalAndPlainInput)
{
    LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
    double v = 0;
    // parseDecimal trims spaces and accepts both the locale's comma and a plain point; empty text
    // and trailing letters fail.
    EXPECT_TRUE(parseDecimal(" 98,7 ", &v));
    EXPECT_DOUBLE_EQ(v, 98.7);
    EXPECT_TRUE(parseDecimal("98.5", &v));
    EXPECT_DOUBLE_EQ(v, 98.5);
    EXPECT_FALSE(parseDecimal("", &v));
    EXPECT_FALSE(parseDecimal("12a", &v));
}

TEST(NumberFormat, PatternsRoundHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        double value;
        const char* pattern;
        const char* c;
        const char* german;
    };
    // Rounding works on the decimal value, half away from zero: 1.005 is stored a little below yet
    // shows "1.01", 9.995 carries into "10.00", and "#" drops the leading zero, so 0.5 with "#.00"
    // gives ".50".
    const Case cases[] = {
        {60, "0000", "0060", "0060"},
        {1234 / 10.0, "0.00", "123.40", "123,40"},
        {-2.5, "0", "-3", "-3"},
        {2.5, "0", "3", "3"},
        {1.125, "0.00", "1.13", "1,13"},
        {1.005, "0.00", "1.01", "1,01"},      // 1.00499... in binary, 1.005 as a decimal
        {0.0449, "0.0", "0.0", "0,0"},
        {9.995, "0.00", "10.00", "10,00"},    // the carry reaches the whole digits
        {-0.004, "0.00", "0.00", "0,00"},     // never "-0"
        {0.5, "#.00", ".50", ",50"},
        {7.25, "#0.0", "7.3", "7,3"},
        {123456, "0", "123456", "123456"},    // no group separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Each case runs under C and then German; only the decimal separator is expected to
        // differ.
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(formatPattern(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.c))
            << c.value;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(formatPattern(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.german))
            << c.value;
    }
    QLocale::setDefault(QLocale::c());
}

// Numbers whose decimal text is longer than a short buffer are shown whole and correct in either
// locale: a huge one with all its whole digits, as the C library prints the same places (a
// double that large is a whole number, and its text is exact), a tiny one rounded to the places.
TEST(NumberFormat, LongNumbersAreShownWholeAndCorrect)
{
    struct Case {
        double value;
        const char* pattern;
        const char* tiny;   // the text of a tiny value; a huge one's is the C library's
    };
    const Case cases[] = {
        {1e300, "0.00", nullptr},
        {-1e300, "#0.0", nullptr},
        {1e300, "0000", nullptr},
        {1.5e70, "0", nullptr},
        {-2.5e200, "0.000", nullptr},
        {1.7976931348623157e308, "0.0", nullptr},
        {1e-70, "0.00", "0.00"},
        {-1e-70, "0.000", "0.000"},   // never "-0"
        {5e-324, "#.0", ".0"},
        {4.5e-66, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::string expected;
        if (c.tiny) {
            expected = c.tiny;
        } else {
            const qsizetype point = QString::fromLatin1(c.pattern).indexOf('.');
            // Places are the pattern characters after its point: "0.000" has the point at index 1
            // of 5 characters, giving 3; "0000" has none, giving 0.
            const int places = point < 0 ? 0 : int(std::strlen(c.pattern) - std::size_t(point) - 1);
            // snprintf with a null buffer returns the text length, and one more byte holds the
            // terminator for the second call.
            std::vector<char> text(std::size_t(std::snprintf(nullptr, 0, "%.*f", places, c.value)) + 1);
            std::snprintf(text.data(), text.size(), "%.*f", places, c.value);
            expected = text.data();
            ASSERT_GT(expected.size(), 64u);
        }
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(formatPattern(c.value, QString::fromLatin1(c.pattern)).toStdString(), expected)
            << c.value;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The German expectation is the C text with its one point turned into a comma, as the huge
        // values get no grouping.
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(formatPattern(c.value, QString::fromLatin1(c.pattern)).toStdString(), expected)
            << c.value;
    }
    QLocale::setDefault(QLocale::c());
    // Read back from its text: the value itself.
    for (double huge : {1e300, -2.5e200, 1.7976931348623157e308})
        EXPECT_EQ(roundedAsShown(huge, 2), huge);
}

namespace {
// What the text of value in `decimals` places reads back as.
double shownThenRead(double value, int decimals)
{
    // Two decimals give the pattern "0.00", zero decimals give "0".
    const QString pattern = decimals > 0 ? "0." + QString(decimals, '0') : QStringLiteral("0");
    double read = 0;
    EXPECT_TRUE(parseDecimal(formatPattern(value, pattern), &read)) << value;
    return read;
}

void expectSameAsText(double value, int decimals)
{
    const double numeric = roundedAsShown(value, decimals);
    const double text = shownThenRead(value, decimals);
    // Bitwise: also the sign of a zero.
    EXPECT_TRUE(numeric == text && std::signbit(numeric) == std::signbit(text))
        << "value " << value << " (" << decimals << " places): numeric " << numeric << ", text "
        << text;
}
}

TEST(NumberFormat, RoundedAsShownEqualsTheTextReadBack)
{
    LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
    // Halves that the nearest double puts below or above, negatives, zeros, tiny and large.
    const double edges[] = {0.0, -0.0, 0.005, 0.015, 0.025, 1.005, 1.015, 2.675, 1.125, 0.125,
                            -0.005, -1.005, -2.675, -0.004, -0.0049999, 0.0049999999999,
                            0.995, 9.995, 99.995, 999.995, 0.5, 1.5, 2.5, -0.5, 1e-20, 3e-9,
                            123456.785, 4503599627.375, 1e13 + 0.005, 1e15 + 0.5, 1e20,
                            0.045, 8.345, 10.075, 1.0000000000000002, 0.29999999999999999};
    for (int decimals = 0; decimals <= 3; ++decimals)
        for (double v : edges)
            expectSameAsText(v, decimals);

    // Every boundary between two shown values up to 30 and its neighbouring doubles.
    for (int decimals = 0; decimals <= 3; ++decimals) {
        // With decimals 2 the scale is 100, so the shown values are steps of 0.01.
        const double scale = std::pow(10.0, decimals);
        for (int k = 0; k <= 30000 && k / scale <= 30; ++k) {
            // b lies halfway between k/scale and (k+1)/scale, e.g. 0.005 for k = 0 at two
            // decimals; the doubles just below and above it and -b are checked as well.
            const double b = (2.0 * k + 1) / (2 * scale);
            for (double v : {b, std::nextafter(b, 0.0), std::nextafter(b, 1e9), -b})
                expectSameAsText(v, decimals);
        }
    }
}

TEST(NumberFormat, RoundedPowerOfATripSampleEqualsItsText)
{
    // √3 · U · I · cos φ / 1000 over the ranges a converter reports.
    LocaleGuard g(QLocale::c());
    // Voltage runs 0 to 700 in steps of 7, current 0 to 399 in steps of 3 and the factor 0 to 0.99
    // in steps of 0.09, each product checked at two places under the C locale.
    for (int u = 0; u <= 700; u += 7)
        for (int i = 0; i <= 400; i += 3)
            for (int c = 0; c <= 100; c += 9)
                expectSameAsText(1.73205080756888 * u * i * (c / 100.0) / 1000.0, 2);
}
