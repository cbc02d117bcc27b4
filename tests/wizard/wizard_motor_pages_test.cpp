// The wizard pages 005 to 007: the rating plate with its synchronous speed, slip and colour, the
// speeds and ramps with their box checks and the rows page 004 enables, the speed controller
// with its presets, and the finish.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

#include "common/ui/qcolour.h"
#include "wizard/ui/form_wizzard_004.h"
#include "wizard/ui/form_wizzard_005.h"
#include "wizard/ui/form_wizzard_006.h"
#include "wizard/ui/form_wizzard_007.h"
#include "wizard/wizard_page_fixture.h"
#include "wizard/wizard_page_tables.h"

namespace {
constexpr BgrColour Red = 0x0000FF;
constexpr BgrColour White = 0xFFFFFF;

struct WizardMotorPagesTest : WizardPagesTest {
    Form_Wizzard_005* motor() { return static_cast<Form_Wizzard_005*>(page(Page005)); }
    Form_Wizzard_006* speeds() { return static_cast<Form_Wizzard_006*>(page(Page006)); }
    Form_Wizzard_007* controller() { return static_cast<Form_Wizzard_007*>(page(Page007)); }
    Form_Wizzard_004* shaft() { return static_cast<Form_Wizzard_004*>(page(Page004)); }
    QScrollBar* bar005(Var copy) { return pair(Page005, copy).bar(); }
    QString slip() { return motor()->slipBox()->text(); }
    QColor slipBack() { return motor()->slipBox()->palette().color(QPalette::Base); }
    void enterBox(QLineEdit* box, const QString& text)
    {
        typeInto(box, text);
        leave(box);
    }
    // Walks to page 005 with the given speeds ticked on page 004.
    void reachMotorPage(std::initializer_list<int> speedsUsed = {1})
    {
        enterOn(Page004);
        for (int s : speedsUsed)
            shaft()->speedBox(s)->click();
        ASSERT_TRUE(wizard.flow().forward(Page004));
        ASSERT_TRUE(shown(Page005));
    }
};
}

// The entry shows the converter's motor (50 Hz, 2 pole pairs, 1440 1/min) with its synchronous
// speed and a white 4,0 % slip; nothing of it is marked as changed.
TEST_F(WizardMotorPagesTest, Page005ShowsTheMotorWithItsSynchronousSpeedAndSlip)
{
    reachMotorPage();
    EXPECT_EQ(bar005(Var::ParRatedFrequency)->value(), 50);
    EXPECT_EQ(bar005(Var::ParPolePairs)->value(), 2);
    EXPECT_EQ(bar005(Var::ParRatedSpeed)->value(), 1440);
    EXPECT_EQ(bar005(Var::ParRatedSpeed)->maximum(), 1500);
    EXPECT_EQ(pair(Page005, Var::ParRatedPower).box()->text(), QStringLiteral("11"));
    EXPECT_EQ(pair(Page005, Var::ParRatedCurrent).box()->text(), QStringLiteral("23"));
    EXPECT_EQ(pair(Page005, Var::ParRatedPowerFactor).box()->text(), QStringLiteral("0,85"));
    EXPECT_TRUE(pair(Page005, Var::ParRatedPowerFactor).box()->isReadOnly());
    EXPECT_EQ(motor()->syncBox()->text(), QStringLiteral("1500"));
    EXPECT_TRUE(motor()->syncBox()->isReadOnly());
    EXPECT_EQ(slip(), QStringLiteral("4,0"));
    EXPECT_EQ(slipBack(), toQColor(White));
    EXPECT_EQ(copies().WizSyncSpeed, 1500);
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_EQ(blink.calls, 0);
}

