// The command table: a command acts only through its gate (row, bar, view, control and menu);
// a window's own close runs it without the gate.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "support/control_print.h"

namespace {
// The table of a frame in the home view.
struct HomeTable {
    FrameModel frame;
    CommandTable table{frame};
    HomeTable()
    {
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);
    }
};

struct Commands : ::testing::Test, HomeTable {
    std::vector<Ctl> ran;

    void SetUp() override
    {
        for (Ctl c : {Ctl::Command4, Ctl::Menü_Parameter_Störstop, Ctl::Command_Schließen,
                      Ctl::Menü_V25_Status, Ctl::Menü_Hilfe})
            table.add(c, [this, c] { ran.push_back(c); });
    }
};
}

TEST_F(Commands, GateDecidesWhetherTheActionRuns)
{
    struct Case {
        Ctl command;
        std::function<void(FrameModel&)> arrange;
        bool acts;
    };
    const Case cases[] = {
        {Ctl::Command4, [](FrameModel&) {}, true},
        {Ctl::Command4, [](FrameModel& f) { f.setEnabled(Ctl::Command4, false); }, false},
        {Ctl::Command4, [](FrameModel& f) { f.setVisible(Ctl::ButtonBar1, false); }, false},
        // home only: a page view hides the status display
        {Ctl::Command4, [](FrameModel& f) { f.setShown(FormName::Statusanzeige, false); }, false},
        {Ctl::Menü_Parameter_Störstop, [](FrameModel&) {}, true},
        {Ctl::Menü_Parameter_Störstop, [](FrameModel& f) { f.setEnabled(Ctl::Menü_Parameter, false); }, false},
        // the page bar's close acts while its bar is shown
        {Ctl::Command_Schließen, [](FrameModel&) {}, false},
        {Ctl::Command_Schließen, [](FrameModel& f) { f.setVisible(Ctl::ButtonBar2, true); }, true},
        // service menu: needs the service arrangement
        {Ctl::Menü_V25_Status, [](FrameModel&) {}, false},
        {Ctl::Menü_V25_Status, [](FrameModel& f) { f.arrangeByServiceMode(1); }, true},
        {Ctl::Menü_Hilfe, [](FrameModel& f) { f.setShown(FormName::Statusanzeige, false); }, true},
        // no gating row (a status field, shown and enabled): never through the gate
        {Ctl::Text_Online, [](FrameModel&) {}, false},
        // while the start procedure runs nothing opens a view; the rest acts as before
        {Ctl::Command4, [](FrameModel& f) { f.setStartRunning(true); }, false},
        {Ctl::Menü_Parameter_Störstop, [](FrameModel& f) { f.setStartRunning(true); }, false},
        {Ctl::Menü_Hilfe, [](FrameModel& f) { f.setStartRunning(true); }, true},
        {Ctl::Command_Schließen,
         [](FrameModel& f) {
             f.setVisible(Ctl::ButtonBar2, true);
             f.setStartRunning(true);
         },
         true},
        {Ctl::Command4,
         [](FrameModel& f) {
             f.setStartRunning(true);
             f.setStartRunning(false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ctlName(c.command).toStdString());
        HomeTable home;
        FrameModel& frame = home.frame;
        CommandTable& table = home.table;
        bool ran = false;
        table.add(c.command, [&ran] { ran = true; });
        c.arrange(frame);
        EXPECT_EQ(table.run(c.command), c.acts);
        EXPECT_EQ(ran, c.acts);
    }
}

TEST_F(Commands, GatedCommandWithoutActionActsAsNothing)
{
    EXPECT_TRUE(table.run(Ctl::Command5));   // the trip fetch: gated, not added here
    EXPECT_TRUE(ran.empty());
}

TEST_F(Commands, InvokeSkipsTheGate)
{
    frame.setShown(FormName::Statusanzeige, false);   // the page bar's close is not reachable
    EXPECT_FALSE(table.run(Ctl::Command_Schließen));
    EXPECT_TRUE(table.invoke(Ctl::Command_Schließen));
    EXPECT_FALSE(table.invoke(Ctl::Command5));   // nothing added under this name
    EXPECT_EQ(ran, std::vector<Ctl>{Ctl::Command_Schließen});
}

// A command given while the table is held waits: once the hold has ended it runs from the event
// loop, each one once, in the order given, through the gate as it stands then.
TEST_F(Commands, CommandsGivenWhileHeldRunAfterwardsOnceInOrderThroughTheGateThen)
{
    struct Case {
        const char* what;
        std::vector<Ctl> given;
        std::function<void(FrameModel&)> meanwhile;   // what changes before the hold ends
        std::vector<Ctl> ran;
    };
    const Case cases[] = {
        {"all still allowed", {Ctl::Menü_Hilfe, Ctl::Command4, Ctl::Menü_Hilfe},
         [](FrameModel&) {}, {Ctl::Menü_Hilfe, Ctl::Command4, Ctl::Menü_Hilfe}},
        {"the home view left meanwhile", {Ctl::Command4, Ctl::Menü_Hilfe, Ctl::Menü_Parameter_Störstop},
         [](FrameModel& f) { f.setShown(FormName::Statusanzeige, false); }, {Ctl::Menü_Hilfe}},
        {"a page opened meanwhile", {Ctl::Command_Schließen, Ctl::Command4},
         [](FrameModel& f) {
             f.setShown(FormName::Statusanzeige, false);
             f.setVisible(Ctl::ButtonBar2, true);
         },
         {Ctl::Command_Schließen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeTable home;
        FrameModel& frame = home.frame;
        CommandTable& table = home.table;
        std::vector<Ctl> ran;
        for (Ctl cmd : {Ctl::Command4, Ctl::Menü_Parameter_Störstop, Ctl::Command_Schließen, Ctl::Menü_Hilfe})
            table.add(cmd, [&ran, cmd] { ran.push_back(cmd); });
        bool held = true;
        table.held = [&held] { return held; };
        for (Ctl cmd : c.given)
            EXPECT_FALSE(table.run(cmd)) << ctlName(cmd).toStdString();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran.empty());
        c.meanwhile(frame);
        held = false;
        table.holdEnded();
        EXPECT_TRUE(ran.empty());   // from the event loop, as a click is served
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, c.ran);
        QCoreApplication::processEvents();
        table.holdEnded();
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, c.ran);   // each once
    }
}

// A waiting command that holds the table again (another pause) keeps the rest waiting until that
// hold has ended; a command given while some still wait goes behind them.
TEST_F(Commands, AHoldAgainKeepsTheRestWaitingBehindIt)
{
    bool held = true;
    CommandTable holding{frame};
    std::vector<Ctl> order;
    holding.held = [&held] { return held; };
    holding.add(Ctl::Command4, [&] { order.push_back(Ctl::Command4); held = true; });
    holding.add(Ctl::Menü_Hilfe, [&] { order.push_back(Ctl::Menü_Hilfe); });
    holding.add(Ctl::Menü_Info, [&] { order.push_back(Ctl::Menü_Info); });
    EXPECT_FALSE(holding.run(Ctl::Command4));
    EXPECT_FALSE(holding.run(Ctl::Menü_Hilfe));
    held = false;
    holding.holdEnded();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, std::vector<Ctl>{Ctl::Command4});   // it holds again: the help waits
    EXPECT_FALSE(holding.run(Ctl::Menü_Info));            // goes behind the help
    QCoreApplication::processEvents();
    EXPECT_EQ(order, std::vector<Ctl>{Ctl::Command4});
    held = false;
    holding.holdEnded();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<Ctl>{Ctl::Command4, Ctl::Menü_Hilfe, Ctl::Menü_Info}));
    // Nothing waits any more: a command acts at once again.
    EXPECT_TRUE(holding.run(Ctl::Menü_Info));
    EXPECT_EQ(order.size(), 4u);
}

