// The event-log view's commands with the main window's own: opening, requesting again,
// closing, and what the frame's other commands do while the view is open.
#include "event_log_fixture.h"

namespace {
const QString Status = FormName::Statusanzeige;
}

TEST_F(EventLogViewCommands, PageCommandsDoNothingOutsideHome)
{
    commands.run(Ctl::Command3);   // event-log view
    ASSERT_EQ(model.view(), MainView::EventLog);
    EXPECT_FALSE(commands.run(Ctl::Command4));
    EXPECT_FALSE(commands.run(Ctl::Menü_Parameter_Störstop));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(model.isShown(FormName::Störstop));
}

TEST_F(EventLogViewCommands, ResetLeavesEventLogWindowOpen)
{
    commands.run(Ctl::Command3);
    commands.run(Ctl::Command_Reset);
    EXPECT_TRUE(model.isShown(FormName::Ereignislog));
    EXPECT_TRUE(model.isShown(Status));
}

TEST_F(EventLogViewCommands, EventLogFromButtonWhileOfflineRequestsNothing)
{
    st.sw.Online = false;
    commands.run(Ctl::Command3);
    EXPECT_EQ(model.view(), MainView::EventLog);
    EXPECT_EQ(log.label1, "Übertragung nicht möglich ...");
    EXPECT_FALSE(st.req.ReadEventLogRestRequest);
    EXPECT_TRUE(st.req.ReadStateRequest);
    EXPECT_FALSE(receptionStarted());
    commands.run(Ctl::Command13);
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(enabled(Ctl::Command3));
    EXPECT_TRUE(st.sw.PollingActive);
}

TEST_F(EventLogViewCommands, EventLogRequestAndButtonsByMode)
{
    st.sw.Online = true;
    commands.run(Ctl::Command3);
    EXPECT_TRUE(st.req.ReadEventLogRestRequest);
    EXPECT_FALSE(visible(Ctl::Command_NeuanfordernAlle));
    EXPECT_TRUE(visible(Ctl::Command_NeuanfordernRest));
    commands.run(Ctl::Command13);

    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    st.req = {};
    commands.run(Ctl::Menü_KSM_Ereignis_alle);
    EXPECT_TRUE(st.req.ReadEventLogAllRequest);
    EXPECT_TRUE(visible(Ctl::Command_NeuanfordernAlle));
    EXPECT_FALSE(visible(Ctl::Command_Löschen));
}

// A log asked for that has not gone out yet (the link is down) is not asked for once the view
// is closed.
TEST_F(EventLogViewCommands, ClosingTheViewWithdrawsALogNotYetAskedFor)
{
    st.sw.Online = true;
    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    for (const Ctl request : {Ctl::Command_NeuanfordernAlle, Ctl::Command_NeuanfordernRest}) {
        SCOPED_TRACE(ctlName(request).toStdString());
        commands.run(Ctl::Command3);
        st.req = {};
        st.sw.Online = false;
        commands.run(request);
        ASSERT_TRUE(st.req.ReadEventLogAllRequest || st.req.ReadEventLogRestRequest);
        commands.run(Ctl::Command13);
        EXPECT_FALSE(st.req.ReadEventLogAllRequest);
        EXPECT_FALSE(st.req.ReadEventLogRestRequest);
        st.sw.Online = true;
    }
}

TEST_F(EventLogViewCommands, BarControlsActWhileTheirBarIsShownWhateverTheView)
{
    st.sw.Online = true;
    commands.run(Ctl::Command3);
    commands.run(Ctl::Command_Reset);   // home again; the event-log bar stays until the restart hides it
    ASSERT_EQ(model.view(), MainView::Home);
    ASSERT_TRUE(visible(Ctl::ButtonBar4));
    EXPECT_TRUE(commands.run(Ctl::Command13));
    EXPECT_FALSE(model.isShown(FormName::Ereignislog));
    EXPECT_FALSE(visible(Ctl::ButtonBar4));
    EXPECT_TRUE(enabled(Ctl::Command3));

    model.setVisible(Ctl::ButtonBar1, false);   // as the trip graph hides it
    EXPECT_FALSE(commands.run(Ctl::Command4));
    EXPECT_FALSE(commands.run(Ctl::Command_Pause));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_TRUE(st.sw.PollingActive);
}