// Frequency down to 40 Hz: the rated speed follows the synchronous speed down and the slip is
// 0,0 in red; back to 50 Hz the rated speed stays at 1200 (20,0, red). Seven pole pairs give
// 429 from 428.57, and the slip of 400 1/min is taken from 429.
TEST_F(WizardMotorPagesTest, Page005FrequencyAndPolePairsBoundTheRatedSpeed)
{
    reachMotorPage();
    moveBar(bar005(Var::ParRatedFrequency), 40);
    EXPECT_EQ(motor()->syncBox()->text(), QStringLiteral("1200"));
    EXPECT_EQ(bar005(Var::ParRatedSpeed)->value(), 1200);
    EXPECT_EQ(copies().WizRatedSpeed, 1200);
    EXPECT_EQ(copies().WizSyncSpeed, 1200);
    EXPECT_EQ(slip(), QStringLiteral("0,0"));
    EXPECT_EQ(slipBack(), toQColor(Red));

    moveBar(bar005(Var::ParRatedFrequency), 50);
    EXPECT_EQ(copies().WizSyncSpeed, 1500);
    EXPECT_EQ(copies().WizRatedSpeed, 1200);
    EXPECT_EQ(slip(), QStringLiteral("20,0"));
    EXPECT_EQ(slipBack(), toQColor(Red));

    enterBox(pair(Page005, Var::ParPolePairs).box(), QStringLiteral("7"));
    EXPECT_EQ(copies().WizPolePairs, 7);
    EXPECT_EQ(motor()->syncBox()->text(), QStringLiteral("429"));
    EXPECT_EQ(copies().WizRatedSpeed, 429);
    enterBox(pair(Page005, Var::ParRatedSpeed).box(), QStringLiteral("400"));
    EXPECT_EQ(copies().WizRatedSpeed, 400);
    EXPECT_EQ(slip(), QStringLiteral("6,8"));
    EXPECT_EQ(slipBack(), toQColor(White));
    // Above the synchronous speed the rated speed is refused and keeps its value.
    enterBox(pair(Page005, Var::ParRatedSpeed).box(), QStringLiteral("430"));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, Standard);
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Falsche Eingabe !"));
    EXPECT_EQ(copies().WizRatedSpeed, 400);
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_EQ(parameters.model().value(Var::ParRatedSpeed), 1440);
}

// A pole-pair entry that is no number is refused and keeps the pole pairs; the read-only boxes
// keep what the bars say.
TEST_F(WizardMotorPagesTest, Page005RefusedEntriesKeepTheMotor)
{
    reachMotorPage();
    for (const char* typed : {"0", "abc", "17"}) {
        reporter.boxes.clear();
        enterBox(pair(Page005, Var::ParPolePairs).box(), QString::fromUtf8(typed));
        ASSERT_EQ(reporter.boxes.size(), 1) << typed;
        EXPECT_EQ(copies().WizPolePairs, 2) << typed;
        EXPECT_EQ(motor()->syncBox()->text(), QStringLiteral("1500")) << typed;
    }
    enterBox(pair(Page005, Var::ParRatedCurrent).box(), QStringLiteral("12,25"));
    EXPECT_EQ(copies().WizRatedCurrent, 122);   // a half to the even neighbour
}

