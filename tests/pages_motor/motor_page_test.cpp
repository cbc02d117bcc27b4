// The motor data page loaded from a fixture image: the synchronous speed and the slip follow the
// frequency, pole pairs and rated speed (also while a thumb is dragged), the rated speed stays
// within the synchronous speed, the slip box's colour follows the slip, refused entries keep
// their value, and the check box decides which equivalent-data pairs can be edited.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages_motor/motor_derivation.h"
#include "pages_motor/motor_page_table.h"
#include "pages_motor/ui/form_motorparameter.h"
#include "pages/page_test_support.h"

namespace {
ParameterImage motorImage(int frequency, int polePairs, int ratedSpeed)
{
    ParameterImage img;
    setU16(img, 492, 1100);   // 11 kW
    setU16(img, 422, 400);
    setU16(img, 424, 230);    // 23 A
    setU16(img, 430, 85);
    img.set(426, std::uint8_t(frequency));
    img.set(374, std::uint8_t(polePairs));
    setU16(img, 428, ratedSpeed);
    setU16(img, 340, 1200);
    img.set(420, 0x01);       // the converter computes the equivalent data
    setU16(img, 342, 900);
    setU16(img, 344, 1500);
    setU16(img, 346, 1600);
    setU16(img, 348, 1650);
    setU16(img, 354, 900);
    return img;
}

// Each test gets a fresh rig and page under a German locale, which is why expected slips use a
// decimal comma. The page is built on the rig's sink and reporter and shows its design state until
// load is called.
struct MotorPageTest : ::testing::Test {
    LocaleScope locale = german();
    ParameterRig rig;
    Form_Motorparameter page{rig.sink, rig.reporter};

    // The rig has to load the image before the page does, because the page reads its values from
    // the rig's model.
    void load(const ParameterImage& image)
    {
        rig.load(image);
        page.load();
    }
    ValuePair& pair(Var var) { return page.families().pair(var); }
    QScrollBar* bar(Var var) { return pair(var).bar(); }
    // This compares the box's base colour with the out-of-band background, so any other colour
    // counts as not red.
    bool slipBoxRed() const
    {
        return page.Text_Schlupf()->palette().color(QPalette::Base) == toQColor(SlipColour::OutOfBandBack);
    }
    void expectSlip(const char* text, bool red)
    {
        EXPECT_EQ(page.Text_Schlupf()->text(), QString::fromUtf8(text));
        EXPECT_EQ(slipBoxRed(), red) << text;
    }
};

}

// 50 Hz and 2 pole pairs give 1500, which matches 60 × 50 / 2. The slip (1500 − 1440) / 1500 =
// 0.04 shows as "4,0" per cent. The rated speed's bar maximum equals that synchronous speed.
TEST_F(MotorPageTest, LoadedSetShowsTheDerivedValuesAndMarksNothing)
{
    load(motorImage(50, 2, 1440));
    EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("Text_PNenn"))->text(), QStringLiteral("11"));
    EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("Text_INenn"))->text(), QStringLiteral("23"));
    EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("Text_cosphi"))->text(), QStringLiteral("0,85"));
    EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("Text_Lr"))->text(), QStringLiteral("165"));
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("1500"));
    expectSlip("4,0", false);
    EXPECT_FLOAT_EQ(page.slip(), 0.04f);
    EXPECT_EQ(page.slipText(), QStringLiteral("4,0"));
    EXPECT_EQ(pair(MotorPage::RatedSpeed).bar()->maximum(), 1500);
    // Loading alone neither marks the set as changed nor starts the blink.
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    EXPECT_FALSE(rig.blink.on);
    EXPECT_TRUE(page.findChild<QCheckBox*>(QStringLiteral("Check_Berechnen"))->isChecked());
    // With the box ticked as loaded, both the bar and the box of every equivalent-data pair stay
    // disabled.
    for (Var var : MotorPage::EquivalentData) {
        EXPECT_FALSE(pair(var).bar()->isEnabled()) << var;
        EXPECT_FALSE(pair(var).box()->isEnabled()) << var;
    }
    // Boxes that only show a value.
    EXPECT_TRUE(page.Text_nSync()->isReadOnly());
    EXPECT_TRUE(page.Text_Schlupf()->isReadOnly());
    EXPECT_TRUE(pair(Var::ParRatedPowerFactor).box()->isReadOnly());
}

