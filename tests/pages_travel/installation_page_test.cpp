// The installation page loaded from a fixture image: its entries checked against the shown
// ranges with the page's own message, the encoder choice greying the pulses pair, the stopping
// distance blinking while its thumb is dragged, the minimum braking distances and too-short marks
// of the last status record, and the button to the calibration page.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "pages/page_test_support.h"
#include "pages_travel/braking_distance_marks.h"
#include "pages_travel/installation_page_table.h"
#include "pages_travel/ui/form_anlagenparameter.h"

namespace {
// The base colour of a distance box marked too short.
const QColor Red(255, 0, 0);

// The braking and stopping distances are stored in millimetres. 805 shows as "80,5" with its bar
// at 80.
ParameterImage installationImage()
{
    ParameterImage img;
    setU16(img, 16, 1024);   // pulses per revolution
    setU16(img, 20, 1900);   // braking distances v3, v2, v1, stopping distance v0 (mm)
    setU16(img, 22, 1300);
    setU16(img, 24, 805);    // no whole cm
    setU16(img, 26, 120);
    setU16(img, 28, 10);
    setU16(img, 50, 300);
    img.set(180, 20);
    img.set(181, 5);
    img.set(190, 40);
    // One track, so Option_einspurig is checked after loading.
    img.set(191, 1);         // one track
    setU16(img, 376, 630);
    setU16(img, 378, 700);
    setU16(img, 394, 150);
    return img;
}

struct InstallationPageTest : ::testing::Test {
    LocaleScope locale = german();
    ParameterRig rig;
    Form_Anlagenparameter page{rig.sink, rig.reporter};
    int shown = 0;
    int dragBlinks = 0;
    int calibrationRequests = 0;

    void SetUp() override
    {
        // These callbacks only count calls, so the tests can see when the page reports shown
        // values, a drag blink or a calibration request.
        page.setValuesShown([this] { ++shown; });
        page.setDragBlink([this] { ++dragBlinks; });
        page.setCalibrationRequested([this] { ++calibrationRequests; });
        rig.load(installationImage());
        page.load();
        // Reset after loading, so later counts include only what each test does, whatever loading
        // reported.
        shown = 0;
    }
    ValuePair& pair(Var var) { return page.families().pair(var); }
    QRadioButton* option(const char* name)
    {
        return page.findChild<QRadioButton*>(QString::fromUtf8(name));
    }
    // Types into the pair's box and leaves it; true when no message answered.
    bool enter(Var var, const QString& text)
    {
        // The reporter keeps every earlier message, so acceptance is judged by whether the count
        // grew.
        const qsizetype boxes = rig.reporter.boxes.size();
        typeInto(pair(var).box(), text);
        leave(pair(var).box());
        return rig.reporter.boxes.size() == boxes;
    }
};
}

TEST_F(InstallationPageTest, ShowsTheSetWithEveryControlInItsFrame)
{
    EXPECT_EQ(page.objectName(), QStringLiteral("Form_Anlagenparameter"));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Lorvex4 - Anlagenparameter"));
    const struct {
        const char* frame;
        std::vector<const char*> controls;
    } frames[] = {
        {"Frame4", {"Option_ohneGeber", "Option_einspurig", "Option_zweispurig"}},
        {"Frame1", {"HScroll_ImpUmdr", "Text_ImpUmdr"}},
        {"Frame3", {"Text_Bremswegv3", "Text_Bremswegv2", "Text_Bremswegv1", "Text_Haltewegv0",
                    "Text_TürzoneKorr", "Text_FreigabeTür", "Text_Haltetoleranz",
                    "Text_Bremsweg_v3_SOLL", "Text_Bremsweg_v2_SOLL", "Text_Bremsweg_v1_SOLL"}},
        {"Frame6", {"Text_Signallaufzeit", "Text_Signalwechselzeit"}},
        {"Frame7", {"Command_Streckeneichung"}},
        {"Frame5", {"Text_Nennlast", "Text_Kabinengewicht", "Text_JMotorAntrieb"}},
    };
    // Each control must be a descendant of its frame, not merely somewhere on the page.
    for (const auto& f : frames) {
        auto* frame = page.findChild<QGroupBox*>(QString::fromUtf8(f.frame));
        ASSERT_NE(frame, nullptr) << f.frame;
        for (const char* c : f.controls)
            EXPECT_NE(frame->findChild<QWidget*>(QString::fromUtf8(c)), nullptr)
                << c << " in " << f.frame;
    }
    // Box and bar can differ in scale: a stopping distance of 120 mm shows as "12" with its bar at
    // 120, and an inertia of 150 as "0,15" with its bar at 150.
    const struct {
        Var var;
        const char* text;
        int position;
    } shownValues[] = {
        {Var::ParEncoderPulsesPerRev, "1024", 1024}, {Var::ParBrakingDistanceV3, "190", 190},
        {Var::ParBrakingDistanceV1, "80,5", 80},     {Var::ParStoppingDistanceV0, "12", 120},
        {Var::ParDoorReleaseSpeed, "30", 30},        {Var::ParDriveInertia, "0,15", 150},
        {Var::ParSignalChangeTime, "40", 40},
    };
    for (const auto& v : shownValues) {
        EXPECT_EQ(pair(v.var).box()->text(), QString::fromUtf8(v.text)) << v.var;
        EXPECT_EQ(pair(v.var).bar()->value(), v.position) << v.var;
    }
    EXPECT_TRUE(option("Option_einspurig")->isChecked());
    // Loading does not mark the set as changed.
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    // The minimum distances wait for the first status record.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(page.minimumBox(n)->text().isEmpty()) << n;
}

