#include <gtest/gtest.h>

#include "fake_frame_services.h"
#include "common/frame_names.h"
#include "mainwindow/main_window_logic.h"
#include "support/recording_reporter.h"

namespace {
const QString Status = FormName::Statusanzeige;

struct Nav : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel model;
    FakeFrameServices services;
    MainWindowLogic logic{ctx, model, services};
    ProgramState& st = ctx.state;

    void SetUp() override
    {
        ctx.state.colours.setStandard();
        model.arrangeByServiceMode(0);
        model.setShown(Status, true);   // home view, as after the start
        st.sw.PollingActive = true;
    }
    bool enabled(const char* name) const { return model.control(QString::fromUtf8(name)).enabled; }
    bool visible(const char* name) const { return model.control(QString::fromUtf8(name)).visible; }
};
}

TEST_F(Nav, PageOpenProtocol)
{
    st.sw.ParamsLoaded = false;
    ASSERT_TRUE(logic.trigger("Menü_Parameter_Motorparameter"));
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_FALSE(model.isShown(Status));
    EXPECT_TRUE(model.isShown(FormName::Motorparameter));
    EXPECT_TRUE(visible("ButtonBar2"));
    EXPECT_FALSE(enabled("Command4"));
    EXPECT_FALSE(enabled("Menü_Parameter"));
    EXPECT_FALSE(enabled("Command_MP"));
    EXPECT_TRUE(enabled("Command_AP"));   // disabled at design, enabled by the protocol
    EXPECT_FALSE(st.sw.PollingActive);
    EXPECT_TRUE(st.req.ReadParamsRequest);
}

TEST_F(Nav, PageOpenWithLoadedSetRequestsNoRead)
{
    st.sw.ParamsLoaded = true;
    ASSERT_TRUE(logic.trigger("Command4"));
    EXPECT_TRUE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(enabled("Command_AP"));
    EXPECT_FALSE(st.req.ReadParamsRequest);
}

TEST_F(Nav, PageCommandsDoNothingOutsideHome)
{
    logic.trigger("Command3");   // event-log view
    ASSERT_EQ(model.view(), MainView::EventLog);
    EXPECT_FALSE(logic.trigger("Command4"));
    EXPECT_FALSE(logic.trigger("Menü_Parameter_Störstop"));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(model.isShown(FormName::Störstop));
}

TEST_F(Nav, PageSwitchHidesTheOthersAndTheStatorPictureButNotForTheMotorPage)
{
    logic.trigger("Command4");
    logic.trigger("Command_MP");
    model.setShown(FormName::Statorwiderstand, true);   // opened from the motor page
    logic.trigger("Command_MP");                      // disabled: nothing happens
    EXPECT_TRUE(model.isShown(FormName::Statorwiderstand));
    logic.trigger("Command_GP");
    EXPECT_TRUE(model.isShown(FormName::Geräteparameter));
    EXPECT_FALSE(model.isShown(FormName::Motorparameter));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(model.isShown(FormName::Statorwiderstand));
    EXPECT_TRUE(enabled("Command_MP"));
    EXPECT_FALSE(enabled("Command_GP"));
    logic.trigger("Command_MP");
    EXPECT_FALSE(model.isShown(FormName::Statorwiderstand));   // never opened by the switch
    EXPECT_FALSE(st.sw.PollingActive);
}

TEST_F(Nav, CloseFromCalibrationReturnsToInstallationPageThenHome)
{
    logic.trigger("Command4");
    // the installation page opens the calibration page (its own command)
    model.setShown(FormName::Anlagenparameter, false);
    model.setShown(FormName::Streckeneichung, true);
    st.sw.PollingActive = true;   // its take-over button
    logic.trigger("Command_Schließen");
    EXPECT_TRUE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(model.isShown(FormName::Streckeneichung));
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_FALSE(enabled("Command_AP"));
    EXPECT_TRUE(enabled("Command_PWD"));
    EXPECT_TRUE(st.sw.PollingActive);   // unchanged
    st.sw.PollingActive = false;
    logic.trigger("Command_Schließen");
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_TRUE(enabled("Command4"));
    EXPECT_TRUE(enabled("Menü_Parameter"));
    EXPECT_FALSE(visible("ButtonBar2"));
}

