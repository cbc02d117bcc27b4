// The efficiency page's window on its model: the boxes show the model, the buttons and bars act
// on it, a dragged bar computes only when it is let go, an entry is checked when its box is
// left, and the live status's values appear as they come.
#include <gtest/gtest.h>

#include <QPushButton>

#include "pages_motor/ui/form_wirkungsgradbestimmung.h"
#include "pages/page_test_support.h"

namespace {
struct EfficiencyForm : ::testing::Test {
    LocaleScope locale = german();
    RecordingReporter reporter;
    EfficiencyPage page{reporter};
    Form_Wirkungsgradbestimmung form{page};

    QString shown(EfficiencyBox b) const { return form.box(b)->text(); }
    // Both runs taken over from values the live status wrote.
    void measureBothRuns()
    {
        page.setLastTripMeans(QStringLiteral("7,2"), QStringLiteral("1"));
        form.Command1()->click();
        page.setLastTripMeans(QStringLiteral("1,5"), QStringLiteral("0,98"));
        form.Command2()->click();
    }
};
}

TEST_F(EfficiencyForm, ShowsTheDesignValuesWithTheBarsTopAtTheirMinimum)
{
    EXPECT_EQ(form.Text7()->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Text9()->text(), QStringLiteral("93"));
    EXPECT_EQ(form.VScroll1()->value(), 0);
    EXPECT_EQ(form.VScroll1()->maximum(), 500);
    EXPECT_TRUE(form.VScroll1()->invertedAppearance());   // 500 kg at the top
    EXPECT_EQ(form.VScroll2()->minimum(), 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lorvex4  -  Wirkungsgradbestimmung"));
}

TEST_F(EfficiencyForm, ButtonsTakeOverTheRunsAndTheLoadedOneComputes)
{
    page.setLastTripMeans(QStringLiteral("7,2"), QStringLiteral("1"));
    EXPECT_EQ(shown(EfficiencyBox::LastPower), QStringLiteral("7,2"));
    form.Command1()->click();
    EXPECT_EQ(shown(EfficiencyBox::EmptyPower), QStringLiteral("7,2"));
    EXPECT_TRUE(shown(EfficiencyBox::LastPower).isEmpty());
    form.VScroll1()->setValue(400);
    EXPECT_EQ(form.Text7()->text(), QStringLiteral("400"));
    EXPECT_TRUE(reporter.boxes.isEmpty());   // no loaded run yet: the bar says nothing
    page.setLastTripMeans(QStringLiteral("1,5"), QStringLiteral("0,98"));
    form.Command2()->click();
    EXPECT_EQ(shown(EfficiencyBox::Result), QStringLiteral("73,3"));
    form.Command3()->click();
    EXPECT_TRUE(shown(EfficiencyBox::LastSpeed).isEmpty());
}

TEST_F(EfficiencyForm, ADraggedPayloadComputesWhenLetGo)
{
    measureBothRuns();
    EXPECT_EQ(shown(EfficiencyBox::Result), QStringLiteral("00,0"));
    form.VScroll1()->setSliderDown(true);
    form.VScroll1()->setValue(400);
    EXPECT_EQ(form.Text7()->text(), QStringLiteral("400"));
    EXPECT_EQ(shown(EfficiencyBox::Result), QStringLiteral("00,0"));
    form.VScroll1()->setSliderDown(false);
    EXPECT_EQ(shown(EfficiencyBox::Result), QStringLiteral("73,3"));
}

TEST_F(EfficiencyForm, TypedEntriesAreCheckedWhenLeft)
{
    measureBothRuns();
    typeInto(form.Text7(), QStringLiteral("400"));
    page.setLastTripMeans(QStringLiteral("6,1"), QStringLiteral("1"));   // a poll meanwhile
    EXPECT_EQ(form.Text7()->text(), QStringLiteral("400"));               // the entry stays
    EXPECT_EQ(page.payloadKg(), 0);
    leave(form.Text7());
    EXPECT_EQ(page.payloadKg(), 400);
    EXPECT_EQ(form.VScroll1()->value(), 400);
    EXPECT_EQ(shown(EfficiencyBox::Result), QStringLiteral("73,3"));

    typeInto(form.Text9(), QStringLiteral("0"));
    pressEnter(form.Text9());
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(form.Text9()->text(), QStringLiteral("93"));
}

TEST_F(EfficiencyForm, RunBoxesTypedIntoReachTheModel)
{
    typeInto(form.box(EfficiencyBox::LoadPower), QStringLiteral("2,5"));
    EXPECT_EQ(page.text(EfficiencyBox::LoadPower), QStringLiteral("2,5"));
    EXPECT_TRUE(form.box(EfficiencyBox::LastPower)->isReadOnly());
    EXPECT_TRUE(form.box(EfficiencyBox::Result)->isReadOnly());
}
