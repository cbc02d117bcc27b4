// One change tracker for every page: ParamSetChanged and the blinking follow "any edit
// pending", and an edit back at its reference withdraws only its own mark.
#include <gtest/gtest.h>

#include "param_fakes.h"
#include "parameters/change_tracker.h"

namespace {
struct Tracker : ::testing::Test {
    ProgramState st;
    FakeBlink blink;
    ParameterClients clients = [this] {
        ParameterClients c;
        c.blink = &blink;
        return c;
    }();
    ChangeTracker changes{st, clients};
};
}

TEST_F(Tracker, SetStaysChangedUntilTheLastSourceSettles)
{
    changes.markChanged("Text_neues_Paßwort");
    changes.markChanged("Text1");
    EXPECT_TRUE(st.sw.ParamSetChanged);
    EXPECT_TRUE(blink.on);

    changes.settleAtReference("Text_neues_Paßwort");
    EXPECT_FALSE(changes.isPending("Text_neues_Paßwort"));
    EXPECT_TRUE(changes.isPending("Text1"));
    EXPECT_TRUE(st.sw.ParamSetChanged);   // another edit is still unsent
    EXPECT_TRUE(blink.on);

    changes.settleAtReference("Text1");
    EXPECT_FALSE(changes.anyPending());
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_FALSE(blink.on);
}

TEST_F(Tracker, ClearingTheMarksLeavesTheSwitchesToTheCaller)
{
    changes.markChanged("Text1");
    changes.clearMarks();   // a load: the loader sets the switches itself
    EXPECT_FALSE(changes.anyPending());
    EXPECT_TRUE(st.sw.ParamSetChanged);
    EXPECT_TRUE(changes.isBlinking());
    changes.markChanged("Text2");
    changes.settleAtReference("Text2");
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_FALSE(changes.isBlinking());
}

TEST_F(Tracker, VariablesAndControlsAreMarkedOneByOne)
{
    changes.markChanged(Var::ParSpeedV3);
    changes.markChanged("Text1");
    EXPECT_TRUE(changes.isPending(Var::ParSpeedV3));
    EXPECT_FALSE(changes.isPending(Var::ParSpeedV2));
    EXPECT_FALSE(changes.isPending("ParSpeedV3"));   // a variable is no control

    changes.settleAtReference(Var::ParSpeedV3);
    EXPECT_FALSE(changes.isPending(Var::ParSpeedV3));
    EXPECT_TRUE(st.sw.ParamSetChanged);   // the control's edit is still unsent
    EXPECT_TRUE(blink.on);
    changes.markChanged(Var::ParSpeedV2);
    changes.settleAtReference("Text1");
    EXPECT_TRUE(st.sw.ParamSetChanged);   // and now the variable's
    changes.clearMarks();
    EXPECT_FALSE(changes.isPending(Var::ParSpeedV2));
    EXPECT_FALSE(changes.anyPending());
    changes.markChanged(Var::ParSpeedV1);
    changes.settleAtReference(Var::ParSpeedV1);
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_FALSE(blink.on);
}

TEST_F(Tracker, ALoadOrAConfirmedWriteSettlesEveryEdit)
{
    const std::pair<const char*, void (ChangeTracker::*)()> ends[] = {
        {"loaded", &ChangeTracker::loaded}, {"write confirmed", &ChangeTracker::writeConfirmed}};
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        changes.markChanged(Var::ParSpeedV3);
        changes.markChanged("Text1");
        (changes.*end)();
        EXPECT_FALSE(changes.anyPending());
        EXPECT_FALSE(st.sw.ParamSetChanged);
        EXPECT_FALSE(blink.on);

        // No mark from before holds the set changed once a new edit is back at its reference.
        changes.markChanged(Var::ParSpeedV1);
        EXPECT_TRUE(st.sw.ParamSetChanged);
        changes.settleAtReference(Var::ParSpeedV1);
        EXPECT_FALSE(st.sw.ParamSetChanged);
        EXPECT_FALSE(blink.on);
    }
}