TEST_F(Nav, CloseOfMotorPageTakesItsStatorPicture)
{
    logic.trigger("Menü_Parameter_Motorparameter");
    model.setShown(FormName::Statorwiderstand, true);
    logic.trigger("Command_Schließen");
    EXPECT_FALSE(model.isShown(FormName::Motorparameter));
    EXPECT_FALSE(model.isShown(FormName::Statorwiderstand));
    EXPECT_TRUE(model.isShown(Status));
}

TEST_F(Nav, ModemSettingsPageReturnsHomeWithPageButtonsStillDisabled)
{
    ASSERT_TRUE(logic.trigger("Menü_Initialisierung"));
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_TRUE(model.isShown(FormName::Modemeinstellungen));
    EXPECT_FALSE(enabled("Command_AP"));
    EXPECT_FALSE(st.sw.PollingActive);
    logic.trigger("Command_Schließen");
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_FALSE(enabled("Command_MP"));
    logic.trigger("Command4");
    EXPECT_TRUE(enabled("Command_MP"));
}

TEST_F(Nav, AcceptRaisesTheWriteOnly)
{
    logic.trigger("Command4");
    logic.trigger("Command_Übernehmen");
    EXPECT_TRUE(st.req.WriteParamsRequest);
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(Nav, DiscardRestoresRequestsReadStopsBlinkAndTurnsGreen)
{
    model.setBackground("Text_Option1", 0xC0FFC0);
    logic.trigger("Text_Option1");   // double click, works at home too
    EXPECT_EQ(services.calls, QStringList({"Parameter_wiederherstellen", "stopBlink"}));
    EXPECT_TRUE(st.req.ReadParamsRequest);
    EXPECT_EQ(model.field("Text_Option1").background, 0x008000u);
}

struct PauseCase {
    bool online;
    int language;
    QStringList pauseCalls;
    QString pausedTip;
    QStringList resumeCalls;
    QString runningTip;
};

TEST_F(Nav, PauseAndResumeByOnlineStateAndLanguage)
{
    const PauseCase cases[] = {
        {true, 0, {"watchdog 0"}, "Übertragung fortsetzen", {"watchdog 1"}, "Pause"},
        {false, 0, {"watchdog 0", "reconnect 0"}, "Übertragung fortsetzen",
         {"watchdog 1", "reconnect 1"}, "Pause"},
        {false, 1, {"watchdog 0", "reconnect 0"}, "resume", {"watchdog 1", "reconnect 1"}, "halt"},
    };
    for (const PauseCase& c : cases) {
        services.calls.clear();
        st.sw.Online = c.online;
        st.sw.LanguageCode = std::uint8_t(c.language);
        st.sw.PollingActive = true;
        logic.trigger("Command_Pause");
        EXPECT_FALSE(st.sw.PollingActive);
        EXPECT_EQ(services.calls, c.pauseCalls);
        EXPECT_EQ(model.field("Command_Pause").text, ">");
        EXPECT_EQ(model.field("Command_Pause").toolTip, c.pausedTip);
        services.calls.clear();
        logic.trigger("Command_Pause");
        EXPECT_TRUE(st.sw.PollingActive);
        EXPECT_EQ(services.calls, c.resumeCalls);
        EXPECT_EQ(model.field("Command_Pause").text, "I I");
        EXPECT_EQ(model.field("Command_Pause").toolTip, c.runningTip);
    }
}

TEST_F(Nav, ResetWithServicePageOpenReturnsHomeAndRestarts)
{
    model.arrangeByServiceMode(1);
    logic.trigger("Command4");
    logic.trigger("Command_Sonstiges");
    ASSERT_TRUE(model.isShown(FormName::KSM_Sonstiges));
    logic.trigger("Command_Reset");
    EXPECT_FALSE(model.isShown(FormName::KSM_Sonstiges));
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(enabled("Menü_Parameter"));
    EXPECT_TRUE(enabled("Command4"));
    EXPECT_EQ(services.calls, QStringList({"Programmstart_0"}));
}

TEST_F(Nav, ResetHidesCalibrationWithoutReturningToInstallationPage)
{
    logic.trigger("Command4");
    model.setShown(FormName::Anlagenparameter, false);
    model.setShown(FormName::Streckeneichung, true);
    logic.trigger("Command_Reset");
    EXPECT_FALSE(model.isShown(FormName::Streckeneichung));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_EQ(model.view(), MainView::Home);
}

TEST_F(Nav, ResetLeavesEventLogWindowOpen)
{
    logic.trigger("Command3");
    logic.trigger("Command_Reset");
    EXPECT_TRUE(model.isShown(FormName::Ereignislog));
    EXPECT_TRUE(model.isShown(Status));
}

struct ExitCase {
    int serviceMode;
    bool portFails;
    QList<QByteArray> written;
};

TEST_F(Nav, ExitHangsUpOnlyInNormalModeAndEndsEvenWhenThePortFails)
{
    const ExitCase cases[] = {
        {0, false, {QByteArray("+++ATH\r")}},
        {1, false, {}},
        {0, true, {}},
    };
    for (const ExitCase& c : cases) {
        services.calls.clear();
        services.portWrites.clear();
        services.portFails = c.portFails;
        st.sw.ServiceMode = std::uint8_t(c.serviceMode);
        st.sw.ModemCallAnswered = 1;
        logic.trigger("Menü_Datei_Beenden");
        EXPECT_EQ(services.portWrites, c.written);
        EXPECT_EQ(st.sw.ModemCallAnswered, 0);
        EXPECT_EQ(services.calls.last(), "endProgram");
        EXPECT_TRUE(reporter.boxes.isEmpty());
    }
}

TEST_F(Nav, ClosingTheMainWindowTakesTheExitPath)
{
    logic.closeMainWindow();
    ASSERT_EQ(services.portWrites.size(), 1);
    EXPECT_EQ(services.portWrites[0], QByteArray("+++ATH\r"));
    EXPECT_EQ(services.calls.last(), "endProgram");
}

TEST_F(Nav, EventLogFromButtonWhileOfflineRequestsNothing)
{
    st.sw.Online = false;
    logic.trigger("Command3");
    EXPECT_EQ(model.view(), MainView::EventLog);
    EXPECT_EQ(model.field("Form_Ereignislog.Label1").text, "Übertragung nicht möglich ...");
    EXPECT_FALSE(st.req.ReadEventLogRestRequest);
    EXPECT_TRUE(st.req.ReadStateRequest);
    EXPECT_FALSE(services.calls.contains("startEventLogReception"));
    logic.trigger("Command13");
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(enabled("Command3"));
    EXPECT_TRUE(st.sw.PollingActive);
}

TEST_F(Nav, EventLogRequestAndButtonsByMode)
{
    st.sw.Online = true;
    logic.trigger("Command3");
    EXPECT_TRUE(st.req.ReadEventLogRestRequest);
    EXPECT_FALSE(visible("Command_NeuanfordernAlle"));
    EXPECT_TRUE(visible("Command_NeuanfordernRest"));
    logic.trigger("Command13");

    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    st.req = {};
    logic.trigger("Menü_KSM_Ereignis_alle");
    EXPECT_TRUE(st.req.ReadEventLogAllRequest);
    EXPECT_TRUE(visible("Command_NeuanfordernAlle"));
    EXPECT_FALSE(visible("Command_Löschen"));
}

TEST_F(Nav, LanguageMenuSetsChecksByteAndRequest)
{
    st.sw.ParamsLoaded = true;
    logic.trigger("Command4");   // acts in any view
    ASSERT_TRUE(logic.trigger("Menü_Parameter_Sprache_Englisch"));
    EXPECT_TRUE(model.control("Menü_Parameter_Sprache_Englisch").checked);
    EXPECT_FALSE(model.control("Menü_Parameter_Sprache_Deutsch").checked);
    EXPECT_EQ(st.sw.LanguageCode, 1);
    EXPECT_EQ(st.SettingsBytes[9], 1);
    EXPECT_TRUE(st.sw.ParamSetChanged);
    EXPECT_TRUE(st.req.WriteParamsRequest);
    EXPECT_EQ(services.calls,
              QStringList({"startBlink", "Initialisierungsdatei_schreiben", "language 1"}));
}

TEST_F(Nav, WizardOfflineOnlyShowsTheMessage)
{
    st.sw.Online = false;
    logic.trigger("Command_Wizard");
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, "Inbetriebnahme Assistent");
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_EQ(model.field("Command_Pause").text, "I I");
}