// No caption or box sits on a frame's caption and border line ("Wege im Schacht" has its row
// of captions right under it), in either language's captions.
TEST_F(InstallationPageTest, EveryControlLiesBelowItsFramesCaption)
{
    // controlsOverFrameEdges lists the offending controls, so an empty list means none overlap.
    EXPECT_EQ(controlsOverFrameEdges(page), QStringList());
}

TEST_F(InstallationPageTest, EntriesAreCheckedAgainstTheShownRangesWithThePagesMessage)
{
    // Among the cases, 20 is the largest inertia taken (stored as 20000), while "20,001" and "21"
    // are refused. A braking distance of 350 cm is stored as 3500 mm.
    const struct {
        Var var;
        const char* typed;
        std::optional<std::int64_t> stored;   // nothing: refused, the value stays
    } cases[] = {
        {Var::ParStoppingDistanceV0, "25", std::nullopt},
        {Var::ParStoppingDistanceV0, "12,5", 125},
        {Var::ParDriveInertia, "20", 20000},
        {Var::ParDriveInertia, "20,001", std::nullopt},
        {Var::ParDriveInertia, "21", std::nullopt},
        {Var::ParEncoderPulsesPerRev, "0", std::nullopt},
        {Var::ParDoorReleaseSpeed, "0", std::nullopt},
        {Var::ParBrakingDistanceV2, "350", 3500},
        {Var::ParBrakingDistanceV2, "1001", std::nullopt},
    };
    for (const auto& c : cases) {
        // Kept so that a refused entry can be checked against it: the model keeps it, and the box
        // is rewritten from it.
        const std::int64_t before = rig.model.value(c.var);
        const bool taken = enter(c.var, QString::fromUtf8(c.typed));
        EXPECT_EQ(taken, c.stored.has_value()) << c.var << " " << c.typed;
        EXPECT_EQ(rig.model.value(c.var), c.stored.value_or(before)) << c.var << " " << c.typed;
        if (!taken) {
            const ReportedBox& box = rig.reporter.boxes.last();
            EXPECT_EQ(box.text, QStringLiteral("Eingabe nicht im gültigen Zahlenbereich!"));
            EXPECT_EQ(box.title, QStringLiteral("Falsche Eingabe !"));
            // The box goes back to the text of the earlier value, formatted by displayText for
            // that field.
            EXPECT_EQ(pair(c.var).box()->text(), displayText(pair(c.var).field(), before));
        }
    }
    // The accepted entries among the cases marked the set as changed.
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
}

TEST_F(InstallationPageTest, WithoutAnEncoderThePulsesPairIsGreyedAndKeepsItsValue)
{
    ValuePair& pulses = pair(Var::ParEncoderPulsesPerRev);
    EXPECT_TRUE(pulses.bar()->isEnabled());
    // Without an encoder, the track count becomes 0 and the pulses bar and box are disabled, while
    // the caption stays enabled.
    option("Option_ohneGeber")->click();
    EXPECT_EQ(rig.model.value(Var::ParEncoderTracks), 0);
    EXPECT_FALSE(pulses.bar()->isEnabled());
    EXPECT_FALSE(pulses.box()->isEnabled());
    EXPECT_TRUE(pulses.captionLabel()->isEnabled());
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_EQ(shown, 1);   // the speed-controller page follows the choice
    const ParameterImage out = rig.encoded(installationImage());
    // The pulses value stays in the encoded image (1024, low byte first), while byte 191 goes out
    // as 0.
    EXPECT_EQ(out.at(16) | out.at(17) << 8, 1024);
    EXPECT_EQ(out.at(191), 0);

    // Two tracks enable the pair again, showing the value it kept.
    option("Option_zweispurig")->click();
    EXPECT_TRUE(pulses.bar()->isEnabled());
    EXPECT_EQ(pulses.box()->text(), QStringLiteral("1024"));

    // A loaded set decides the enabling as well, whatever was chosen before.
    ParameterImage none = installationImage();
    // The loaded set has no tracks, so loading alone disables the pair and checks
    // Option_ohneGeber.
    none.set(191, 0);
    rig.load(none);
    page.load();
    EXPECT_FALSE(pulses.bar()->isEnabled());
    EXPECT_TRUE(option("Option_ohneGeber")->isChecked());
}

