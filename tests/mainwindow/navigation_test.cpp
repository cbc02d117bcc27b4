/*
 * Exercises MainWindowLogic's commands through a CommandTable over a FrameModel. It checks which
 * form is shown, which view the model is in, which controls are enabled or visible, whether
 * polling runs and which requests are raised in the shared program state. The fake frame services
 * record each outside call by name in services.calls and each port write in portWrites, so the
 * tests can check the order of side effects. commands.run reports whether a command ran; in normal
 * mode a service-only command returns false. Every test starts at the home view in service mode 0
 * with polling on.
 */
#include <gtest/gtest.h>

#include "common/command_table.h"
#include "common/frame_names.h"
#include "common/pause_button.h"
#include "fake_frame_services.h"
#include "mainwindow/main_window_logic.h"
#include "support/recording_reporter.h"

namespace {
// The status form is the home view's form.
const QString Status = FormName::Statusanzeige;

// Members are built in declaration order, so ctx exists before logic and st; st is a reference
// into ctx's state, so what a test sets there is what the logic sees.
struct Nav : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel model;
    FakeFrameServices services;
    MainWindowLogic logic{ctx, model, services};
    CommandTable commands{model};
    ProgramState& st = ctx.state;

    void SetUp() override
    {
        // Registers the logic's handlers in the command table the tests run.
        logic.addCommands(commands);
        ctx.state.colours.setStandard();
        // Service mode 0 is the normal arrangement; tests that need the service pages rearrange
        // with 1.
        model.arrangeByServiceMode(0);
        model.setShown(Status, true);   // home view, as after the start
        st.sw.setPollingActive(true);
    }
    bool enabled(Ctl c) const { return model.control(c).enabled; }
    bool visible(Ctl c) const { return model.control(c).visible; }
};
}

TEST_F(Nav, PageOpenProtocol)
{
    // With no parameter set loaded, opening a page must ask for a read.
    st.sw.ParamsLoaded = false;
    ASSERT_TRUE(commands.run(Ctl::Menü_Parameter_Motorparameter));
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_FALSE(model.isShown(Status));
    EXPECT_TRUE(model.isShown(FormName::Motorparameter));
    EXPECT_TRUE(visible(Ctl::ButtonBar2));
    // While a page is open, the home openers and the current page's own button are disabled, and
    // other page buttons are enabled.
    EXPECT_FALSE(enabled(Ctl::Command4));
    EXPECT_FALSE(enabled(Ctl::Menü_Parameter));
    EXPECT_FALSE(enabled(Ctl::Command_MP));
    EXPECT_TRUE(enabled(Ctl::Command_AP));   // disabled at design, enabled by the protocol
    // Opening a page stops polling.
    EXPECT_FALSE(st.sw.PollingActive);
    EXPECT_TRUE(st.req.ReadParamsRequest);
}

TEST_F(Nav, PageOpenWithLoadedSetRequestsNoRead)
{
    st.sw.ParamsLoaded = true;
    // Command4 opens the installation page; with a loaded set it raises no read, and its own page
    // button is disabled.
    ASSERT_TRUE(commands.run(Ctl::Command4));
    EXPECT_TRUE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(enabled(Ctl::Command_AP));
    EXPECT_FALSE(st.req.ReadParamsRequest);
}

TEST_F(Nav, PageSwitchHidesTheOthersAndTheStatorPictureButNotForTheMotorPage)
{
    commands.run(Ctl::Command4);
    commands.run(Ctl::Command_MP);
    model.setShown(FormName::Statorwiderstand, true);   // opened from the motor page
    commands.run(Ctl::Command_MP);                      // disabled: nothing happens
    EXPECT_TRUE(model.isShown(FormName::Statorwiderstand));
    // Switching to another page hides every other page and the stator picture that was opened from
    // the motor page.
    commands.run(Ctl::Command_GP);
    EXPECT_TRUE(model.isShown(FormName::Geräteparameter));
    EXPECT_FALSE(model.isShown(FormName::Motorparameter));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(model.isShown(FormName::Statorwiderstand));
    EXPECT_TRUE(enabled(Ctl::Command_MP));
    EXPECT_FALSE(enabled(Ctl::Command_GP));
    commands.run(Ctl::Command_MP);
    EXPECT_FALSE(model.isShown(FormName::Statorwiderstand));   // never opened by the switch
    // Page switches do not restart polling.
    EXPECT_FALSE(st.sw.PollingActive);
}

