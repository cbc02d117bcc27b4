// The event-log view's commands with the main window's own: opening, requesting again,
// closing, and what the frame's other commands do while the view is open.
#include "event_log_fixture.h"

namespace {
// Shorthand for the status display's form name, which the reset test expects to be shown again.
const QString Status = FormName::Statusanzeige;
}

// While the view is the event log, Command4 and the fault-stop menu entry are refused (run returns
// false), so neither parameter window opens.
TEST_F(EventLogViewCommands, PageCommandsDoNothingOutsideHome)
{
    commands.run("Command3");   // event-log view
    ASSERT_EQ(model.view(), MainView::EventLog);
    EXPECT_FALSE(commands.run("Command4"));
    EXPECT_FALSE(commands.run("Menü_Parameter_Störstop"));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(model.isShown(FormName::Störstop));
}

// The reset brings the status display back without closing the event-log window, so both forms are
// shown afterwards.
TEST_F(EventLogViewCommands, ResetLeavesEventLogWindowOpen)
{
    commands.run("Command3");
    commands.run("Command_Reset");
    EXPECT_TRUE(model.isShown(FormName::Ereignislog));
    EXPECT_TRUE(model.isShown(Status));
}

// Offline, opening the view shows the cannot-transmit text and asks for the device state instead
// of the log's rest. Command13 then returns to Home, enables Command3 again and turns polling back
// on.
TEST_F(EventLogViewCommands, EventLogFromButtonWhileOfflineRequestsNothing)
{
    st.sw.Online = false;
    commands.run("Command3");
    EXPECT_EQ(model.view(), MainView::EventLog);
    EXPECT_EQ(log.label1, "Übertragung nicht möglich ...");
    EXPECT_FALSE(st.req.ReadEventLogRestRequest);
    EXPECT_TRUE(st.req.ReadStateRequest);
    EXPECT_FALSE(receptionStarted());
    commands.run("Command13");
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(enabled("Command3"));
    EXPECT_TRUE(st.sw.PollingActive);
}

// The button and the service-mode menu entry each set their own request and show the matching
// request-again button. The delete button stays hidden in service mode 1.
TEST_F(EventLogViewCommands, EventLogRequestAndButtonsByMode)
{
    st.sw.Online = true;
    commands.run("Command3");
    EXPECT_TRUE(st.req.ReadEventLogRestRequest);
    EXPECT_FALSE(visible("Command_NeuanfordernAlle"));
    EXPECT_TRUE(visible("Command_NeuanfordernRest"));
    commands.run("Command13");

    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    // Cleared so the next check sees only what the menu entry requests.
    st.req = {};
    commands.run("Menü_KSM_Ereignis_alle");
    EXPECT_TRUE(st.req.ReadEventLogAllRequest);
    EXPECT_TRUE(visible("Command_NeuanfordernAlle"));
    EXPECT_FALSE(visible("Command_Löschen"));
}

TEST_F(EventLogViewCommands, BarControlsActWhileTheirBarIsShownWhateverTheView)
{
    st.sw.Online = true;
    commands.run("Command3");
    commands.run("Command_Reset");   // home again; the event-log bar stays until the restart hides it
    ASSERT_EQ(model.view(), MainView::Home);
    ASSERT_TRUE(visible("ButtonBar4"));
    // Command13 still acts because ButtonBar4 is visible, even though the view is already Home. It
    // closes the event-log window and hides its own bar.
    EXPECT_TRUE(commands.run("Command13"));
    EXPECT_FALSE(model.isShown(FormName::Ereignislog));
    EXPECT_FALSE(visible("ButtonBar4"));
    EXPECT_TRUE(enabled("Command3"));

    model.setVisible("ButtonBar1", false);   // as the trip graph hides it
    // With ButtonBar1 hidden, its commands are refused and leave polling as it was.
    EXPECT_FALSE(commands.run("Command4"));
    EXPECT_FALSE(commands.run("Command_Pause"));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_TRUE(st.sw.PollingActive);
}

// Both request-again buttons empty and show the text box, clear the file text and stop polling.
// Only the rest request starts reception, and each button sets only its own request flag.
TEST_F(EventLogViewCommands, EventLogRequestsAgainEmptyAndShowTheTextBox)
{
    st.sw.Online = true;
    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    commands.run("Command3");
    struct Case {
        const char* command;
        bool startsReception;
        bool rest, all;
    };
    const Case cases[] = {
        {"Command_NeuanfordernRest", true, true, false},
        {"Command_NeuanfordernAlle", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // a log file was opened: the text box hidden, the file's text shown
        log.textBoxVisible = false;
        log.textBox = "alt";
        log.richText = "Datei";
        st.req = {};
        st.sw.PollingActive = true;
        // The rest-log timer is switched off before each case, so both cases start from the same
        // timer state.
        timers.enabled[int(LinkTimer::Timer_Rest_Ereignislog)] = false;
        ASSERT_TRUE(commands.run(c.command));
        EXPECT_TRUE(log.textBoxVisible);
        EXPECT_TRUE(log.textBox.isEmpty());
        EXPECT_TRUE(log.richText.isEmpty());
        EXPECT_FALSE(st.sw.PollingActive);
        EXPECT_EQ(receptionStarted(), c.startsReception);
        EXPECT_EQ(st.req.ReadEventLogRestRequest, c.rest);
        EXPECT_EQ(st.req.ReadEventLogAllRequest, c.all);
    }
}