// Three pole pairs drop the synchronous speed to 60 × 50 / 3 = 1000, below the rated 1440. The
// rated speed is pulled down to 1000, its slip becomes 0, and both speeds reach the model and mark
// the set changed.
TEST_F(MotorPageTest, PolePairsMoveTheRatedSpeedDownWithTheSynchronousSpeedButNotBackUp)
{
    load(motorImage(50, 2, 1440));
    pair(MotorPage::PolePairs).bar()->setValue(3);
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("1000"));
    EXPECT_EQ(pair(MotorPage::RatedSpeed).bar()->value(), 1000);
    EXPECT_EQ(pair(MotorPage::RatedSpeed).box()->text(), QStringLiteral("1000"));
    expectSlip("0,0", true);
    EXPECT_EQ(rig.model.value(MotorPage::RatedSpeed), 1000);
    EXPECT_EQ(rig.model.value(MotorPage::SyncSpeed), 1000);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_TRUE(rig.blink.on);

    // Back at 2 pole pairs the synchronous speed returns to 1500, but the rated speed stays at
    // 1000. That gives a slip of (1500 − 1000) / 1500 = 33.3 %.
    pair(MotorPage::PolePairs).bar()->setValue(2);
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("1500"));
    EXPECT_EQ(pair(MotorPage::RatedSpeed).bar()->value(), 1000);
    EXPECT_EQ(pair(MotorPage::RatedSpeed).bar()->maximum(), 1500);
    expectSlip("33,3", true);
    // The next write carries the page's synchronous speed in bytes 18-19.
    const ParameterImage out = rig.encoded(motorImage(50, 2, 1440));
    // Values are written low byte first, so the low byte is OR-ed with the high byte shifted by 8.
    EXPECT_EQ(out.at(18) | out.at(19) << 8, 1500);
    EXPECT_EQ(out.at(428) | out.at(429) << 8, 1000);
}

// At 4 pole pairs the synchronous speed is 750 and (750 − 720) / 750 = 4 %. At 3 pole pairs it
// becomes 1000; 720 already lies below it and is kept, so the slip is 28 %.
TEST_F(MotorPageTest, RaisingThePolePairsKeepsALowerRatedSpeedAndTurnsTheBoxRed)
{
    load(motorImage(50, 4, 720));
    expectSlip("4,0", false);
    pair(MotorPage::PolePairs).bar()->setValue(3);
    EXPECT_EQ(pair(MotorPage::RatedSpeed).bar()->value(), 720);
    expectSlip("28,0", true);
}

// The colour follows the slip, not its text: 2941 and 2940 at 3000 both show 2,0.
TEST_F(MotorPageTest, SlipColourFollowsTheSlipWhenItsTextStaysTheSame)
{
    // At 3000, a rated speed of 2941 gives 59 / 3000 ≈ 1.97 %, shown rounded as 2,0 but outside
    // the band. 2940 gives exactly 2.0 % and lies inside.
    load(motorImage(50, 1, 2941));
    expectSlip("2,0", true);
    pair(MotorPage::RatedSpeed).bar()->setValue(2940);
    expectSlip("2,0", false);
    pair(MotorPage::RatedSpeed).bar()->setValue(2941);
    expectSlip("2,0", true);
}

