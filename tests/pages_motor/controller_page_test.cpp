// The speed-controller page loaded from a fixture image: the control sets the encoder inputs
// enable, the open-loop Kv deciding them again, the "Default" presets by the motor's slip, and
// the start torques with their sign.
#include <gtest/gtest.h>

#include <QPushButton>

#include "pages_motor/controller_page_table.h"
#include "pages_motor/ui/form_drehzahlregler.h"
#include "pages/page_test_support.h"
#include "parameters/parameter_set.h"

namespace {
// Builds the fixture image the page loads: single-byte values go through set, 16-bit values
// through setU16, each at the offset named beside it.
ParameterImage controllerImage()
{
    ParameterImage img;
    img.set(360, 35);          // Kp
    setU16(img, 362, 120);     // Ki
    img.set(364, 12);          // Kd
    img.set(400, 22);          // K-Ruck
    img.set(402, 11);          // friction
    img.set(368, 70);          // i - Limit
    img.set(412, 45);          // start Kp
    setU16(img, 414, 90);      // start Ki
    // 0xFFF6 is -10 as a 16-bit two's complement value, so the box shows -10 and the bar, which
    // runs 100 above the value, shows 90.
    setU16(img, 350, 0xFFF6);  // start torque up -10 %
    setU16(img, 352, 15);      // start torque down +15 %
    img.set(406, 25);          // flux boost
    // With Kv at 0 and no encoder tracks, the page starts in the table's row for 0 tracks and Kv
    // 0: the closed set and the Kv pair are enabled, and the other open-loop pairs are disabled.
    setU16(img, 452, 0);       // Kv
    setU16(img, 454, 20);
    setU16(img, 456, 25);
    setU16(img, 458, 30);
    return img;
}

// The pairs of the closed-loop set (Frame1, Frame4), the Kv pair, the other three open-loop pairs.
enum class Set { Closed, Kv, OpenOthers };
// Sorts a pair into its set by its index in families().pairs(), which lists the closed set first,
// then the Kv pair, then the rest. If closed is 10, indices 0 to 9 are Closed, 10 is Kv and 11
// onward are OpenOthers.
Set setOf(std::size_t index)
{
    const std::size_t closed = ControllerPage::WithEncoderPairs + ControllerPage::StartPairs;
    return index < closed ? Set::Closed : index == closed ? Set::Kv : Set::OpenOthers;
}

// rig is declared before page because members are built in declaration order and page takes
// rig.sink and rig.reporter. The German locale lets slip texts such as 4,0 be read.
struct ControllerPageTest : ::testing::Test {
    LocaleScope locale = german();
    ParameterRig rig;
    Form_Drehzahlregler page{rig.sink, rig.reporter};
    QString slip = QStringLiteral("4,0");

    void SetUp() override
    {
        // The image goes into the rig before page.load so that the page reads the fixture's
        // values.
        rig.load(controllerImage());
        page.load();
        // The lambda reads the member slip on each call, so a test can set slip before clicking
        // Default.
        page.slipSource = [this] { return slip; };
        // As the parameter set does: Drehgeber Anzeige on the model's values.
        page.sensorlessKvChanged = [this] { applyEncoderInputs(); };
        // Called once here so the enable state matches the loaded tracks and Kv before any Kv
        // change fires the hook.
        applyEncoderInputs();
    }
    void applyEncoderInputs()
    {
        page.setEncoderInputs(Drehgeber_Anzeige(rig.model.value(Var::ParEncoderTracks),
                                                rig.model.value(Var::ParSensorlessKv)));
    }
    ValuePair& pair(Var var) { return page.families().pair(var); }
    // Checks the bar and the box of every pair against the flag of its set; the streamed var names
    // the pair that fails.
    void expectEnabled(bool closed, bool kv, bool others)
    {
        const auto& pairs = page.families().pairs();
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Set s = setOf(i);
            const bool expected = s == Set::Closed ? closed : s == Set::Kv ? kv : others;
            EXPECT_EQ(pairs[i]->bar()->isEnabled(), expected) << pairs[i]->field().var;
            EXPECT_EQ(pairs[i]->box()->isEnabled(), expected) << pairs[i]->field().var;
        }
    }
    // The next write's image, so both stored and encoded values can be read.
    ParameterImage written() { return rig.encoded(controllerImage()); }
};
}

