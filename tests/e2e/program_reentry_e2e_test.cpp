// A box raised inside a polling tick holds nothing: the tick ends, the link goes on polling and
// the watchdog stays quiet, however long the box stays on screen; the same box is not opened a
// second time while it is there.
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "support/qt_print.h"

namespace {

TEST_F(ProgramE2E, ABoxOfATickHoldsNeitherThePollingNorTheWatchdog)
{
    useVirtualTime();
    reporter.leaveNoticesOpen(true);   // nobody clicks
    // Every parameter reply fails its sum: no set is accepted, so a write is refused with a box.
    sim::Faults badSet;
    badSet.badSum = true;
    badSet.onlyFor = QStringLiteral("AP?");
    sim.setFaults(badSet);
    program->start();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(p->st.sw.Online);
    ASSERT_EQ(p->st.sw.StartupInProgress, 0);
    ASSERT_FALSE(p->params.hasAcceptedSet());

    const QString refused = QStringLiteral("Kein Parametersatz geladen - nichts gesendet !");
    p->st.req.raise(Request::WriteParams);
    ASSERT_TRUE(runUntil([&] { return !reporter.boxes.isEmpty(); }, 2000));
    EXPECT_EQ(reporter.boxes.first().text, refused);
    EXPECT_FALSE(reporter.boxes.first().waited);

    // Longer than the watchdog's 5 s with the box on screen: polling goes on, no restart.
    sim.clearCommands();
    bool restarted = false;
    runUntil([&] {
        restarted = restarted || p->st.sw.StartupInProgress != 0;
        return false;
    }, 6000);
    EXPECT_FALSE(restarted);
    EXPECT_GE(sim.commands().count("AZ?"), 10) << sim.commands().join(' ').toStdString();
    EXPECT_TRUE(p->st.sw.Online);

    // Refused again while its box is still there: no second box.
    p->st.req.raise(Request::WriteParams);
    runFor(1000);
    EXPECT_FALSE(p->st.req.WriteParamsRequest);
    EXPECT_EQ(reporter.boxes.size(), 1) << boxTexts().toStdString();
    EXPECT_EQ(reporter.onScreen().size(), 1);
}

}