TEST_F(MotorPageTest, DraggingTheFrequencyRecomputesAtEveryPosition)
{
    load(motorImage(50, 2, 1440));
    QScrollBar* f = pair(MotorPage::Frequency).bar();
    // With the thumb held down, each setValue still updates the box, the synchronous speed, the
    // rated speed and the model's synchronous speed. At 40 Hz that is 60 × 40 / 2 = 1200, and the
    // rated speed is pulled down to it.
    f->setSliderDown(true);
    f->setValue(40);
    EXPECT_EQ(pair(MotorPage::Frequency).box()->text(), QStringLiteral("40"));
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("1200"));
    EXPECT_EQ(pair(MotorPage::RatedSpeed).bar()->value(), 1200);
    expectSlip("0,0", true);
    EXPECT_EQ(rig.model.value(MotorPage::SyncSpeed), 1200);
    // At 45 Hz the synchronous speed is 1350, while the rated speed stays at 1200 because it is
    // only pulled down. That gives a slip of 150 / 1350 = 11.1 %.
    f->setValue(45);
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("1350"));
    EXPECT_EQ(pair(MotorPage::RatedSpeed).bar()->value(), 1200);
    expectSlip("11,1", true);
    f->setSliderDown(false);
    // The model holds the last dragged frequency once the thumb is let go.
    EXPECT_EQ(rig.model.value(MotorPage::Frequency), 45);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
}

TEST_F(MotorPageTest, DraggingTheRatedSpeedRecomputesTheSlip)
{
    load(motorImage(50, 2, 1440));
    QScrollBar* n = pair(MotorPage::RatedSpeed).bar();
    n->setSliderDown(true);
    // 1470 gives 30 / 1500 = 2.0 %, inside the band. 1475 gives 25 / 1500 ≈ 1.7 %, outside.
    n->setValue(1470);
    expectSlip("2,0", false);
    n->setValue(1475);
    expectSlip("1,7", true);
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);   // marked when the thumb is let go
    n->setSliderDown(false);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
}

// Entries above the synchronous speed or outside the bar's range are refused; the field keeps
// the value it had.
TEST_F(MotorPageTest, RefusedEntriesKeepTheirValue)
{
    // 1700 lies above the synchronous 1500. The pole pairs 20 and 0 lie outside their bar's range,
    // "abc" is no number and "200,1" lies past the current's range.
    load(motorImage(50, 2, 1440));
    const struct {
        Var var;
        const char* typed;
        const char* shown;
    } cases[] = {
        {MotorPage::RatedSpeed, "1700", "1440"},
        {MotorPage::PolePairs, "20", "2"},
        {MotorPage::PolePairs, "0", "2"},
        {Var::ParRatedCurrent, "abc", "23"},
        {Var::ParRatedCurrent, "200,1", "23"},
    };
    for (const auto& c : cases) {
        // Clearing the reported boxes before each case lets exactly one message be counted per
        // refused entry.
        rig.reporter.boxes.clear();
        typeInto(pair(c.var).box(), QString::fromUtf8(c.typed));
        leave(pair(c.var).box());
        ASSERT_EQ(rig.reporter.boxes.size(), 1) << c.var << " " << c.typed;
        EXPECT_EQ(rig.reporter.boxes[0].text, QStringLiteral("Eingabe nicht im gültigen Zahlenbereich !"));
        EXPECT_EQ(pair(c.var).box()->text(), QString::fromUtf8(c.shown)) << c.var;
    }
    // After every refusal the synchronous speed is unchanged and the set stays unmarked.
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("1500"));
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);

    // The synchronous speed itself is a good rated speed.
    rig.reporter.boxes.clear();
    // Enter accepts an entry just as leaving the box does. 1500 equals the bar maximum, so it is
    // accepted with zero slip.
    typeInto(pair(MotorPage::RatedSpeed).box(), QStringLiteral("1500"));
    pressEnter(pair(MotorPage::RatedSpeed).box());
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());
    EXPECT_EQ(rig.model.value(MotorPage::RatedSpeed), 1500);
    expectSlip("0,0", true);
}

