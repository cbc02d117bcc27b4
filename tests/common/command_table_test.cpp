// The command table: a command acts only through its gate (row, bar, view, control and menu);
// a window's own close runs it without the gate.
#include <gtest/gtest.h>

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"

namespace {
struct Commands : ::testing::Test {
    FrameModel frame;
    CommandTable table{frame};
    QStringList ran;

    void SetUp() override
    {
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);   // home view
        for (const char* name : {"Command4", "Menü_Parameter_Störstop", "Command_Schließen",
                                 "Menü_V25_Status", "Menü_Hilfe"}) {
            const QString n = QString::fromUtf8(name);
            table.add(n, [this, n] { ran << n; });
        }
    }
};
}

TEST_F(Commands, GateDecidesWhetherTheActionRuns)
{
    struct Case {
        const char* command;
        std::function<void(FrameModel&)> arrange;
        bool acts;
    };
    const Case cases[] = {
        {"Command4", [](FrameModel&) {}, true},
        {"Command4", [](FrameModel& f) { f.setEnabled("Command4", false); }, false},
        {"Command4", [](FrameModel& f) { f.setVisible("ButtonBar1", false); }, false},
        // home only: a page view hides the status display
        {"Command4", [](FrameModel& f) { f.setShown(FormName::Statusanzeige, false); }, false},
        {"Menü_Parameter_Störstop", [](FrameModel&) {}, true},
        {"Menü_Parameter_Störstop", [](FrameModel& f) { f.setEnabled("Menü_Parameter", false); }, false},
        // the page bar's close acts while its bar is shown
        {"Command_Schließen", [](FrameModel&) {}, false},
        {"Command_Schließen", [](FrameModel& f) { f.setVisible("ButtonBar2", true); }, true},
        // service menu: needs the service arrangement
        {"Menü_V25_Status", [](FrameModel&) {}, false},
        {"Menü_V25_Status", [](FrameModel& f) { f.arrangeByServiceMode(1); }, true},
        {"Menü_Hilfe", [](FrameModel& f) { f.setShown(FormName::Statusanzeige, false); }, true},
        // no gating row: never through the gate
        {"Command_unbekannt", [](FrameModel&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FrameModel frame;
        CommandTable table{frame};
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);
        bool ran = false;
        table.add(QString::fromUtf8(c.command), [&ran] { ran = true; });
        c.arrange(frame);
        EXPECT_EQ(table.run(QString::fromUtf8(c.command)), c.acts);
        EXPECT_EQ(ran, c.acts);
    }
}

TEST_F(Commands, GatedCommandWithoutActionActsAsNothing)
{
    EXPECT_TRUE(table.run(QStringLiteral("Command5")));   // the trip fetch: gated, not added here
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(Commands, InvokeSkipsTheGate)
{
    frame.setShown(FormName::Statusanzeige, false);   // the page bar's close is not reachable
    EXPECT_FALSE(table.run(QStringLiteral("Command_Schließen")));
    EXPECT_TRUE(table.invoke(QStringLiteral("Command_Schließen")));
    EXPECT_FALSE(table.invoke(QStringLiteral("Command5")));   // nothing added under this name
    EXPECT_EQ(ran, QStringList{QStringLiteral("Command_Schließen")});
}