// The slip box takes typing: a typed 9 turns it white, and "weiter" presets the band from 8 to
// below 10 with it; the typed slip stays until a bar changes it.
TEST_F(WizardMotorPagesTest, Page005TypedSlipIsWhatTheColourAndThePresetsRead)
{
    reachMotorPage();
    moveBar(bar005(Var::ParRatedSpeed), 1475);
    EXPECT_EQ(slip(), QStringLiteral("1,7"));
    EXPECT_EQ(slipBack(), toQColor(Red));
    typeInto(motor()->slipBox(), QStringLiteral("9"));
    EXPECT_EQ(slipBack(), toQColor(White));
    page(Page005)->forwardButton()->click();
    EXPECT_TRUE(shown(Page006));
    EXPECT_EQ(copies().WizSpeedCtrlKp, 50);
    EXPECT_EQ(copies().WizSpeedCtrlKi, 80);
    EXPECT_EQ(copies().WizFluxBoostF0, 30);
    EXPECT_EQ(pair(Page007, Var::ParSpeedCtrlKp).box()->text(), QStringLiteral("50"));
    EXPECT_EQ(pair(Page007, Var::ParSpeedCtrlKp).bar()->value(), 50);
    EXPECT_EQ(slip(), QStringLiteral("9"));
    moveBar(bar005(Var::ParRatedSpeed), 1440);
    EXPECT_EQ(slip(), QStringLiteral("4,0"));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// "weiter" presets the controller from the slip while "automatische Voreinstellung" is ticked;
// with it cleared the values entered by hand stay. Ticking it again presets at once.
TEST_F(WizardMotorPagesTest, Page005WeiterPresetsOnlyWhileAutomaticIsTicked)
{
    reachMotorPage();
    const std::int64_t iLimit = parameters.model().value(Var::ParSpeedCtrlILimit);
    page(Page005)->forwardButton()->click();
    EXPECT_EQ(copies().WizSpeedCtrlKp, 30);
    EXPECT_EQ(copies().WizSpeedCtrlKi, 80);
    EXPECT_EQ(copies().WizSpeedCtrlKd, 0);
    EXPECT_EQ(copies().WizSpeedCtrlJerk, 0);
    EXPECT_EQ(copies().WizSpeedCtrlFriction, 0);
    EXPECT_EQ(copies().WizFluxBoostF0, 20);
    EXPECT_EQ(copies().WizSpeedCtrlILimit, iLimit);
    page(Page006)->forwardButton()->click();
    ASSERT_TRUE(shown(Page007));
    for (Var var : WizardPage007::ControllerFields) {
        EXPECT_FALSE(pair(Page007, var).bar()->isEnabled()) << var;
        EXPECT_FALSE(pair(Page007, var).box()->isEnabled()) << var;
    }

    controller()->Check1()->click();
    for (Var var : WizardPage007::ControllerFields)
        EXPECT_TRUE(pair(Page007, var).box()->isEnabled()) << var;
    EXPECT_EQ(copies().WizSpeedCtrlKp, 30);   // clearing keeps the values
    enterBox(pair(Page007, Var::ParSpeedCtrlKp).box(), QStringLiteral("55"));
    enterBox(pair(Page007, Var::ParSpeedCtrlKi).box(), QStringLiteral("1000"));
    EXPECT_EQ(copies().WizSpeedCtrlKp, 55);
    EXPECT_EQ(copies().WizSpeedCtrlKi, 1000);
    enterBox(pair(Page007, Var::ParSpeedCtrlKi).box(), QStringLiteral("1"));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, Standard);
    EXPECT_EQ(copies().WizSpeedCtrlKi, 1000);

    // Back to page 005 and on again: the hand values stay.
    page(Page007)->backButton()->click();
    page(Page006)->backButton()->click();
    page(Page005)->forwardButton()->click();
    EXPECT_EQ(copies().WizSpeedCtrlKp, 55);
    EXPECT_EQ(copies().WizSpeedCtrlKi, 1000);

    page(Page006)->forwardButton()->click();
    controller()->Check1()->click();   // ticked again: the presets of the slip shown now
    EXPECT_EQ(copies().WizSpeedCtrlKp, 30);
    EXPECT_EQ(copies().WizSpeedCtrlKi, 80);
    EXPECT_EQ(pair(Page007, Var::ParSpeedCtrlKi).box()->text(), QStringLiteral("80"));
    EXPECT_FALSE(pair(Page007, Var::ParSpeedCtrlKi).box()->isEnabled());
}

// A slip text that is no number: "weiter" still shows page 006, the presets say why they set
// nothing.
TEST_F(WizardMotorPagesTest, Page005PresetsOfASlipThatIsNoNumber)
{
    reachMotorPage();
    const WizardCopies before = copies();
    typeInto(motor()->slipBox(), QStringLiteral("x"));
    EXPECT_EQ(slipBack(), toQColor(Red));
    page(Page005)->forwardButton()->click();
    EXPECT_TRUE(shown(Page006));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Wizard"));
    EXPECT_EQ(copies(), before);
}

// "Meßanordnung" shows the picture of the resistance measurement, hidden first so it comes to
// the front.
TEST_F(WizardMotorPagesTest, Page005ShowsTheMeasuringArrangement)
{
    reachMotorPage();
    QStringList changes;
    frame.windowChanged = [&](const QString& f) {
        if (f == FormName::Statorwiderstand)
            changes << (frame.isShown(f) ? QStringLiteral("shown") : QStringLiteral("hidden"));
        forms.setShown(f, frame.isShown(f));
    };
    child<QPushButton>(Page005, "Command_RS_Bild")->click();
    EXPECT_TRUE(frame.isShown(FormName::Statorwiderstand));
    child<QPushButton>(Page005, "Command_RS_Bild")->click();
    EXPECT_EQ(changes, (QStringList{QStringLiteral("hidden"), QStringLiteral("shown"),
                                    QStringLiteral("hidden"), QStringLiteral("shown")}));
    EXPECT_TRUE(shown(Page005));
}