TEST_F(InstallationPageTest, TheStoppingDistanceBlinksWhileItsThumbIsDragged)
{
    QScrollBar* bar = pair(Var::ParStoppingDistanceV0).bar();
    // While the thumb is held down, the value reaches the model and the drag blink fires, but the
    // set is marked only on release.
    bar->setSliderDown(true);
    bar->setSliderPosition(150);
    EXPECT_EQ(dragBlinks, 1);
    EXPECT_EQ(rig.model.value(Var::ParStoppingDistanceV0), 150);
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
    bar->setSliderDown(false);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);

    // Other thumbs do not blink before they are released.
    QScrollBar* other = pair(Var::ParBrakingDistanceV1).bar();
    // A thumb other than the stopping distance's does not trigger the drag blink.
    other->setSliderDown(true);
    other->setSliderPosition(90);
    EXPECT_EQ(dragBlinks, 1);
    other->setSliderDown(false);
}

TEST_F(InstallationPageTest, MinimumDistancesAndMarksFollowTheLastStatusRecord)
{
    BrakingDistanceMarks marks;
    // Minimum distances are indexed 1 to 3, and too-short flags 0 to 3. Index 0 is the stopping
    // distance, matching the order of the boxes below.
    marks.setMinBrakingDistance(3, QStringLiteral("150"));
    marks.setMinBrakingDistance(1, QStringLiteral("82,5"));
    marks.setBrakingDistanceTooShort(0, true);
    marks.setBrakingDistanceTooShort(3, true);
    page.showBrakingDistanceMarks(marks);
    EXPECT_EQ(page.minimumBox(3)->text(), QStringLiteral("150"));
    EXPECT_EQ(page.minimumBox(1)->text(), QStringLiteral("82,5"));
    EXPECT_TRUE(page.minimumBox(3)->isReadOnly());
    const char* const boxes[] = {"Text_Haltewegv0", "Text_Bremswegv1", "Text_Bremswegv2",
                                 "Text_Bremswegv3"};
    const bool red[] = {true, false, false, true};
    for (int n = 0; n < 4; ++n) {
        auto* box = page.findChild<QLineEdit*>(QString::fromUtf8(boxes[n]));
        EXPECT_EQ(box->palette().color(QPalette::Base) == Red, red[n]) << boxes[n];
    }

    // Enlarging a marked distance leaves the mark until the next record.
    EXPECT_TRUE(enter(Var::ParBrakingDistanceV3, QStringLiteral("400")));
    EXPECT_EQ(pair(Var::ParBrakingDistanceV3).box()->palette().color(QPalette::Base), Red);
    marks.setBrakingDistanceTooShort(3, false);
    page.showBrakingDistanceMarks(marks);
    EXPECT_NE(pair(Var::ParBrakingDistanceV3).box()->palette().color(QPalette::Base), Red);
}

TEST_F(InstallationPageTest, TheCalibrationButtonTakesAPendingEntryFirst)
{
    page.Command_Streckeneichung()->click();
    EXPECT_EQ(calibrationRequests, 1);

    // A refused entry still in its box keeps the page.
    typeInto(pair(Var::ParDoorReleaseSpeed).box(), QStringLiteral("99"));
    page.Command_Streckeneichung()->click();
    EXPECT_EQ(calibrationRequests, 1);
    EXPECT_EQ(rig.reporter.boxes.size(), 1);

    // 45 is accepted and stored as 450, and then the request goes ahead.
    typeInto(pair(Var::ParDoorReleaseSpeed).box(), QStringLiteral("45"));
    page.Command_Streckeneichung()->click();
    EXPECT_EQ(calibrationRequests, 2);
    EXPECT_EQ(rig.model.value(Var::ParDoorReleaseSpeed), 450);
}