TEST_F(ControllerPageTest, LoadedSetIsShownWithTheStartTorquesSigned)
{
    EXPECT_EQ(pair(Var::ParSpeedCtrlKi).box()->text(), QStringLiteral("120"));
    EXPECT_EQ(pair(Var::ParStartTorqueUp).box()->text(), QStringLiteral("-10"));
    EXPECT_EQ(pair(Var::ParStartTorqueUp).bar()->value(), 90);
    EXPECT_EQ(pair(Var::ParStartTorqueDown).box()->text(), QStringLiteral("15"));
    EXPECT_EQ(pair(Var::ParSensorlessFluxBoost).box()->text(), QStringLiteral("30"));
    // Loading alone does not mark the parameter set as changed.
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    // The page's own time constant pair is there, hidden.
    auto* kt = page.findChild<QLineEdit*>(QStringLiteral("Text_Drehzahlregler_Kt"));
    ASSERT_NE(kt, nullptr);
    EXPECT_FALSE(kt->isVisibleTo(&page));
}

// Which inputs the encoder tracks and the open-loop Kv leave editable.
TEST_F(ControllerPageTest, ControlSetTable)
{
    // Any encoder track leaves only the closed set editable, whatever Kv is. Without tracks, Kv 0
    // keeps the closed set, and a Kv of 1 or more switches to the open-loop set. The Kv pair is
    // editable only without tracks.
    const struct {
        int tracks, kv;
        bool closed, kvPair, others;
    } cases[] = {
        {1, 0, true, false, false},  {2, 0, true, false, false},  {1, 50, true, false, false},
        {2, 100, true, false, false}, {0, 0, true, true, false},   {0, 1, false, true, true},
        {0, 100, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tracks << " tracks, Kv " << c.kv);
        page.setEncoderInputs(Drehgeber_Anzeige(c.tracks, c.kv));
        expectEnabled(c.closed, c.kvPair, c.others);
    }
}

TEST_F(ControllerPageTest, KvSwitchesBetweenTheSetsWithoutAnEncoder)
{
    expectEnabled(true, true, false);
    // A Kv of 1 is enough to leave the closed set, and 0 brings it back.
    pair(ControllerPage::SensorlessKv).bar()->setValue(1);
    expectEnabled(false, true, true);
    pair(ControllerPage::SensorlessKv).bar()->setValue(0);
    expectEnabled(true, true, false);

    // Typed: taken when the box is left, and a refused entry keeps Kv.
    typeInto(pair(ControllerPage::SensorlessKv).box(), QStringLiteral("150"));
    // A typed value is not taken while the box still has focus.
    expectEnabled(true, true, false);
    leave(pair(ControllerPage::SensorlessKv).box());
    // 150 is refused with one message box, and Kv stays 0.
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.model.value(ControllerPage::SensorlessKv), 0);
    typeInto(pair(ControllerPage::SensorlessKv).box(), QStringLiteral("75"));
    // Enter takes the entry just as leaving the box does, and Kv 75 selects the open-loop set.
    pressEnter(pair(ControllerPage::SensorlessKv).box());
    EXPECT_EQ(rig.model.value(ControllerPage::SensorlessKv), 75);
    expectEnabled(false, true, true);
}

TEST_F(ControllerPageTest, WithAnEncoderAKvAboveZeroStaysStoredAndIsSent)
{
    rig.model.setValue(Var::ParEncoderTracks, 2);
    applyEncoderInputs();
    // Setting the bar by code still stores Kv, although the pair is disabled.
    pair(ControllerPage::SensorlessKv).bar()->setValue(40);   // by code, while disabled
    expectEnabled(true, false, false);
    const ParameterImage out = written();
    // Kv goes out little-endian: the low byte 40 at 452 and the high byte 0 at 453.
    EXPECT_EQ(out.at(452), 40);
    EXPECT_EQ(out.at(453), 0);
}