TEST_F(Nav, PortButtonPausesPollingMenuEntryDoesNot)
{
    logic.trigger("Menü_Optionen_Schnittstellewählen");
    EXPECT_TRUE(model.isShown(FormName::Schnittstelle));
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(st.sw.PollingActive);
    model.setShown(FormName::Schnittstelle, false);
    logic.trigger("Command7");
    EXPECT_EQ(model.view(), MainView::Tool);
    EXPECT_FALSE(st.sw.PollingActive);
}

TEST_F(Nav, ServiceModeArrangement)
{
    model.arrangeByServiceMode(0);
    EXPECT_FALSE(visible("Menü_KSM"));
    EXPECT_FALSE(enabled("Menü_KSM"));
    EXPECT_FALSE(visible("Menü_Terminal"));
    EXPECT_FALSE(visible("Command_Stromregler"));
    EXPECT_TRUE(visible("Menü_Optionen_Modemverbindung"));
    EXPECT_FALSE(logic.trigger("Menü_V25_Status"));
    model.setVisible("Command_Export", true);   // shown by the trip graph
    model.arrangeByServiceMode(1);
    EXPECT_TRUE(visible("Menü_KSM"));
    EXPECT_TRUE(enabled("Menü_KSM"));
    EXPECT_TRUE(visible("Menü_Terminal"));
    EXPECT_TRUE(visible("Command_Sonstiges"));
    EXPECT_TRUE(visible("Command_Export"));   // left as it was
    EXPECT_TRUE(visible("Form_Fahrtaufzeichnung_Auswertung.Command4"));
    EXPECT_TRUE(logic.trigger("Menü_V25_Status"));
    EXPECT_TRUE(model.isShown(FormName::V25_Status));
}