TEST_F(EventLogViewCommands, EventLogRequestsAgainEmptyAndShowTheTextBox)
{
    st.sw.Online = true;
    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    commands.run(Ctl::Command3);
    struct Case {
        Ctl command;
        bool rest, all;
    };
    const Case cases[] = {
        {Ctl::Command_NeuanfordernRest, true, false},
        {Ctl::Command_NeuanfordernAlle, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // a log file was opened: the text box hidden, the file's text shown
        log.textBoxVisible = false;
        log.textBox = "alt";
        log.richText = "Datei";
        st.req = {};
        st.sw.setPollingActive(true);
        ASSERT_TRUE(commands.run(c.command));
        EXPECT_TRUE(log.textBoxVisible);
        EXPECT_TRUE(log.textBox.isEmpty());
        EXPECT_TRUE(log.richText.isEmpty());
        EXPECT_FALSE(st.sw.PollingActive);
        // The reception starts when the request goes out, not before.
        EXPECT_FALSE(receptionStarted());
        EXPECT_EQ(st.req.ReadEventLogRestRequest, c.rest);
        EXPECT_EQ(st.req.ReadEventLogAllRequest, c.all);
    }
}

// The three ways into the event-log view, by service mode, a running trip and the link.
TEST_F(EventLogViewCommands, OpenersByModeTripAndLink)
{
    enum Req { None, Rest, All };
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const QString waitForTrip = crlf2 + QStringLiteral("Übertragung nicht möglich ...") + crlf2
                                + QStringLiteral("   ... auf Fahrtende warten !");
    const QString notPossible = QStringLiteral("Übertragung nicht möglich ...");
    struct Case {
        Ctl entry;
        std::uint8_t service;
        bool trip, online;
        Req request;
        bool alle, loeschen;
        QString label, list;
        bool menuDisabled;
    };
    const Case cases[] = {
        {Ctl::Command3, 0, false, true, Rest, false, true, {}, {}, false},
        {Ctl::Command3, 1, false, true, All, true, true, {}, {}, false},
        {Ctl::Command3, 0, true, true, None, false, true, notPossible, {}, false},
        {Ctl::Command3, 1, false, false, None, true, true, notPossible, {}, false},
        {Ctl::Menü_Ereignislog, 0, false, true, Rest, false, true, {}, {}, true},
        {Ctl::Menü_Ereignislog, 1, false, true, All, true, true, {}, {}, true},
        {Ctl::Menü_Ereignislog, 0, false, false, Rest, false, true, {}, {}, true},
        {Ctl::Menü_Ereignislog, 1, true, true, None, true, true, {}, waitForTrip, true},
        {Ctl::Menü_KSM_Ereignis_alle, 1, false, true, All, true, false, {}, {}, false},
        {Ctl::Menü_KSM_Ereignis_alle, 1, true, false, All, true, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " service " << int(c.service) << " trip "
                                        << c.trip << " online " << c.online);
        commands.run(Ctl::Command13);
        st = ProgramState{};
        st.sw.setPollingActive(true);
        st.sw.ServiceMode = c.service;
        st.sw.TripActive = c.trip;
        st.sw.Online = c.online;
        st.start.EventLogRecordCount = 7;
        model.arrangeByServiceMode(c.service);
        log.setAll(QStringLiteral("box"), false, QStringLiteral("list"), true, QStringLiteral("copy"),
                   QString());
        int requests = 0;
        eventLog.requested = [&] { ++requests; };

        ASSERT_TRUE(commands.run(c.entry));
        EXPECT_EQ(model.view(), MainView::EventLog);
        EXPECT_TRUE(model.isShown(FormName::Ereignislog));
        EXPECT_FALSE(model.isShown(FormName::Statusanzeige));
        EXPECT_TRUE(visible(Ctl::ButtonBar4));
        EXPECT_FALSE(st.sw.PollingActive);
        EXPECT_EQ(st.req.ReadEventLogRestRequest, c.request == Rest);
        EXPECT_EQ(st.req.ReadEventLogAllRequest, c.request == All);
        EXPECT_EQ(st.req.ReadStateRequest, c.request == None);
        EXPECT_EQ(requests, c.request == None ? 0 : 1);
        EXPECT_FALSE(receptionStarted());   // it starts when the request goes out
        EXPECT_EQ(st.start.EventLogRecordCount, 0);
        EXPECT_EQ(visible(Ctl::Command_NeuanfordernAlle), c.alle);
        EXPECT_TRUE(visible(Ctl::Command_NeuanfordernRest));
        EXPECT_EQ(visible(Ctl::Command_Löschen), c.loeschen);
        EXPECT_EQ(enabled(Ctl::Command3), c.entry == Ctl::Menü_KSM_Ereignis_alle);
        EXPECT_EQ(enabled(Ctl::Menü_Ereignislog), !c.menuDisabled);
        EXPECT_EQ(log.label1, c.label);
        EXPECT_EQ(log.richText, c.list);
        // The menu stops before it empties the working box when a trip runs.
        EXPECT_EQ(log.textBox.isEmpty(), !(c.menuDisabled && c.trip));
        EXPECT_EQ(log.printCopy, QStringLiteral("copy"));   // the last decoded log stays
    }
}

TEST_F(EventLogViewCommands, ServiceEntryActsOnlyInServiceMode)
{
    st.sw.Online = true;
    EXPECT_FALSE(commands.run(Ctl::Menü_KSM_Ereignis_alle));
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_FALSE(st.req.ReadEventLogAllRequest);
    EXPECT_TRUE(st.sw.PollingActive);
}

// A request for the kind of log that comes in joins it: nothing is asked for again, the view
// waits for it once more; closing the view or another kind leaves the reply to be dropped or a
// new request to follow it.
TEST_F(EventLogViewCommands, ARequestForTheLogComingInJoinsIt)
{
    st.sw.Online = true;
    struct Case {
        const char* name;
        ReceptionKind comingIn;
        Ctl command;
        bool joined;
        QString label;
    };
    const Case cases[] = {
        {"newest over newest", ReceptionKind::EventLogNewest, Ctl::Command_NeuanfordernRest, true,
         QStringLiteral("Einen Moment bitte ...")},
        {"all over all", ReceptionKind::EventLogAll, Ctl::Command_NeuanfordernAlle, true,
         QStringLiteral("Einen Moment bitte ........")},
        {"all over newest", ReceptionKind::EventLogNewest, Ctl::Command_NeuanfordernAlle, false,
         QString()},
        {"newest over a trip record", ReceptionKind::TripRecord, Ctl::Command_NeuanfordernRest,
         false, QString()},
    };
    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commands.run(Ctl::Command13);
        commands.run(Ctl::Command3);
        st.req = {};
        receptions = RecordingReceptionViews{};
        receptions.comingIn = c.comingIn;
        receptions.wanted = false;   // the view had been closed
        log.setLabel1(QString());
        ASSERT_TRUE(commands.run(c.command));
        EXPECT_EQ(receptions.wanted, c.joined);
        EXPECT_EQ(st.req.ReadEventLogRestRequest || st.req.ReadEventLogAllRequest, !c.joined);
        EXPECT_EQ(log.label1, c.label);
    }
    // Closing the view leaves the log coming in to be dropped.
    receptions.comingIn = ReceptionKind::EventLogNewest;
    receptions.wanted = true;
    commands.run(Ctl::Command13);
    EXPECT_FALSE(receptions.wanted);
}