// A press is taken as it is given: its meaning is read at the press, through the gate as it
// stands then; while the table is held it acts in its turn after the hold, as it was taken, also
// where its bar has gone meanwhile. Refused at the press, it is not taken at all.
TEST_F(Commands, APressIsTakenAsItIsGivenAndActsAsTakenAfterTheHold)
{
    struct Case {
        const char* what;
        std::function<void(FrameModel&)> atThePress;   // the frame as the press comes
        std::function<void(FrameModel&)> meanwhile;    // what changes before the hold ends
        std::vector<int> acted;                        // the meanings that acted, in order
    };
    const Case cases[] = {
        {"nothing changes", [](FrameModel&) {}, [](FrameModel&) {}, {1, 2}},
        {"the bar hidden after the presses", [](FrameModel&) {},
         [](FrameModel& f) { f.setVisible(Ctl::ButtonBar1, false); }, {1, 2}},
        {"the button unreachable at the presses",
         [](FrameModel& f) { f.setVisible(Ctl::ButtonBar1, false); }, [](FrameModel&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeTable home;
        FrameModel& frame = home.frame;
        CommandTable& table = home.table;
        std::vector<Ctl> ran;
        table.add(Ctl::Menü_Hilfe, [&ran] { ran.push_back(Ctl::Menü_Hilfe); });
        // Each press reads what it means as it comes (here: how many were taken before it).
        int pressesTaken = 0;
        std::vector<int> acted;
        table.addPress(Ctl::Command_Pause, [&] {
            const int meaning = ++pressesTaken;
            return [&acted, &ran, meaning] {
                acted.push_back(meaning);
                ran.push_back(Ctl::Command_Pause);
            };
        });
        bool held = true;
        table.held = [&held] { return held; };
        c.atThePress(frame);
        EXPECT_FALSE(table.run(Ctl::Command_Pause));
        EXPECT_FALSE(table.run(Ctl::Menü_Hilfe));
        EXPECT_FALSE(table.run(Ctl::Command_Pause));
        EXPECT_EQ(pressesTaken, int(c.acted.size()));   // read at the press, not at its turn
        c.meanwhile(frame);
        QCoreApplication::processEvents();
        EXPECT_TRUE(acted.empty());
        held = false;
        table.holdEnded();
        QCoreApplication::processEvents();
        EXPECT_EQ(acted, c.acted);
        if (c.acted.size() == 2) {   // in the order given, with the command between them
            EXPECT_EQ(ran, (std::vector<Ctl>{Ctl::Command_Pause, Ctl::Menü_Hilfe, Ctl::Command_Pause}));
        }
        // Nothing waits any more: a press acts at once, through the gate.
        EXPECT_EQ(table.run(Ctl::Command_Pause), frame.control(Ctl::ButtonBar1).visible);
    }
}

// The start procedure's hold is kept apart from the controls' own enabled state: it greys the
// commands that open a view and, once it ends, leaves each as the rest of the program set it.
TEST(StartHold, HoldsTheViewOpenersAndGivesBackTheirOwnState)
{
    FrameModel frame;
    frame.setShown(FormName::Statusanzeige, true);
    frame.setEnabled(Ctl::Command_Wizard, false);   // e.g. English texts
    std::vector<Ctl> notified;
    frame.controlChanged = [&notified](Ctl c) { notified.push_back(c); };

    frame.setStartRunning(true);
    for (Ctl c : viewOpeningCommands()) {
        EXPECT_TRUE(frame.heldByStart(c)) << ctlName(c).toStdString();
        EXPECT_NE(std::find(notified.begin(), notified.end(), c), notified.end())
            << ctlName(c).toStdString() << " not redrawn";
    }
    for (Ctl c : {Ctl::Command_Reset, Ctl::Command_Pause, Ctl::Menü_Hilfe, Ctl::Command7,
                  Ctl::Command_Schließen, Ctl::Command13, Ctl::Command_Grafik_schliessen})
        EXPECT_FALSE(frame.heldByStart(c)) << ctlName(c).toStdString();
    EXPECT_TRUE(frame.control(Ctl::Command4).enabled);   // its own state is untouched

    notified.clear();
    frame.setStartRunning(true);   // no change, nothing redrawn
    EXPECT_TRUE(notified.empty());

    frame.setStartRunning(false);
    EXPECT_FALSE(frame.heldByStart(Ctl::Command4));
    EXPECT_TRUE(frame.control(Ctl::Command4).enabled);
    EXPECT_FALSE(frame.control(Ctl::Command_Wizard).enabled);
    frame.controlChanged = nullptr;
}
