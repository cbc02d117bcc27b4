// The distance-calibration page: the mode table enabling each mode's inputs, a loaded mode
// applying its inputs whether or not its option was chosen before, mode 0 choosing no option,
// the entries of the six pairs, the pulse box and when the take-over can be pressed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "pages/page_test_support.h"
#include "pages_travel/calibration_page_table.h"
#include "pages_travel/pulse_take_over.h"
#include "pages_travel/ui/form_streckeneichung.h"

namespace {
using CalibrationPage::ModeInputs;

ParameterImage calibrationImage(int mode)
{
    ParameterImage img;
    setU16(img, 96, 3000);    // learning trip
    setU16(img, 108, 520);    // sheave
    setU16(img, 110, 350);    // gear ratio x 10
    setU16(img, 112, 2);      // suspension
    setU16(img, 114, 1000);   // car speed, mm/s
    setU16(img, 116, 1450);   // motor speed
    img.set(92, 0x39);        // pulses 12345
    img.set(93, 0x30);
    img.set(192, std::uint8_t(mode));
    return img;
}

struct CalibrationPageTest : ::testing::Test {
    LocaleScope locale = german();
    ParameterRig rig;
    Form_Streckeneichung page{rig.sink, rig.reporter};

    ValuePair& pair(Var var) { return page.families().pair(var); }
    QRadioButton* option(int mode) { return page.families().options(Var::ParCalibrationMode).button(mode); }
    void loadMode(int mode)
    {
        rig.load(calibrationImage(mode));
        page.load();
    }
    // What the page shows as enabled, in the order of ModeInputs.
    ModeInputs shownInputs()
    {
        return {pair(Var::ParSheaveDiameter).bar()->isEnabled(), pair(Var::ParGearRatio).bar()->isEnabled(),
                pair(Var::ParSuspensionRatio).bar()->isEnabled(),
                pair(Var::ParCalibrationMotorSpeed).bar()->isEnabled(),
                pair(Var::ParCalibrationCarSpeed).bar()->isEnabled(),
                pair(Var::ParLearningTripDistance).bar()->isEnabled(),
                page.Text_EichungImpulse()->isEnabled(),
                page.Command_Impulse_übernehmen()->isEnabled()};
    }
};
}

TEST(CalibrationModes, EachModeEnablesItsOwnInputs)
{
    const struct {
        int mode;
        std::optional<ModeInputs> inputs;
    } table[] = {
        {1, ModeInputs{.sheave = true, .gear = true, .suspension = true}},
        {2, ModeInputs{.motorSpeed = true, .carSpeed = true}},
        {3, ModeInputs{.learningTrip = true, .pulseBox = true, .takeOver = true}},
        {0, std::nullopt},
        {4, std::nullopt},
    };
    for (const auto& row : table)
        EXPECT_EQ(CalibrationPage::modeInputs(row.mode), row.inputs) << row.mode;
}

TEST_F(CalibrationPageTest, ClickingAModeEnablesItsInputsAndGreysTheOthersKeepingTheirValues)
{
    loadMode(1);
    page.setPulsesAvailable(true);
    for (int mode : {2, 3, 1}) {
        option(mode)->click();
        EXPECT_EQ(rig.model.value(Var::ParCalibrationMode), mode);
        ModeInputs expected = *CalibrationPage::modeInputs(mode);
        EXPECT_EQ(shownInputs(), expected) << "mode " << mode;
        // A pair is greyed as a whole; labels, frames and the options stay enabled.
        EXPECT_EQ(pair(Var::ParGearRatio).box()->isEnabled(), expected.gear);
        EXPECT_TRUE(pair(Var::ParGearRatio).captionLabel()->isEnabled());
        for (int other = 1; other <= 3; ++other)
            EXPECT_TRUE(option(other)->isEnabled());
    }
    // Back at the loaded mode, nothing is unsent.
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    // Greyed inputs keep their values and go out with the next write, with the mode.
    option(2)->click();
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    const ParameterImage out = rig.encoded(calibrationImage(1));
    EXPECT_EQ(out.at(192), 2);
    EXPECT_EQ(out.at(108) | out.at(109) << 8, 520);
    EXPECT_EQ(out.at(96) | out.at(97) << 8, 3000);
}

TEST_F(CalibrationPageTest, ALoadedModeAppliesItsInputsEvenWhenItsOptionWasAlreadyChosen)
{
    // Before a set: "Modus 1" chosen at design and every input enabled, the take-over not.
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(shownInputs(), (ModeInputs{true, true, true, true, true, true, true, false}));

    loadMode(1);
    EXPECT_EQ(shownInputs(), *CalibrationPage::modeInputs(1));
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);

    loadMode(3);
    EXPECT_TRUE(option(3)->isChecked());
    ModeInputs three = *CalibrationPage::modeInputs(3);
    three.takeOver = false;   // no status record yet
    EXPECT_EQ(shownInputs(), three);
    EXPECT_EQ(page.Text_EichungImpulse()->text(), QStringLiteral("12345"));
}