TEST_F(Nav, CloseFromCalibrationReturnsToInstallationPageThenHome)
{
    commands.run(Ctl::Command4);
    // the installation page opens the calibration page (its own command)
    model.setShown(FormName::Anlagenparameter, false);
    model.setShown(FormName::Streckeneichung, true);
    st.sw.setPollingActive(true);   // its take-over button
    // Closing the calibration page returns to the installation page instead of going home, stays
    // in the page view and leaves the polling flag untouched.
    commands.run(Ctl::Command_Schließen);
    EXPECT_TRUE(model.isShown(FormName::Anlagenparameter));
    EXPECT_FALSE(model.isShown(FormName::Streckeneichung));
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_FALSE(enabled(Ctl::Command_AP));
    EXPECT_TRUE(enabled(Ctl::Command_PWD));
    EXPECT_TRUE(st.sw.PollingActive);   // unchanged
    st.sw.setPollingActive(false);
    // A second close, from the installation page, goes home, turns polling back on, enables the
    // home buttons and hides the page button bar.
    commands.run(Ctl::Command_Schließen);
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_TRUE(enabled(Ctl::Command4));
    EXPECT_TRUE(enabled(Ctl::Menü_Parameter));
    EXPECT_FALSE(visible(Ctl::ButtonBar2));
}

TEST_F(Nav, CloseOfMotorPageTakesItsStatorPicture)
{
    commands.run(Ctl::Menü_Parameter_Motorparameter);
    model.setShown(FormName::Statorwiderstand, true);
    // Closing the motor page closes its stator picture with it and shows the status form again.
    commands.run(Ctl::Command_Schließen);
    EXPECT_FALSE(model.isShown(FormName::Motorparameter));
    EXPECT_FALSE(model.isShown(FormName::Statorwiderstand));
    EXPECT_TRUE(model.isShown(Status));
}

TEST_F(Nav, ModemSettingsPageReturnsHomeWithPageButtonsStillDisabled)
{
    // The modem settings page opens from the menu as a page but leaves the page buttons disabled,
    // and closing it does not enable them; only opening a parameter page through Command4 does.
    ASSERT_TRUE(commands.run(Ctl::Menü_Initialisierung));
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_TRUE(model.isShown(FormName::Modemeinstellungen));
    EXPECT_FALSE(enabled(Ctl::Command_AP));
    EXPECT_FALSE(st.sw.PollingActive);
    commands.run(Ctl::Command_Schließen);
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_FALSE(enabled(Ctl::Command_MP));
    commands.run(Ctl::Command4);
    EXPECT_TRUE(enabled(Ctl::Command_MP));
}

