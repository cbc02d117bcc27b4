// The travel-curve page: its entries in the shown ranges of each scale kind, the deceleration at
// v0 shown and never edited, the installed and minimum braking distances, and the right click on
// a curve-shape option that asks for its picture without choosing the shape.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "pages/page_test_support.h"
#include "pages_travel/braking_distance_marks.h"
#include "pages_travel/ui/form_fahrparameter.h"

namespace {
// Speeds and accelerations are 16-bit fields in mm/s and mm/s². The page shows them in cm/s and
// cm/s², so vR's 300 appears as 30 and the deceleration's 305 as 30,5.
ParameterImage travelImage()
{
    ParameterImage img;
    setU16(img, 30, 1600);   // v3, v2, v1 (mm/s)
    setU16(img, 32, 1000);
    setU16(img, 34, 630);
    setU16(img, 36, 80);     // v0
    setU16(img, 42, 300);    // vR
    setU16(img, 82, 305);    // deceleration v0, mm/s²
    setU16(img, 86, 100);    // start acceleration
    setU16(img, 20, 1900);   // braking distances v3, v2, v1 of the installation
    setU16(img, 22, 1305);
    setU16(img, 24, 800);
    img.set(183, 1);
    img.set(184, 60);
    img.set(185, 3);
    return img;
}

struct TravelCurvePageTest : ::testing::Test {
    // German locale: the typed entries below use a decimal comma.
    LocaleScope locale = german();
    ParameterRig rig;
    Form_Fahrparameter page{rig.sink, rig.reporter};
    // Collects, in order, each curve kind the page asks a picture for.
    QList<CurveKind> requested;

    void SetUp() override
    {
        // The page reports picture requests only through this callback, so the tests read
        // requested instead of opening anything.
        page.setCurveRequested([this](CurveKind k) { requested << k; });
        rig.load(travelImage());
        page.load();
    }
    // Gives the box and the bar that belong to one variable.
    ValuePair& pair(Var var) { return page.families().pair(var); }
    QRadioButton* option(const char* name)
    {
        return page.findChild<QRadioButton*>(QString::fromUtf8(name));
    }
};
}

TEST_F(TravelCurvePageTest, EntriesFollowTheScaleKindsAndShownRanges)
{
    // Rows run in order on one model, so a refused row is shown against what an earlier row
    // stored. For example, "100,06" puts the box back to the 100 stored by "100,05".
    const struct {
        Var var;
        const char* typed;
        std::optional<std::int64_t> stored;   // nothing: refused, the value stays
        const char* shown;                    // the box afterwards
    } cases[] = {
        {Var::ParSpeedV0, "12,34", 123, "12,3"},
        {Var::ParSpeedV0, "12,36", 124, "12,4"},
        {Var::ParSpeedV0, "100,05", 1000, "100"},
        {Var::ParSpeedV0, "100,06", std::nullopt, "100"},
        {Var::ParSpeedV0, "150", std::nullopt, "100"},
        {Var::ParSpeedVN, "150", std::nullopt, "0"},
        {Var::ParStartSpeed, "10,1", std::nullopt, "0"},
        {Var::ParStartSpeed, "7,5", 75, "7,5"},
        {Var::ParSpeedVR, "64", std::nullopt, "30"},
        {Var::ParSpeedVR, "63", 630, "63"},
        {Var::ParSpeedV3, "250", 2500, "250"},
        {Var::ParAccelerationV2, "151", std::nullopt, "0"},
        {Var::ParStartAcceleration, "0", std::nullopt, "10"},
        {Var::ParStartAcceleration, "1", 10, "1"},
        {Var::ParStartRampTime, "4000", 4000, "4000"},
        {Var::ParDecelRounding, "101", std::nullopt, "0"},
    };
    for (const auto& c : cases) {
        const std::int64_t before = rig.model.value(c.var);
        const qsizetype boxes = rig.reporter.boxes.size();
        typeInto(pair(c.var).box(), QString::fromUtf8(c.typed));
        leave(pair(c.var).box());
        // A message box is recorded exactly when the entry is refused, and never for an accepted
        // one.
        EXPECT_EQ(rig.reporter.boxes.size() > boxes, !c.stored) << c.var << " " << c.typed;
        // Speeds are stored in tenths of the shown unit and rounded. "12,34" is 123.4 and is
        // stored as 123, while "12,36" becomes 124. "100,05" gives 1000 and stays in range, but
        // "100,06" rounds to 1001 and is refused.
        EXPECT_EQ(rig.model.value(c.var), c.stored.value_or(before)) << c.var << " " << c.typed;
        // After a refusal the box shows the model value again. vR's "64" goes back to 30 from the
        // fixture's 300, and the start acceleration's "0" goes back to 10.
        EXPECT_EQ(pair(c.var).box()->text(), QString::fromUtf8(c.shown)) << c.var << " " << c.typed;
    }
}

TEST_F(TravelCurvePageTest, WithADecimalPointAnEntryJustAboveTheRangeIsRefused)
{
    // Unlike the German "100,05" row, 100.05 typed with a point is refused, and the model keeps
    // the fixture's 80.
    const LocaleScope point = english();
    typeInto(pair(Var::ParSpeedV0).box(), QStringLiteral("100.05"));
    leave(pair(Var::ParSpeedV0).box());
    EXPECT_EQ(rig.reporter.boxes.size(), 1);
    EXPECT_EQ(rig.model.value(Var::ParSpeedV0), 80);
}

