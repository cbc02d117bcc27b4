// The synchronous speed, the rated speed's range, the slip text and its band, from frequency,
// pole pairs and rated speed, as the motor page and the wizard's motor page derive them.
#include <gtest/gtest.h>

#include "pages_motor/motor_derivation.h"
#include "pages/page_test_support.h"

namespace {
struct Case {
    int f, p, n;
    int sync;
    int rated;            // the rated speed after its range is applied
    const char* slip;     // with "." for the decimal separator
    bool inBand;
};

// The slip text with the separator of the locale in force.
QString regional(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void runCases(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const MotorDerivation d = deriveMotor(c.f, c.p, c.n);
        SCOPED_TRACE(testing::Message() << c.f << " Hz, " << c.p << " pairs, " << c.n << " 1/min");
        EXPECT_EQ(d.syncSpeed, c.sync);
        EXPECT_EQ(d.ratedSpeed, c.rated);
        EXPECT_EQ(d.slipText, regional(c.slip));
        EXPECT_EQ(d.inBand, c.inBand);
    }
}

const std::initializer_list<Case> Cases = {
    {50, 2, 1440, 1500, 1440, "4.0", true},
    {50, 7, 400, 429, 400, "6.8", true},        // 428.57 -> 429; the slip from 429
    {15, 8, 100, 112, 100, "10.7", false},      // 112.5 -> 112 (even)
    {25, 8, 150, 188, 150, "20.2", false},      // 187.5 -> 188 (even)
    {50, 1, 2940, 3000, 2940, "2.0", true},     // exactly 2 %
    {50, 1, 2941, 3000, 2941, "2.0", false},    // 1.97 %: shown 2.0, out of the band
    {50, 2, 1350, 1500, 1350, "10.0", true},    // exactly 10 %
    {50, 3, 899, 1000, 899, "10.1", false},
    {50, 2, 1500, 1500, 1500, "0.0", false},    // rated = synchronous speed
    {50, 3, 1440, 1000, 1000, "0.0", false},    // above the synchronous speed: follows it down
    {16, 10, 1440, 96, 96, "0.0", false},       // synchronous speed under 100
    {10, 7, 50, 86, 86, "0.0", false},
};
}

TEST(MotorDerivation, GermanLocaleShowsTheSlipWithADecimalComma)
{
    const LocaleScope locale = german();
    runCases(Cases);
    EXPECT_EQ(deriveMotor(50, 2, 1440).slipText, QStringLiteral("4,0"));
}

TEST(MotorDerivation, EnglishLocaleShowsTheSlipWithADecimalPoint)
{
    const LocaleScope locale = english();
    runCases(Cases);
    EXPECT_EQ(deriveMotor(50, 2, 1440).slipText, QStringLiteral("4.0"));
}

TEST(MotorDerivation, RatedSpeedRangeIsNeverEmpty)
{
    const struct {
        int sync, min, max;
    } cases[] = {{1500, 100, 1500}, {100, 100, 100}, {99, 99, 99}, {38, 38, 38}};
    for (const auto& c : cases) {
        const RatedSpeedRange r = ratedSpeedRange(c.sync);
        EXPECT_EQ(r.min, c.min) << c.sync;
        EXPECT_EQ(r.max, c.max) << c.sync;
    }
}

// The band is judged on the unrounded fraction in single precision, bounds included.
TEST(MotorDerivation, SlipBandBoundsAreIncludedInSinglePrecision)
{
    EXPECT_TRUE(slipInBand(0.02f));
    EXPECT_TRUE(slipInBand(0.1f));
    EXPECT_FALSE(slipInBand(0.0199f));
    EXPECT_FALSE(slipInBand(0.1001f));
    EXPECT_FALSE(slipInBand(0.0f));
    EXPECT_FLOAT_EQ(slipFraction(1500, 1440), 0.04f);
    EXPECT_EQ(slipFraction(0, 100), 0.0f);
    EXPECT_TRUE(slipText(0, 100).isEmpty());
}