TEST_F(Nav, AcceptRaisesTheWriteOnly)
{
    commands.run(Ctl::Command4);
    // Accepting a page only raises the write request: the view stays on the page and no service is
    // called.
    commands.run(Ctl::Command_Übernehmen);
    EXPECT_TRUE(st.req.WriteParamsRequest);
    EXPECT_EQ(model.view(), MainView::Page);
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(Nav, DiscardRestoresRequestsReadStopsBlinkAndTurnsGreen)
{
    // Presets the background the discard works from; the double click acts at the home view too.
    model.setBackground(Fld::Text_Option1, 0xC0FFC0);
    commands.run(Ctl::Text_Option1);   // double click, works at home too
    // The restore runs before the blink stops; then a read is requested and the field background
    // is changed.
    EXPECT_EQ(services.calls, QStringList({"Parameter_wiederherstellen", "stopBlink"}));
    EXPECT_TRUE(st.req.ReadParamsRequest);
    EXPECT_EQ(model.field(Fld::Text_Option1).background, 0x008000u);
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
    // Online, the pause toggles only the watchdog; offline, the reconnect is toggled too. Language
    // 1 gives English tooltips, and language 2 falls back to German.
    const PauseCase cases[] = {
        {true, 0, {"watchdog 0"}, "Übertragung fortsetzen", {"watchdog 1"}, "Pause"},
        {false, 0, {"watchdog 0", "reconnect 0"}, "Übertragung fortsetzen",
         {"watchdog 1", "reconnect 1"}, "Pause"},
        {false, 1, {"watchdog 0", "reconnect 0"}, "resume", {"watchdog 1", "reconnect 1"}, "halt"},
        {true, 2, {"watchdog 0"}, "Übertragung fortsetzen", {"watchdog 1"}, "Pause"},  // German
    };
    for (const PauseCase& c : cases) {
        services.calls.clear();
        st.sw.Online = c.online;
        st.sw.LanguageCode = std::uint8_t(c.language);
        st.sw.setPollingActive(true);
        // Pause stops polling and turns the button text into ">"; the second run restores "I I".
        commands.run(Ctl::Command_Pause);
        EXPECT_FALSE(st.sw.PollingActive);
        // Note calls are dropped here, since the next test covers them.
        services.calls.removeIf([](const QString& call) { return call.startsWith(QStringLiteral("note ")); });
        EXPECT_EQ(services.calls, c.pauseCalls);
        EXPECT_EQ(model.field(Fld::Command_Pause).text, ">");
        EXPECT_EQ(model.field(Fld::Command_Pause).toolTip, c.pausedTip);
        services.calls.clear();
        commands.run(Ctl::Command_Pause);
        EXPECT_TRUE(st.sw.PollingActive);
        services.calls.removeIf([](const QString& call) { return call.startsWith(QStringLiteral("note ")); });
        EXPECT_EQ(services.calls, c.resumeCalls);
        EXPECT_EQ(model.field(Fld::Command_Pause).text, "I I");
        EXPECT_EQ(model.field(Fld::Command_Pause).toolTip, c.runningTip);
    }
}

// With automatic recording on, the pause button's pause says on the message line that trips
// are not recorded meanwhile (a note that stands whenever the line is emptied), in the
// language shown, and takes it back on resume; it is the button's pause (a view's pause
// watches for trips), until something resumes the polling.
TEST_F(Nav, APauseWithAutomaticRecordingSaysTripsAreNotRecorded)
{
    // autoRecord is the start setting; note is the text expected after "note 0 ", empty when
    // recording is off.
    struct Case {
        std::uint8_t autoRecord;
        int language;
        QString note;
    };
    const Case cases[] = {
        {1, 0, QStringLiteral("Pause: Fahrten werden nicht aufgezeichnet !")},
        {1, 1, QStringLiteral("paused: trips are not recorded !")},
        {0, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        services.calls.clear();
        st.start.AutoRecordOn = c.autoRecord;
        st.sw.LanguageCode = std::uint8_t(c.language);
        st.sw.setPollingActive(true);
        commands.run(Ctl::Command_Pause);
        EXPECT_TRUE(st.sw.PausedByButton);
        // The pause writes exactly one note, and pauseNote(st) returns the same text from the
        // state.
        EXPECT_EQ(services.calls.filter(QStringLiteral("note ")), QStringList{"note 0 " + c.note});
        EXPECT_EQ(pauseNote(st), c.note);
        services.calls.clear();
        commands.run(Ctl::Command_Pause);
        EXPECT_FALSE(st.sw.PausedByButton);
        // Resuming writes an empty note, taking the message back.
        EXPECT_EQ(services.calls.filter(QStringLiteral("note ")), QStringList{"note 0 "});
        EXPECT_EQ(pauseNote(st), QString());
    }
    // A view opened and closed over the button's pause resumes the polling, and so ends it.
    commands.run(Ctl::Command_Pause);
    ASSERT_TRUE(st.sw.PausedByButton);
    // Opening a page over the button's pause keeps the pause flag.
    commands.run(Ctl::Command4);
    EXPECT_TRUE(st.sw.PausedByButton);
    // Closing the page resumes polling, which clears PausedByButton.
    commands.run(Ctl::Command_Schließen);
    EXPECT_FALSE(st.sw.PausedByButton);
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_EQ(pauseNote(st), QString());   // the polling loop's next tick takes the note back
}

TEST_F(Nav, ResetWithServicePageOpenReturnsHomeAndRestarts)
{
    // Service mode 1 shows the service pages; here KSM_Sonstiges is opened from the installation
    // page.
    model.arrangeByServiceMode(1);
    commands.run(Ctl::Command4);
    commands.run(Ctl::Command_Sonstiges);
    ASSERT_TRUE(model.isShown(FormName::KSM_Sonstiges));
    // Reset hides the service page, returns home with the home buttons enabled, and makes the
    // single call Programmstart_0.
    commands.run(Ctl::Command_Reset);
    EXPECT_FALSE(model.isShown(FormName::KSM_Sonstiges));
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(enabled(Ctl::Menü_Parameter));
    EXPECT_TRUE(enabled(Ctl::Command4));
    EXPECT_EQ(services.calls, QStringList({"Programmstart_0"}));
}

TEST_F(Nav, ResetHidesCalibrationWithoutReturningToInstallationPage)
{
    commands.run(Ctl::Command4);
    model.setShown(FormName::Anlagenparameter, false);
    model.setShown(FormName::Streckeneichung, true);
    // Unlike Close, Reset hides the calibration page and goes home without reopening the
    // installation page.
    commands.run(Ctl::Command_Reset);
    EXPECT_FALSE(model.isShown(FormName::Streckeneichung));
    EXPECT_FALSE(model.isShown(FormName::Anlagenparameter));
    EXPECT_EQ(model.view(), MainView::Home);
}

struct ExitCase {
    int serviceMode;
    bool portFails;
    QList<QByteArray> written;
};

TEST_F(Nav, ExitHangsUpOnlyInNormalModeAndEndsEvenWhenThePortFails)
{
    // Mode 0 writes the modem hang-up "+++ATH\r"; service mode 1 writes nothing; a failing port
    // records no write, yet the program still ends with no message box.
    const ExitCase cases[] = {
        {0, false, {QByteArray("+++ATH\r")}},
        {1, false, {}},
        {0, true, {}},
    };
    for (const ExitCase& c : cases) {
        // Each case is a program of its own: the exit runs once in a program's life.
        MainWindowLogic exitLogic{ctx, model, services};
        CommandTable exitCommands{model};
        exitLogic.addCommands(exitCommands);
        services.calls.clear();
        services.portWrites.clear();
        services.portFails = c.portFails;
        st.sw.ServiceMode = std::uint8_t(c.serviceMode);
        // The call-answered flag is set so that the exit can be seen clearing it in every case.
        st.sw.ModemCallAnswered = 1;
        exitCommands.run(Ctl::Menü_Datei_Beenden);
        EXPECT_EQ(services.portWrites, c.written);
        EXPECT_EQ(st.sw.ModemCallAnswered, 0);
        // endProgram is the last service call in each case.
        EXPECT_EQ(services.calls.last(), "endProgram");
        EXPECT_TRUE(reporter.boxes.isEmpty());
    }
}

TEST_F(Nav, ClosingTheMainWindowTakesTheExitPath)
{
    // Closing the window runs the same exit: one hang-up write followed by endProgram.
    logic.closeMainWindow();
    ASSERT_EQ(services.portWrites.size(), 1);
    EXPECT_EQ(services.portWrites[0], QByteArray("+++ATH\r"));
    EXPECT_EQ(services.calls.last(), "endProgram");
}

TEST_F(Nav, ASecondExitWhileTheProgramEndsSendsAndEndsNothingMore)
{
    commands.run(Ctl::Command_EXIT);
    logic.closeMainWindow();   // the application closing its windows on the way out
    commands.run(Ctl::Menü_Datei_Beenden);
    // The exit runs only once: the later close and menu exit add no write and no second
    // endProgram.
    EXPECT_EQ(services.portWrites, QList<QByteArray>{QByteArray("+++ATH\r")});
    EXPECT_EQ(services.calls.count("endProgram"), 1);
}

TEST_F(Nav, LanguageMenuSetsChecksByteAndRequest)
{
    // With a loaded set and an open page, the language menu is shown to work outside the home
    // view.
    st.sw.ParamsLoaded = true;
    commands.run(Ctl::Command4);   // acts in any view
    ASSERT_TRUE(commands.run(Ctl::Menü_Parameter_Sprache_Englisch));
    EXPECT_TRUE(model.control(Ctl::Menü_Parameter_Sprache_Englisch).checked);
    EXPECT_FALSE(model.control(Ctl::Menü_Parameter_Sprache_Deutsch).checked);
    EXPECT_EQ(st.sw.LanguageCode, 1);
    // The language goes into byte 9 of the settings bytes, which is marked changed and due to be
    // written; the calls come in the order startBlink, Initialisierungsdatei_schreiben, language
    // 1.
    EXPECT_EQ(st.SettingsBytes[9], 1);
    EXPECT_TRUE(st.sw.ParamSetChanged);
    EXPECT_TRUE(st.req.WriteParamsRequest);
    EXPECT_EQ(services.calls,
              QStringList({"startBlink", "Initialisierungsdatei_schreiben", "language 1"}));
}

TEST_F(Nav, PortButtonPausesPollingMenuEntryDoesNot)
{
    // The menu entry shows the port form over the home view and keeps polling on; the button opens
    // it as the tool view and pauses polling.
    commands.run(Ctl::Menü_Optionen_Schnittstellewählen);
    EXPECT_TRUE(model.isShown(FormName::Schnittstelle));
    EXPECT_EQ(model.view(), MainView::Home);
    EXPECT_TRUE(st.sw.PollingActive);
    // The form is hidden first so the button's open can be seen on its own.
    model.setShown(FormName::Schnittstelle, false);
    commands.run(Ctl::Command7);
    EXPECT_EQ(model.view(), MainView::Tool);
    EXPECT_FALSE(st.sw.PollingActive);
}

TEST_F(Nav, ServiceModeArrangement)
{
    // Normal mode hides the service menus and buttons, shows the modem connection entry and
    // refuses the V25 status command.
    model.arrangeByServiceMode(0);
    EXPECT_FALSE(visible(Ctl::Menü_KSM));
    EXPECT_FALSE(enabled(Ctl::Menü_KSM));
    EXPECT_FALSE(visible(Ctl::Menü_Terminal));
    EXPECT_FALSE(visible(Ctl::Command_Stromregler));
    EXPECT_TRUE(visible(Ctl::Menü_Optionen_Modemverbindung));
    EXPECT_FALSE(commands.run(Ctl::Menü_V25_Status));
    model.setVisible(Ctl::Command_Export, true);   // shown by the trip graph
    // Rearranging for service mode 1 shows the service controls, leaves Command_Export as the trip
    // graph set it, and lets V25 status open its form.
    model.arrangeByServiceMode(1);
    EXPECT_TRUE(visible(Ctl::Menü_KSM));
    EXPECT_TRUE(enabled(Ctl::Menü_KSM));
    EXPECT_TRUE(visible(Ctl::Menü_Terminal));
    EXPECT_TRUE(visible(Ctl::Command_Sonstiges));
    EXPECT_TRUE(visible(Ctl::Command_Export));   // left as it was
    EXPECT_TRUE(commands.run(Ctl::Menü_V25_Status));
    EXPECT_TRUE(model.isShown(FormName::V25_Status));
}

