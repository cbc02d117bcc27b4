// The wizard's motor page calculations: (frequency, pole pairs, rated speed) give the
// synchronous speed, the slip text, the colour of the slip box and the rated speed the bar
// keeps, in a German and a C locale; the colour rule reads the slip as shown; the presets of
// the slip band land in the controller's working copies.
#include <gtest/gtest.h>

#include "common/number_format.h"
#include "pages_motor/controller_presets.h"
#include "pages/page_test_support.h"
#include "wizard/wizard_motor.h"
#include "wizard/wizard_presets.h"

namespace {
struct MotorCase {
    int f, p, n;
    int sync;
    const char* slipGerman;
    bool white;
    int ratedKept;
};

const MotorCase Cases[] = {
    {50, 2, 1440, 1500, "4,0", true, 1440},
    {50, 2, 1470, 1500, "2,0", true, 1470},    // exactly 2.0: white
    {50, 2, 1350, 1500, "10,0", true, 1350},   // exactly 10.0: white
    {50, 2, 1475, 1500, "1,7", false, 1475},
    {50, 2, 1200, 1500, "20,0", false, 1200},  // frequency raised again: rated speed stays
    {40, 2, 1440, 1200, "0,0", false, 1200},   // above the new synchronous speed: drops to it
    {50, 7, 400, 429, "6,8", true, 400},       // from the rounded 429, not 428.57
    {30, 16, 100, 112, "10,7", false, 100},
    {50, 16, 150, 188, "20,2", false, 150},
    {10, 16, 100, 38, "0,0", false, 38},       // under 100: the synchronous speed
    {50, 1, 3000, 3000, "0,0", false, 3000},
    {50, 2, 1471, 1500, "1,9", false, 1471},
};

class WizardMotorTable : public ::testing::TestWithParam<MotorCase> {};
}

TEST_P(WizardMotorTable, DerivesSpeedSlipTextAndColourInGermanAndC)
{
    const MotorCase& c = GetParam();
    for (const bool germanLocale : {true, false}) {
        LocaleScope locale = germanLocale ? german() : LocaleScope(QLocale::C, QLocale::AnyTerritory);
        const WizardMotorView v = deriveWizardMotor(c.f, c.p, c.n);
        EXPECT_EQ(v.motor.syncSpeed, c.sync);
        EXPECT_EQ(v.motor.ratedSpeed, c.ratedKept);
        QString slip = QString::fromUtf8(c.slipGerman);
        if (!germanLocale)
            slip.replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(v.motor.slipText, slip) << (germanLocale ? "German" : "C");
        EXPECT_EQ(v.slipInBand, c.white) << (germanLocale ? "German" : "C");
    }
}

INSTANTIATE_TEST_SUITE_P(Nameplates, WizardMotorTable, ::testing::ValuesIn(Cases));

// The rule works on the text: a typed slip counts as typed, a slip of 1.96 shown as 2,0 is in
// range, and a text that is no number is outside.
TEST(WizardSlipColour, ReadsTheSlipAsShown)
{
    LocaleScope locale = german();
    EXPECT_TRUE(wizardSlipTextInBand(QStringLiteral("5")));
    EXPECT_TRUE(wizardSlipTextInBand(QStringLiteral("2,0")));
    EXPECT_TRUE(wizardSlipTextInBand(QStringLiteral("10")));
    EXPECT_FALSE(wizardSlipTextInBand(QStringLiteral("10,1")));
    EXPECT_FALSE(wizardSlipTextInBand(QStringLiteral("1,9")));
    EXPECT_FALSE(wizardSlipTextInBand(QStringLiteral("-4,0")));
    EXPECT_FALSE(wizardSlipTextInBand(QStringLiteral("abc")));
    EXPECT_FALSE(wizardSlipTextInBand(QString()));
}

namespace {
struct PresetCase {
    const char* slip;
    int kp, ki, flux;
};
// The bands of the speed-controller page, chosen on the slip as the box shows it.
const PresetCase Presets[] = {
    {"-3,0", 10, 80, 10}, {"1,9", 10, 80, 10}, {"2,0", 20, 80, 20}, {"3,9", 20, 80, 20},
    {"4,0", 30, 80, 20},  {"6,0", 40, 80, 20}, {"8,0", 50, 80, 30}, {"9,9", 50, 80, 30},
    {"10,0", 50, 60, 40}, {"20,0", 50, 60, 40},
};
class WizardPresetBands : public ::testing::TestWithParam<PresetCase> {};
}

TEST_P(WizardPresetBands, SetTheBandAndClearJerkFrictionAndKdButNotTheILimit)
{
    LocaleScope locale = german();
    const PresetCase& c = GetParam();
    WizardCopies copies;
    copies.WizSpeedCtrlKd = 55;
    copies.WizSpeedCtrlJerk = 66;
    copies.WizSpeedCtrlFriction = 77;
    copies.WizSpeedCtrlILimit = 88;
    copies.WizStartKp = 12;   // the page's own "Default" sets the start values; the wizard does not
    RecordingReporter reporter;
    ASSERT_TRUE(applyControllerPresets(copies, QString::fromUtf8(c.slip), reporter));
    EXPECT_EQ(copies.WizSpeedCtrlKp, c.kp);
    EXPECT_EQ(copies.WizSpeedCtrlKi, c.ki);
    EXPECT_EQ(copies.WizFluxBoostF0, c.flux);
    EXPECT_EQ(copies.WizSpeedCtrlKd, 0);
    EXPECT_EQ(copies.WizSpeedCtrlJerk, 0);
    EXPECT_EQ(copies.WizSpeedCtrlFriction, 0);
    EXPECT_EQ(copies.WizSpeedCtrlILimit, 88);
    EXPECT_EQ(copies.WizStartKp, 12);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    // The same band as the speed-controller page chooses.
    double slip = 0;
    ASSERT_TRUE(parseDecimal(QString::fromUtf8(c.slip), &slip));
    const SlipBandPreset page = slipBandPreset(slip);
    EXPECT_EQ(page, (SlipBandPreset{c.kp, c.ki, c.flux}));
}

INSTANTIATE_TEST_SUITE_P(Bands, WizardPresetBands, ::testing::ValuesIn(Presets));

TEST(WizardPresets, ASlipThatIsNoNumberIsReportedAndSetsNothing)
{
    LocaleScope locale = german();
    WizardCopies copies;
    copies.WizSpeedCtrlKp = 42;
    const WizardCopies before = copies;
    RecordingReporter reporter;
    EXPECT_FALSE(applyControllerPresets(copies, QStringLiteral("x"), reporter));
    EXPECT_EQ(copies, before);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Wizard Berechnen_DRegler\r\n13\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Wizard"));
}