// The terminals note beside the stator resistance shows the program's face at its design size,
// not a serif stand-in.
TEST_F(WizardMotorPagesTest, Page005TerminalsNoteUsesTheProgramsFont)
{
    QLabel* note = child<QLabel>(Page005, "Label31");
    EXPECT_EQ(QFontInfo(note->font()).family(), QFontInfo(QApplication::font()).family());
    EXPECT_DOUBLE_EQ(note->font().pointSizeF(), 9.75);
}

namespace {
struct SpeedBoxCase {
    Var copy;
    const char* typed;
    bool taken;
    std::int64_t copyAfter;   // the copy afterwards (a refused entry keeps the value)
};
// Before each case every copy of the page holds 500 (v0 and vN: 500 mm/s; the cm fields 50 cm).
const SpeedBoxCase SpeedBoxes[] = {
    {Var::ParSpeedV0, "12,5", true, 125},
    {Var::ParSpeedV0, "100", true, 1000},
    {Var::ParSpeedV0, "150", false, 500},
    {Var::ParSpeedV0, "-1", false, 500},
    {Var::ParSpeedVN, "0,05", true, 0},   // 0.5 mm/s: a half to the even 0
    {Var::ParSpeedVR, "64", false, 500},
    {Var::ParSpeedVR, "63", true, 630},
    {Var::ParSpeedV1, "100,4", true, 1000},
    {Var::ParSpeedV1, "100,5", true, 1000},   // halves to the even neighbour
    {Var::ParSpeedV1, "101,5", true, 1020},
    {Var::ParSpeedV2, "400", true, 4000},
    {Var::ParSpeedV3, "401", false, 500},
    {Var::ParAccelerationV1, "abc", false, 500},
    {Var::ParAccelerationV2, "", false, 500},
    {Var::ParDecelerationV3, "150", true, 1500},
    {Var::ParDecelerationV1, "151", false, 500},
};
}

// The box-leave table of page 006 under a German locale.
TEST_F(WizardMotorPagesTest, Page006BoxLeaveTable)
{
    reachMotorPage({1, 2, 3});
    page(Page005)->forwardButton()->click();
    ASSERT_TRUE(shown(Page006));
    for (const SpeedBoxCase& c : SpeedBoxes) {
        for (const Var* row : {WizardPage006::SpeedRows[0], WizardPage006::SpeedRows[1],
                               WizardPage006::SpeedRows[2]})
            for (int i = 0; i < 3; ++i)
                wizard.sink().store(row[i], 500);
        for (Var var : {Var::ParSpeedV0, Var::ParSpeedVN, Var::ParSpeedVR})
            wizard.sink().store(var, 500);
        speeds()->showWorkingCopy();
        reporter.boxes.clear();
        ValuePair& p = pair(Page006, c.copy);
        ASSERT_TRUE(p.box()->isEnabled()) << c.copy;
        enterBox(p.box(), QString::fromUtf8(c.typed));
        EXPECT_EQ(reporter.boxes.size(), c.taken ? 0 : 1) << c.copy << " " << c.typed;
        if (!c.taken && !reporter.boxes.isEmpty()) {
            EXPECT_EQ(reporter.boxes[0].text, Standard);
            EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Falsche Eingabe !"));
        }
        EXPECT_EQ(wizard.sink().value(c.copy), c.copyAfter) << c.copy << " " << c.typed;
    }
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_EQ(blink.calls, 0);
}