TEST_F(ControllerPageTest, DefaultPresetsTheBandOfTheMotorsSlip)
{
    // Slip 4,0 falls in the band from 4 % up to below 6 %, which gives Kp 30, Ki 80 and flux boost
    // 20. Jerk, friction, Kd and the start values are set to 0.
    page.Command1()->click();
    const struct {
        Var var;
        const char* shown;
    } expected[] = {
        {Var::ParSpeedCtrlKp, "30"},    {Var::ParSpeedCtrlKi, "80"},       {Var::ParFluxBoostF0, "20"},
        {Var::ParSpeedCtrlJerk, "0"},   {Var::ParSpeedCtrlFriction, "0"},  {Var::ParSpeedCtrlKd, "0"},
        {Var::ParStartKp, "0"},         {Var::ParStartKi, "0"},            {Var::ParStartTorqueUp, "0"},
        {Var::ParStartTorqueDown, "0"},
        // Untouched: i - Limit and the open-loop set.
        {Var::ParSpeedCtrlILimit, "70"}, {Var::ParSensorlessKd, "20"},     {Var::ParSensorlessJerk, "25"},
        {Var::ParSensorlessFluxBoost, "30"}, {Var::ParSensorlessKv, "0"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(pair(e.var).box()->text(), QString::fromUtf8(e.shown)) << e.var;
    // A start torque of 0 puts the bar at 100, its value plus 100.
    EXPECT_EQ(pair(Var::ParStartTorqueUp).bar()->value(), 100);
    EXPECT_EQ(rig.model.value(Var::ParSpeedCtrlKi), 80);
    EXPECT_EQ(rig.model.value(Var::ParStartTorqueUp), 0);
    // Changed values mark the set as changed and turn the blink on, without any message box.
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_TRUE(rig.blink.on);
    EXPECT_TRUE(rig.reporter.boxes.isEmpty());

    // Pressed again with everything in place: nothing runs, nothing is marked.
    rig.load(written());
    page.load();
    page.Command1()->click();
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    EXPECT_FALSE(rig.blink.on);
}

TEST_F(ControllerPageTest, DefaultChangesTheClosedLoopSetAlsoWhileItIsDisabled)
{
    // Kv 10 disables the closed set before the press.
    pair(ControllerPage::SensorlessKv).bar()->setValue(10);
    expectEnabled(false, true, true);
    slip = QStringLiteral("10,0");
    page.Command1()->click();
    // Slip 10,0 lies in the top band: Kp 50, Ki 60, flux boost 40. These values are written
    // although the set is disabled, and the enable state stays as it was.
    EXPECT_EQ(rig.model.value(Var::ParSpeedCtrlKp), 50);
    EXPECT_EQ(rig.model.value(Var::ParSpeedCtrlKi), 60);
    EXPECT_EQ(rig.model.value(Var::ParFluxBoostF0), 40);
    expectEnabled(false, true, true);
}

TEST_F(ControllerPageTest, DefaultWithoutASlipNumberReportsAndChangesNothing)
{
    // An empty text and a non-number each give one message box per click, with the procedure's
    // name on the first line of the text.
    for (const char* bad : {"", "x"}) {
        rig.reporter.boxes.clear();
        slip = QString::fromUtf8(bad);
        page.Command1()->click();
        ASSERT_EQ(rig.reporter.boxes.size(), 1) << bad;
        EXPECT_EQ(rig.reporter.boxes[0].title, QStringLiteral("Modul Wizard"));
        EXPECT_EQ(rig.reporter.boxes[0].text.section(QStringLiteral("\r\n"), 0, 0),
                  QStringLiteral("Default DRegler"));
    }
    // The fixture's Kp 35 and start torque -10 stay, and the set is not marked as changed.
    EXPECT_EQ(rig.model.value(Var::ParSpeedCtrlKp), 35);
    EXPECT_EQ(rig.model.value(Var::ParStartTorqueUp), -10);
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
}

TEST_F(ControllerPageTest, StartTorquesGoOutAsSixteenBitTwosComplement)
{
    // Bar 0 means -100, its value minus 100.
    pair(Var::ParStartTorqueDown).bar()->setValue(0);
    EXPECT_EQ(pair(Var::ParStartTorqueDown).box()->text(), QStringLiteral("-100"));
    EXPECT_EQ(rig.model.value(Var::ParStartTorqueDown), -100);
    const ParameterImage out = written();
    // -100 is 0xFF9C in 16-bit two's complement, written low byte first.
    EXPECT_EQ(out.at(352), 0x9C);
    EXPECT_EQ(out.at(353), 0xFF);

    typeInto(pair(Var::ParStartTorqueUp).box(), QStringLiteral("-100"));
    leave(pair(Var::ParStartTorqueUp).box());
    EXPECT_EQ(pair(Var::ParStartTorqueUp).bar()->value(), 0);
    // 101 is refused with one message box, and the bar and the box keep the -100 from before.
    typeInto(pair(Var::ParStartTorqueUp).box(), QStringLiteral("101"));
    leave(pair(Var::ParStartTorqueUp).box());
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(pair(Var::ParStartTorqueUp).bar()->value(), 0);
    EXPECT_EQ(pair(Var::ParStartTorqueUp).box()->text(), QStringLiteral("-100"));
}

TEST_F(ControllerPageTest, AKiUnderTwoIsRefusedAndKiKeepsItsValue)
{
    // 1 is below the smallest Ki of 2, so one message box appears and both the model and the box
    // keep 120.
    typeInto(pair(Var::ParSpeedCtrlKi).box(), QStringLiteral("1"));
    leave(pair(Var::ParSpeedCtrlKi).box());
    ASSERT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.model.value(Var::ParSpeedCtrlKi), 120);
    EXPECT_EQ(pair(Var::ParSpeedCtrlKi).box()->text(), QStringLiteral("120"));
}
