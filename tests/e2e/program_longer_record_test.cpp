// "Grafik holen" while the converter holds a longer trip than its status last said: the fetch
// goes out with the count the program has, and the converter sends its whole record, paced
// like the line on the program's clock. The line stays the reception's until the record's last
// byte, so the request that follows is answered: the parameter set asked for meanwhile (as a
// reconnect asks for it) is read without a time-out, and the polling after the graph is closed
// keeps the converter online.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace {

constexpr int CountSaid = 335;      // the samples the status names
constexpr int SamplesStored = 440;  // the samples it sends: 6090 bytes (3.2 s) more

struct NextRequest {
    const char* name;
    bool parameterSet;   // the parameter set asked for while the record comes in
    bool closeGraph;     // the graph closed as soon as it shows: the polling resumes
};
void PrintTo(const NextRequest& c, std::ostream* os) { *os << c.name; }

class ARecordLongerThanItsCount : public ProgramE2E, public ::testing::WithParamInterface<NextRequest> {
protected:
    bool graphShown()
    {
        QWidget* w = p->mainWindow.registry().existing(FormName::Fahrtaufzeichnung_Grafik);
        return w && w->isVisible();
    }
    QStringList commandsAfterTheFetch() const
    {
        const QStringList c = sim.commands();
        return c.mid(c.indexOf(QStringLiteral("AZA")) + 1);
    }
};

TEST_P(ARecordLongerThanItsCount, HoldsTheLineToItsLastByteAndTheNextRequestIsAnswered)
{
    useVirtualTime();
    sim.setClockPace({QStringLiteral("AZA")});
    sim.setTripSamples(sim::scriptedTripSamples(CountSaid, 8000));
    startAtHome();
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripSamplesAvailable == CountSaid; }, 4000));
    // A longer trip stored; the status still names the count before.
    sim.setReportedSampleCount(CountSaid);
    sim.setTripSamples(sim::scriptedTripSamples(SamplesStored, 9000));
    sim.clearCommands();

    bool wentOffline = false;
    const auto watch = [&] { wentOffline = wentOffline || !p->st.sw.Online; };
    ASSERT_TRUE(p->commands.run(Ctl::Command5));   // "Grafik holen"
    ASSERT_TRUE(runUntil([&] {
        watch();
        return program->link().line().reception().has_value();
    }, 2000)) << sim.commands().join(' ').toStdString();
    if (GetParam().parameterSet) {
        p->st.buf.ParamReadReplyBuffer.clear();
        p->st.req.raise(Request::ReadParams);
    }
    ASSERT_TRUE(runUntil([&] {
        watch();
        return graphShown();
    }, 20000)) << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    if (GetParam().closeGraph) {
        ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    }
    runUntil([&] {
        watch();
        return false;
    }, 8000);

    const QStringList after = commandsAfterTheFetch();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
    EXPECT_FALSE(wentOffline) << after.join(' ').toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("AV?"))) << after.join(' ').toStdString();
    if (GetParam().parameterSet) {
        EXPECT_TRUE(after.contains(QStringLiteral("AP?"))) << after.join(' ').toStdString();
        EXPECT_EQ(p->st.buf.ParamReadReplyBuffer, sim.replyFor("AP?"));
    }
    if (GetParam().closeGraph) {
        EXPECT_EQ(p->frame.view(), MainView::Home);
        EXPECT_GE(after.count(QStringLiteral("AZ?")), 4) << after.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Next, ARecordLongerThanItsCount,
                         ::testing::Values(NextRequest{"ParameterSetAskedMeanwhile", true, false},
                                           NextRequest{"PollingAfterTheGraphClosed", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