// Only v2 ticked on page 004: only the v2 row can be edited, the others show their values
// greyed; ticking v3 later releases its row. The deceleration at v0 is shown, not edited.
TEST_F(WizardMotorPagesTest, Page006RowsFollowPage004AndTheDecelerationAtV0IsShownOnly)
{
    QByteArray img = fixtureImage(2, 1);
    sim::putU16(img, 82, 505);   // deceleration at v0, mm/s²
    sim::putU16(img, 30, 1500);   // v3, mm/s
    sim::fixImageCheckByte(img);
    load(img);
    reachMotorPage({2});
    page(Page005)->forwardButton()->click();
    ASSERT_TRUE(shown(Page006));
    for (int speed = 1; speed <= 3; ++speed)
        for (Var var : WizardPage006::SpeedRows[speed - 1]) {
            ValuePair& p = pair(Page006, var);
            EXPECT_EQ(p.bar()->isEnabled(), speed == 2) << var;
            EXPECT_EQ(p.box()->isEnabled(), speed == 2) << var;
            EXPECT_EQ(p.captionLabel()->isEnabled(), speed == 2) << var;
            EXPECT_EQ(p.unitLabel()->isEnabled(), speed == 2) << var;
        }
    EXPECT_EQ(pair(Page006, Var::ParSpeedV3).box()->text(), QStringLiteral("150"));
    EXPECT_TRUE(pair(Page006, Var::ParSpeedV0).box()->isEnabled());
    EXPECT_EQ(speeds()->decelerationV0Box()->text(), QStringLiteral("50,5"));
    EXPECT_TRUE(speeds()->decelerationV0Box()->isReadOnly());

    // Page 004 is reached back through page 005; v3 ticked there releases its row here.
    page(Page006)->backButton()->click();
    page(Page005)->backButton()->click();
    shaft()->speedBox(3)->click();
    for (Var var : WizardPage006::SpeedRows[2])
        EXPECT_TRUE(pair(Page006, var).box()->isEnabled()) << var;
    EXPECT_FALSE(pair(Page006, Var::ParSpeedV1).box()->isEnabled());
}

// "Fertigstellen" commits the pages' values (greyed ones as loaded), raises the write, and
// leaves the wizard with polling and the pause button back; the deceleration at v0 is not
// written back.
TEST_F(WizardMotorPagesTest, FinishCommitsThePagesAndRaisesTheWrite)
{
    reachMotorPage({2});
    enterBox(pair(Page005, Var::ParStatorResistance).box(), QStringLiteral("1500"));
    page(Page005)->forwardButton()->click();
    enterBox(pair(Page006, Var::ParSpeedV2).box(), QStringLiteral("160"));
    enterBox(pair(Page006, Var::ParSpeedV0).box(), QStringLiteral("12,5"));
    wizard.sink().store(Var::ParDecelerationV0, 999);
    page(Page006)->forwardButton()->click();
    const std::int64_t speedV1 = parameters.model().value(Var::ParSpeedV1);

    page(Page007)->finishButton()->click();
    const ParameterModel& m = parameters.model();
    EXPECT_EQ(m.value(Var::ParStatorResistance), 1500);
    EXPECT_EQ(m.value(Var::ParSpeedV2), 1600);
    EXPECT_EQ(m.value(Var::ParSpeedV0), 125);
    EXPECT_EQ(m.value(Var::ParSpeedV1), speedV1);
    EXPECT_EQ(m.value(Var::ParSpeedCtrlKp), 30);
    EXPECT_EQ(m.value(Var::ParSpeedCtrlKi), 80);
    EXPECT_EQ(m.value(Var::ParSpeedCtrlKd), 0);
    EXPECT_EQ(m.value(Var::ParSyncSpeed), 1500);
    EXPECT_NE(m.value(Var::ParDecelerationV0), 999);
    EXPECT_TRUE(st.req.WriteParamsRequest);
    EXPECT_TRUE(st.sw.ParamSetChanged);
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_FALSE(shown(Page007));
    EXPECT_TRUE(frame.isShown(FormName::Statusanzeige));
    EXPECT_TRUE(frame.control(Ctl::Command_Wizard).enabled);
    EXPECT_EQ(frame.field(Fld::Command_Pause).toolTip, QStringLiteral("Pause"));
    EXPECT_FALSE(wizard.flow().running());
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// A stator resistance changed and cancelled leaves the model; the next entry shows the model
// again, also the slip box and the rated speed's range.
TEST_F(WizardMotorPagesTest, CancelOnPage005LeavesTheModelAndTheNextEntryShowsItAgain)
{
    reachMotorPage();
    const ParameterModel before = parameters.model();
    enterBox(pair(Page005, Var::ParStatorResistance).box(), QStringLiteral("1500"));
    moveBar(bar005(Var::ParRatedFrequency), 40);
    page(Page005)->cancelButton()->click();
    EXPECT_EQ(parameters.model(), before);
    enter();
    EXPECT_EQ(pair(Page005, Var::ParStatorResistance).box()->text(), QStringLiteral("1200"));
    EXPECT_EQ(bar005(Var::ParRatedSpeed)->maximum(), 1500);
    EXPECT_EQ(bar005(Var::ParRatedSpeed)->value(), 1440);
    EXPECT_EQ(slip(), QStringLiteral("4,0"));
}
