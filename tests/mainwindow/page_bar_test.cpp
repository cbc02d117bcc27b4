// The main window's page bar over a small page: its commands apply an entry still held in a box
// before they act, and a refused entry stops them.
#include "common/command_table.h"
#include "common/frame_names.h"
#include "fake_frame_services.h"
#include "mainwindow/main_window_logic.h"
#include "pages/families_fixture.h"
#include "support/control_print.h"

namespace {
// The main window's page bar over the page: its commands apply an entry still in a box first.
struct PageBar : Families, PendingEdits {
    AppContext ctx{reporter};
    FrameModel frame;
    FakeFrameServices services;
    MainWindowLogic logic{ctx, frame, services};
    CommandTable commands{frame};

    bool applyPendingEdits() override { return page.applyPendingEdits(); }

    void SetUp() override
    {
        Families::SetUp();
        logic.addPendingEdits(*this);
        logic.addCommands(commands);
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);
        ASSERT_TRUE(commands.run(Ctl::Menü_Parameter_Geräteparameter));
    }
};
}

TEST_F(PageBar, AWriteTakesTheEntryStillInTheBoxFirst)
{
    typeInto(pair(Plain).box(), QStringLiteral("150"));   // still in the box, not left
    ASSERT_TRUE(commands.run(Ctl::Command_Übernehmen));
    EXPECT_EQ(sink.values[Plain], 150);
    EXPECT_TRUE(ctx.state.req.WriteParamsRequest);
}

TEST_F(PageBar, ARefusedEntryStopsWriteDiscardSwitchAndClose)
{
    for (Ctl command : {Ctl::Command_Übernehmen, Ctl::Command_Esc, Ctl::Command_STS,
                        Ctl::Command_Schließen}) {
        reporter.boxes.clear();
        services.calls.clear();
        typeInto(pair(Plain).box(), QStringLiteral("999"));
        commands.run(command);
        EXPECT_EQ(reporter.boxes.size(), 1) << command;
        EXPECT_FALSE(ctx.state.req.WriteParamsRequest) << command;
        EXPECT_FALSE(services.calls.contains("Parameter_wiederherstellen")) << command;
        EXPECT_TRUE(frame.isShown(FormName::Geräteparameter)) << command;
        EXPECT_FALSE(frame.isShown(FormName::Statusanzeige)) << command;
        EXPECT_EQ(sink.values[Plain], 120) << command;
    }
    // A good entry lets the switch act.
    typeInto(pair(Plain).box(), QStringLiteral("60"));
    commands.run(Ctl::Command_STS);
    EXPECT_EQ(sink.values[Plain], 60);
    EXPECT_TRUE(frame.isShown(FormName::Störstop));
    EXPECT_FALSE(frame.isShown(FormName::Geräteparameter));
}