TEST_F(CalibrationPageTest, ModeZeroChoosesNoOptionAndKeepsTheInputsOfThePreviousMode)
{
    loadMode(2);
    loadMode(0);
    for (int mode = 1; mode <= 3; ++mode)
        EXPECT_FALSE(option(mode)->isChecked()) << mode;
    EXPECT_EQ(shownInputs(), *CalibrationPage::modeInputs(2));
    EXPECT_EQ(rig.encoded(calibrationImage(0)).at(192), 0);

    // A mode above 3 reads as mode 1.
    loadMode(7);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(rig.model.value(Var::ParCalibrationMode), 1);
    EXPECT_EQ(shownInputs(), *CalibrationPage::modeInputs(1));
}

// "Impulse übernehmen?" and the other controls of the three mode frames clear the frame's
// caption and border line and end above its bottom edge.
TEST_F(CalibrationPageTest, EveryControlLiesWithinItsFrame)
{
    EXPECT_EQ(controlsOverFrameEdges(page), QStringList());
    auto* button = page.findChild<QPushButton*>(QStringLiteral("Command_Impulse_übernehmen"));
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->height(), button->fontMetrics().height() * 2);   // room for its two lines
}

TEST_F(CalibrationPageTest, EntriesAreCheckedAgainstTheShownRanges)
{
    loadMode(1);
    const struct {
        int mode;   // the mode whose inputs the field belongs to
        Var var;
        const char* typed;
        std::optional<std::int64_t> stored;
    } cases[] = {
        {1, Var::ParSheaveDiameter, "50", std::nullopt},
        {3, Var::ParLearningTripDistance, "50", std::nullopt},
        {2, Var::ParCalibrationCarSpeed, "500", std::nullopt},
        {2, Var::ParCalibrationCarSpeed, "150", 1500},
        {2, Var::ParCalibrationCarSpeed, "0,5", std::nullopt},
        {2, Var::ParCalibrationCarSpeed, "1", 10},
        {1, Var::ParGearRatio, "2,5", 25},
        {1, Var::ParGearRatio, "0,9", std::nullopt},
        {1, Var::ParGearRatio, "100,1", std::nullopt},
        {1, Var::ParSuspensionRatio, "10", 10},
        {2, Var::ParCalibrationMotorSpeed, "6001", std::nullopt},
    };
    for (const auto& c : cases) {
        option(c.mode)->click();
        const std::int64_t before = rig.model.value(c.var);
        const qsizetype boxes = rig.reporter.boxes.size();
        typeInto(pair(c.var).box(), QString::fromUtf8(c.typed));
        leave(pair(c.var).box());
        const bool refused = rig.reporter.boxes.size() > boxes;
        EXPECT_EQ(refused, !c.stored) << c.var << " " << c.typed;
        EXPECT_EQ(rig.model.value(c.var), c.stored.value_or(before)) << c.var << " " << c.typed;
        if (refused) {
            EXPECT_EQ(rig.reporter.boxes.last().text,
                      QStringLiteral("Eingabe nicht im gültigen Zahlenbereich !"));
        }
    }
    // The car speed moves by 10 mm/s a click and 100 a page.
    EXPECT_EQ(pair(Var::ParCalibrationCarSpeed).bar()->singleStep(), 10);
    EXPECT_EQ(pair(Var::ParCalibrationCarSpeed).bar()->pageStep(), 100);
}

TEST_F(CalibrationPageTest, TheTakeOverWaitsForMode3AndAValidStatusRecord)
{
    loadMode(3);
    EXPECT_FALSE(page.Command_Impulse_übernehmen()->isEnabled());
    EXPECT_TRUE(page.Text_EichungImpulse()->isReadOnly());
    page.setPulsesAvailable(true);
    EXPECT_TRUE(page.Command_Impulse_übernehmen()->isEnabled());
    option(1)->click();
    EXPECT_FALSE(page.Command_Impulse_übernehmen()->isEnabled());
    option(3)->click();

    int pressed = 0;
    page.setTakeOver([&] { ++pressed; });
    page.Command_Impulse_übernehmen()->click();
    EXPECT_EQ(pressed, 1);
}

TEST(PulseTakeOver, ThePulsesBecomeThePagesValueAndTheWholeSetIsWritten)
{
    ParameterRig rig;
    rig.load(calibrationImage(3));
    rig.state.sw.setPollingActive(false);
    takeOverPulses(rig.sink, rig.state, 65536);
    EXPECT_EQ(rig.model.value(Var::ParCalibrationPulses), 65536);
    EXPECT_TRUE(rig.state.req.WriteParamsRequest);
    EXPECT_TRUE(rig.state.sw.PollingActive);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_TRUE(rig.blink.on);
}