TEST_F(Nav, BarControlsActWhileTheirBarIsShownWhateverTheView)
{
    st.sw.Online = true;
    logic.trigger("Command3");
    logic.trigger("Command_Reset");   // home again; the event-log bar stays until the restart hides it
    ASSERT_EQ(model.view(), MainView::Home);
    ASSERT_TRUE(visible("ButtonBar4"));
    EXPECT_TRUE(logic.trigger("Command13"));
    EXPECT_FALSE(model.isShown(FormName::Ereignislog));
    EXPECT_FALSE(visible("ButtonBar4"));
    EXPECT_TRUE(enabled("Command3"));

    model.setVisible("ButtonBar1", false);   // as the trip graph hides it
    EXPECT_FALSE(logic.trigger("Command4"));
    EXPECT_FALSE(logic.trigger("Command_Pause"));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_TRUE(st.sw.PollingActive);
}

TEST_F(Nav, EventLogRequestsAgainEmptyAndShowTheTextBox)
{
    const QString textBox = "Form_Ereignislog.Text_Ereignislog";
    const QString richText = "Form_Ereignislog.RichTextBox1";
    st.sw.Online = true;
    st.sw.ServiceMode = 1;
    model.arrangeByServiceMode(1);
    logic.trigger("Command3");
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
        model.setVisible(textBox, false);
        model.setText(textBox, "alt");
        model.setText(richText, "Datei");
        st.req = {};
        st.sw.PollingActive = true;
        services.calls.clear();
        ASSERT_TRUE(logic.trigger(c.command));
        EXPECT_TRUE(model.control(textBox).visible);
        EXPECT_TRUE(model.field(textBox).text.isEmpty());
        EXPECT_TRUE(model.field(richText).text.isEmpty());
        EXPECT_FALSE(st.sw.PollingActive);
        EXPECT_EQ(services.calls.contains("startEventLogReception"), c.startsReception);
        EXPECT_EQ(st.req.ReadEventLogRestRequest, c.rest);
        EXPECT_EQ(st.req.ReadEventLogAllRequest, c.all);
    }
}