TEST_F(TravelCurvePageTest, TheDecelerationAtV0IsShownAndNeverEdited)
{
    // The page value, in cm/s² with the decimals it needs.
    EXPECT_EQ(page.Text_Verzögerungv0()->text(), QStringLiteral("30,5"));
    EXPECT_TRUE(page.Text_Verzögerungv0()->isReadOnly());
    // The bar is disabled and stays at 10 whatever the value, so it never follows the box.
    EXPECT_FALSE(page.HScroll_Verzögerungv0()->isEnabled());
    EXPECT_EQ(page.HScroll_Verzögerungv0()->value(), 10);

    // 1200 mm/s² shows as "120": no decimal is shown when it is zero.
    rig.model.setValue(Var::ParDecelerationV0, 1200);
    page.load();
    EXPECT_EQ(page.Text_Verzögerungv0()->text(), QStringLiteral("120"));
    EXPECT_EQ(page.HScroll_Verzögerungv0()->value(), 10);
    // A load that changes the shown value does not mark the set changed.
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);
}

TEST_F(TravelCurvePageTest, ARightClickAsksForThePictureAndLeavesTheShape)
{
    // Option 3 of the acceleration frame and option 0 of the deceleration frame each queue one
    // request of their own curve kind.
    pressButton(option("Option_Beschleunigungskurve3"), Qt::RightButton);
    pressButton(option("Option_Verzögerungskurve0"), Qt::RightButton);
    EXPECT_EQ(requested, (QList<CurveKind>{CurveKind::Acceleration, CurveKind::Deceleration}));
    // The checked options and the model's shape stay as loaded, so a right click chooses nothing.
    EXPECT_TRUE(option("Option_Beschleunigungskurve1")->isChecked());
    EXPECT_TRUE(option("Option_Verzögerungskurve3")->isChecked());
    EXPECT_EQ(rig.model.value(Var::ParAccelCurveShape), 1);
    EXPECT_FALSE(rig.state.sw.ParamSetChanged);

    // A left click chooses, and asks for no picture.
    pressButton(option("Option_Beschleunigungskurve3"), Qt::LeftButton);
    // A left click stores the option's index, 3, as the shape and marks the set changed.
    EXPECT_EQ(rig.model.value(Var::ParAccelCurveShape), 3);
    EXPECT_TRUE(rig.state.sw.ParamSetChanged);
    EXPECT_EQ(requested.size(), 2);
    // Pictures come on a right click on the shape options alone.
    pressButton(pair(Var::ParSpeedV1).box(), Qt::RightButton);
    EXPECT_EQ(requested.size(), 2);
}

TEST_F(TravelCurvePageTest, BrakingDistancesOfTheInstallationAndTheMinimumsOfTheConverter)
{
    // As the installation page's bars stand: 1305 mm is 130.5 cm, which the bar shows as 130.
    const char* const installed[] = {nullptr, "80", "130", "190"};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(page.installedBox(n)->text(), QString::fromUtf8(installed[n])) << n;
        // Minimum boxes stay empty until marks are shown.
        EXPECT_TRUE(page.minimumBox(n)->text().isEmpty()) << n;
        EXPECT_TRUE(page.installedBox(n)->isReadOnly());
    }
    rig.model.setValue(Var::ParBrakingDistanceV2, 3500);
    // showInstalledDistances refreshes the boxes from the model, so 3500 mm gives 350.
    page.showInstalledDistances();
    EXPECT_EQ(page.installedBox(2)->text(), QStringLiteral("350"));

    BrakingDistanceMarks marks;
    // The minimum is passed as text and shown as given, comma included.
    marks.setMinBrakingDistance(2, QStringLiteral("120,5"));
    marks.setBrakingDistanceTooShort(2, true);
    page.showBrakingDistanceMarks(marks);
    EXPECT_EQ(page.minimumBox(2)->text(), QStringLiteral("120,5"));
    // Too short colours only distance 2's box red; box 1 keeps its palette.
    EXPECT_EQ(page.installedBox(2)->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_NE(page.installedBox(1)->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST(TravelCurvePageDesign, BeforeASetIsLoadedTheControlsHoldTheirDesignValues)
{
    // No set is loaded, so every control shows what the design gives it.
    ParameterRig rig;
    Form_Fahrparameter page{rig.sink, rig.reporter};
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Lorvex4 - Fahrkurven"));
    EXPECT_EQ(page.families().pair(Var::ParStartAcceleration).bar()->value(), 10);
    EXPECT_EQ(page.families().pair(Var::ParSpeedV1).bar()->value(), 0);
    // Before a load the v1 box is empty while its bar stands at 0.
    EXPECT_TRUE(page.families().pair(Var::ParSpeedV1).box()->text().isEmpty());
    // Option 2 is the design choice for both curve shapes.
    EXPECT_TRUE(page.findChild<QRadioButton*>(QStringLiteral("Option_Beschleunigungskurve2"))->isChecked());
    EXPECT_TRUE(page.findChild<QRadioButton*>(QStringLiteral("Option_Verzögerungskurve2"))->isChecked());
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(page.installedBox(n)->text().isEmpty());
    EXPECT_EQ(page.findChild<QRadioButton*>(QStringLiteral("Option_Verzögerungskurve1"))->toolTip(),
              QStringLiteral(" Click Right Mouse-Button for Info "));
}