// 10 Hz with 7 pole pairs: a synchronous speed of 86, under the rated speed's design minimum.
TEST_F(MotorPageTest, ASynchronousSpeedUnder100LeavesTheRatedSpeedOnIt)
{
    // 60 × 10 / 7 ≈ 85.7 shows as 86. Because that lies under the design minimum of 100, the rated
    // speed's range collapses to 86..86 and its value sits there.
    load(motorImage(10, 7, 50));
    QScrollBar* n = pair(MotorPage::RatedSpeed).bar();
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("86"));
    EXPECT_EQ(n->minimum(), 86);
    EXPECT_EQ(n->maximum(), 86);
    EXPECT_EQ(n->value(), 86);
    EXPECT_EQ(pair(MotorPage::RatedSpeed).box()->text(), QStringLiteral("86"));
    expectSlip("0,0", true);

    // At 50 Hz the synchronous speed is 60 × 50 / 7 ≈ 428.6, shown as 429. The minimum returns to
    // 100 and the rated speed is raised to it, giving a slip of (429 − 100) / 429 ≈ 76.7 %.
    pair(MotorPage::Frequency).bar()->setValue(50);
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("429"));
    EXPECT_EQ(n->minimum(), 100);
    EXPECT_EQ(n->maximum(), 429);
    EXPECT_EQ(n->value(), 100);
    EXPECT_EQ(rig.model.value(MotorPage::RatedSpeed), 100);
    expectSlip("76,7", true);
}

TEST_F(MotorPageTest, ClearingTheCheckBoxEnablesTheEquivalentData)
{
    load(motorImage(50, 2, 1440));
    QCheckBox* compute = page.findChild<QCheckBox*>(QStringLiteral("Check_Berechnen"));
    // Clearing the box writes 0 to the model and enables every pair. A value set while the pairs
    // are enabled is kept after the box is ticked again.
    compute->click();
    EXPECT_EQ(rig.model.value(MotorPage::ComputeEquivalentData), 0);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    for (Var var : MotorPage::EquivalentData)
        EXPECT_TRUE(pair(var).bar()->isEnabled() && pair(var).box()->isEnabled()) << var;
    pair(Var::ParRotorResistance).bar()->setValue(950);
    compute->click();
    EXPECT_EQ(rig.model.value(MotorPage::ComputeEquivalentData), 1);
    for (Var var : MotorPage::EquivalentData)
        EXPECT_FALSE(pair(var).bar()->isEnabled()) << var;
    EXPECT_EQ(rig.model.value(Var::ParRotorResistance), 950);
}

// A loaded set that does not tick the box enables the pairs at once (derived after the load).
TEST_F(MotorPageTest, ALoadedClearedCheckBoxEnablesThePairs)
{
    ParameterImage img = motorImage(50, 2, 1440);
    // Every bit of the byte except bit 0 is set, and the box still comes up clear.
    img.set(420, 0xFE);   // bit 0 clear
    load(img);
    EXPECT_FALSE(page.findChild<QCheckBox*>(QStringLiteral("Check_Berechnen"))->isChecked());
    for (Var var : MotorPage::EquivalentData)
        EXPECT_TRUE(pair(var).bar()->isEnabled()) << var;
}

TEST_F(MotorPageTest, TheMeasuringArrangementButtonAsksForThePicture)
{
    int shown = 0;
    // The button only invokes the page's callback, once per click.
    page.showMeasuringArrangement = [&] { ++shown; };
    page.Command_RS_Bild()->click();
    page.Command_RS_Bild()->click();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(page.Command_RS_Bild()->text(), QStringLiteral("Meßanordnung"));
}

// Before a set is loaded the page shows its design state: 10 Hz, 1 pole pair.
TEST_F(MotorPageTest, DesignStateDerivesFromTheBarsMinimum)
{
    // Unloaded, 10 Hz and 1 pole pair give 600. The slip of 83,3 matches a rated speed of 100:
    // (600 − 100) / 600.
    EXPECT_EQ(page.Text_nSync()->text(), QStringLiteral("600"));
    expectSlip("83,3", true);
    EXPECT_FALSE(pair(Var::ParRotorResistance).bar()->isEnabled());
    // The expected size is given in twips and converted for this page.
    EXPECT_EQ(page.size(), twipsSize(&page, 9450, 5640));
}
