/*
 * Drives the start sequence in virtual time against recording services and a recording view, and
 * checks the order of its calls, the state it leaves and when each one-shot step fires. A test
 * builds a settings image, calls loadStartWindow or Programmstart_0, then advances the scheduler
 * to reach each step in turn: the identification at 100 ms, the line handback 500 ms after it
 * ends, the layout at 3000 ms and the main window 1000 ms later. The fixture shares one context,
 * frame, services and view with the sequence. Tests that need a clean timeline build their own set
 * inside the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/frame_names.h"
#include "fake_startup.h"
#include "link/port_choice.h"
#include "link/startup_sequence.h"
#include "support/recording_reporter.h"

namespace {
// Builds a 255-byte settings image: eight signature bytes, the port character at index 8, the
// language code at 9, and the trip-recording mode and on flag at 10 and 11. Every other byte stays
// zero, so settingsFile('2', 1) differs from settingsFile('1', 0) only in bytes 8 and 9.
QByteArray settingsFile(char port, int language, int mode = 0, int on = 0)
{
    QByteArray b(255, '\0');
    const char* sig = "41QMT400";
    for (int i = 0; i < 8; ++i)
        b[i] = sig[i];
    b[8] = port;
    b[9] = char(language);
    b[10] = char(mode);
    b[11] = char(on);
    return b;
}

// Members are built in declaration order: the context takes the reporter, the services take the
// context's program state, and the sequence takes all of them. Moving a field above what it uses
// would hand a constructor an unbuilt member.
struct Startup : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel frame;
    FakeStartupServices services{ctx.state};
    FakeStartupView view;
    StartupSequence seq{ctx, frame, services, view};
    ProgramState& st = ctx.state;

    void SetUp() override
    {
        // 10:00:00.300, so the identification waits 700 ms for the next whole second.
        ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0, 300)));
        // Each identification moves the manual clock by 700 ms, and that jump counts toward the
        // scheduler time that follows it. Tests that replace onIdentify lose this jump.
        services.onIdentify = [this] { ctx.clock.advanceMs(700); };
    }
    void advance(qint64 ms) { ctx.scheduler.advance(ms); }
};
}

// One timeline run: the language byte written to the file, whether the converter answers the
// identification, and the progress texts the view must show.
struct TimelineCase {
    int language;
    bool answers;
    QStringList progress;   // in order
};

TEST_F(Startup, TimelineInVirtualTimeWithProgressTexts)
{
    // Covers both languages with and without an answer, so each of the two endings of the progress
    // text appears in each language.
    const TimelineCase cases[] = {
        {0, true,
         {"Initialisierung ....", "Verbindung prüfen ....",
          "Verbindung .... ok,   Daten werden eingelesen ...."}},
        {1, true, {"Initialisierung ....", "check data-link ....", "connected ....,   receiving data ...."}},
        {0, false, {"Initialisierung ....", "Verbindung prüfen ....", "keine Verbindung ...., Offline-Modus"}},
        {1, false, {"Initialisierung ....", "check data-link ....", "not connected ...., offline-mode"}},
        // Any other code shows German everywhere, and the byte stays as it is.
        {2, true,
         {"Initialisierung ....", "Verbindung prüfen ....",
          "Verbindung .... ok,   Daten werden eingelesen ...."}},
        {7, false, {"Initialisierung ....", "Verbindung prüfen ....", "keine Verbindung ...., Offline-Modus"}},
    };
    // Each case builds its own context, clock, frame, services and view rather than using the
    // fixture's, so the timers and recorded calls start empty every time.
    for (const TimelineCase& c : cases) {
        // The trace key joins both fields: language 1 answering gives 11, and language 7 silent
        // gives 70.
        SCOPED_TRACE(c.language * 10 + c.answers);
        RecordingReporter rep;
        AppContext cx{rep};
        cx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0, 300)));
        FrameModel fr;
        FakeStartupServices sv{cx.state};
        FakeStartupView vw;
        StartupSequence s{cx, fr, sv, vw};
        sv.converterAnswers = c.answers;
        sv.onIdentify = [&] { cx.clock.advanceMs(700); };
        sv.fileBytes = settingsFile('1', c.language);
        // ButtonBar2 is made visible so the layout step can be seen hiding it.
        fr.setVisible(Ctl::ButtonBar2, true);

        // Loading marks the start as in progress and turns polling on, but it does not send the
        // identification synchronously.
        s.loadStartWindow();
        EXPECT_EQ(cx.state.sw.StartupInProgress, 1);
        EXPECT_TRUE(cx.state.sw.PollingActive);
        EXPECT_FALSE(sv.calls.contains("AV?"));

        // The identification fires at exactly 100 ms, so 99 ms must not reach it.
        cx.scheduler.advance(99);
        EXPECT_FALSE(sv.calls.contains("AV?"));
        cx.scheduler.advance(1);   // t0 + 100: identification, which takes 700 ms
        EXPECT_TRUE(sv.calls.contains("AV?"));
        EXPECT_FALSE(sv.calls.contains("giveLineBack"));
        // Elapsed time is now 800 ms: the 100 ms wait plus the 700 ms the identification adds. The
        // handback due at 1300 ms is therefore still one millisecond away after this step.
        cx.scheduler.advance(499);   // 500 ms after the identification ended
        EXPECT_FALSE(sv.calls.contains("giveLineBack"));
        cx.scheduler.advance(1);
        EXPECT_TRUE(sv.calls.contains("giveLineBack"));
        // The "Av?" call and the yellow lamp follow only when the converter answered. A silent
        // converter skips both but still requests a state read.
        EXPECT_EQ(sv.calls.contains("Av?"), c.answers);
        EXPECT_EQ(sv.calls.contains("LampYellow"), c.answers);
        EXPECT_TRUE(cx.state.req.ReadStateRequest);
        EXPECT_EQ(vw.progress, c.progress);
        // Only codes 0 and 1 reach the language service. Any other byte is passed as 0, so case 7
        // expects "language 0".
        EXPECT_EQ(sv.calls.filter("language"),
                  QStringList{c.language == 1 ? "language 1" : "language 0"});
        // LanguageCode keeps the byte as read, so case 7 leaves 7 here even though the texts are
        // German.
        EXPECT_EQ(cx.state.sw.LanguageCode, c.language);

        // t0 + 3000 (1300 ms elapsed so far): layout, start window away
        cx.scheduler.advance(1699);
        EXPECT_FALSE(vw.calls.contains("hideStart"));
        EXPECT_EQ(cx.state.sw.StartupInProgress, 1);
        cx.scheduler.advance(1);
        EXPECT_TRUE(vw.calls.contains("ArrangeWindows"));
        EXPECT_TRUE(vw.calls.contains("hideStart"));
        EXPECT_FALSE(fr.control(Ctl::ButtonBar2).visible);
        // The layout step paints Text_Option1 with the green set up during the start.
        EXPECT_EQ(fr.field(Fld::Text_Option1).background, 0x008000u);
        EXPECT_EQ(cx.state.sw.StartupInProgress, 0);
        EXPECT_FALSE(fr.statusDisplayShown());

        // showMain is due 1000 ms after the layout step, at t0 + 4000.
        cx.scheduler.advance(999);
        EXPECT_FALSE(vw.calls.contains("showMain"));
        cx.scheduler.advance(1);
        EXPECT_TRUE(vw.calls.contains("showMain"));
        EXPECT_TRUE(fr.statusDisplayShown());

        // every step ran once: the one-shots disabled themselves
        const QStringList before = sv.calls + vw.calls;
        // Twenty more seconds must add no call. A step whose timer stayed enabled would show up
        // here as a repeat.
        cx.scheduler.advance(20000);
        EXPECT_EQ(sv.calls + vw.calls, before);
        EXPECT_EQ(sv.calls.count("AV?"), 1);
        EXPECT_TRUE(rep.boxes.isEmpty());
    }
}

// Checks the synchronous part of loadStartWindow. The settings are read, the line is taken and the
// lamp and timers are set up, then the settings are read again before port and language are
// applied. Pending write-confirm state, the serial-number edit and the display text are all
// cleared.
TEST_F(Startup, StartProcedureOrderAndState)
{
    services.fileBytes = settingsFile('2', 0);
    st.confirm.WriteConfirmPending = true;
    st.confirm.WriteSerialNumber = 1;
    st.start.SerialNumberEdit = "ABC";
    frame.setText(Fld::Text_Anzeige, "Fahrt");
    seq.loadStartWindow();
    EXPECT_EQ(services.calls,
              QStringList({"lesen", "takeLine restart", "LampRed", "TimerInit", "lesen", "port 2", "language 0"}));
    EXPECT_EQ(view.calls, QStringList({"showStart", "clearStatus"}));
    EXPECT_EQ(view.title, "Lorvex 4.3.5");
    EXPECT_EQ(view.aboutBuilt, "4.3.5 - 20. März 2002");
    EXPECT_EQ(view.portMarked, "2");
    EXPECT_EQ(st.sw.ComPort, "2");
    EXPECT_FALSE(st.confirm.WriteConfirmPending);
    EXPECT_EQ(st.confirm.WriteSerialNumber, 0);
    EXPECT_TRUE(st.start.SerialNumberEdit.isEmpty());
    EXPECT_TRUE(frame.field(Fld::Text_Anzeige).text.isEmpty());
    EXPECT_EQ(st.colours.green, 0x008000u);
    // Direct-profile intervals: 500 ms from the identification to the handback and 3000 ms to the
    // layout step.
    EXPECT_EQ(seq.timer2().interval(), 500);
    EXPECT_EQ(seq.timerWeiter().interval(), 3000);
}

TEST_F(Startup, FirstStartWithoutFileWritesDefaultsAndRunsOnCom1InGerman)
{
    // No file bytes are set, so the read finds nothing and the sequence writes defaults that begin
    // with the signature followed by port '1'.
    seq.loadStartWindow();
    // EXPECT_GE allows the defaults call to be recorded more than once on this path.
    EXPECT_GE(services.calls.count("defaults"), 1);
    EXPECT_EQ(services.fileBytes.left(9), QByteArray("41QMT4001"));
    EXPECT_EQ(st.sw.ComPort, "1");
    EXPECT_EQ(st.sw.LanguageCode, 0);
}

TEST_F(Startup, ForeignSignatureGetsDefaultsButKeepsTripOptions)
{
    QByteArray file = settingsFile('2', 1, 2, 1);
    // Changing byte 3 breaks the signature. Port and language fall back to defaults, but bytes 10
    // and 11 survive, so mode 2 with on 1 still checks the first trip option.
    file[3] = 'X';
    services.fileBytes = file;
    seq.loadStartWindow();
    EXPECT_EQ(st.sw.ComPort, "1");
    EXPECT_EQ(st.sw.LanguageCode, 0);
    EXPECT_EQ(st.SettingsBytes[10], 2);
    EXPECT_EQ(st.SettingsBytes[11], 1);
    ASSERT_TRUE(view.tripChecks.has_value());
    EXPECT_EQ(*view.tripChecks, std::make_pair(true, false));
}

TEST_F(Startup, InvalidPortDigitAtLoadWritesDefaults)
{
    // Port '3' is rejected: right after the read the sequence writes defaults and saves them.
    // Language 1 from the file is dropped too.
    services.fileBytes = settingsFile('3', 1);
    seq.loadStartWindow();
    EXPECT_EQ(services.calls.mid(0, 3), QStringList({"lesen", "defaults", "schreiben"}));
    EXPECT_EQ(view.portMarked, "1");
    EXPECT_EQ(st.sw.LanguageCode, 0);
}

// Mode and on bytes, and the check pair the view should receive, or nullopt when the view must not
// be told.
struct TripCheckCase {
    int mode, on;
    std::optional<std::pair<bool, bool>> checks;
};

TEST_F(Startup, TheFirstWaitOfTheStartRunsWhileTheLanguageTextsAreSet)
{
    // Setting the texts of every window takes its time; the identification still follows
    // 100 ms after the start began, not 100 ms after the texts were done.
    services.onLanguage = [this] { ctx.clock.advanceMs(80); };
    // Programmstart_0 runs synchronously, and the 80 ms spent on the language texts count toward
    // the 100 ms wait, so only 20 ms remain afterwards.
    seq.Programmstart_0();
    ASSERT_FALSE(services.calls.contains(QStringLiteral("AV?")));
    advance(20);
    EXPECT_TRUE(services.calls.contains(QStringLiteral("AV?")));
    EXPECT_LT(services.calls.indexOf(QStringLiteral("language 0")), services.calls.indexOf(QStringLiteral("AV?")));
}

TEST_F(Startup, TripRecordingChecksFromSettingsBytes)
{
    // Mode 2 or 1 with on 1 checks the first or the second box, and mode 0 or on 0 clears both.
    // Mode 3 or on 2 leaves the view untouched, while the raw bytes still land in AutoRecordMode
    // and AutoRecordOn.
    const TripCheckCase cases[] = {
        {2, 1, std::make_pair(true, false)},
        {1, 1, std::make_pair(false, true)},
        {0, 1, std::make_pair(false, false)},
        {2, 0, std::make_pair(false, false)},
        {3, 1, std::nullopt},
        {1, 2, std::nullopt},
    };
    for (const TripCheckCase& c : cases) {
        // Reset per row so a row that must not touch the view is not judged by the value left from
        // the previous row.
        view.tripChecks.reset();
        services.fileBytes = settingsFile('1', 0, c.mode, c.on);
        seq.Programmstart_0();
        EXPECT_EQ(view.tripChecks, c.checks) << c.mode << "/" << c.on;
        EXPECT_EQ(st.start.AutoRecordMode, c.mode);
        EXPECT_EQ(st.start.AutoRecordOn, c.on);
    }
}

struct ChordCase {
    int key;
    Qt::KeyboardModifiers mods;
    int serviceMode;
};

TEST_F(Startup, ServiceChordNeedsShiftAndAltWithF7)
{
    // F7 needs both Shift and Alt; an extra Control is tolerated. Fewer modifiers or another key
    // leaves ServiceMode at 0.
    const ChordCase cases[] = {
        {Qt::Key_F7, Qt::ShiftModifier | Qt::AltModifier, 1},
        {Qt::Key_F7, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, 1},
        {Qt::Key_F7, Qt::ShiftModifier, 0},
        {Qt::Key_F7, Qt::AltModifier, 0},
        {Qt::Key_F7, Qt::NoModifier, 0},
        {Qt::Key_F6, Qt::ShiftModifier | Qt::AltModifier, 0},
    };
    for (const ChordCase& c : cases) {
        // ServiceMode is cleared per row because a hit from the previous row would otherwise carry
        // over.
        st.sw.ServiceMode = 0;
        seq.startWindowKeyDown(c.key, c.mods);
        EXPECT_EQ(st.sw.ServiceMode, c.serviceMode) << c.key << " " << int(c.mods);
    }
}

// The chord sets ServiceMode at once, but the service menu and the current-controller command
// appear only when Programmstart_0 next runs.
TEST_F(Startup, ChordTakesEffectOnMenusAtTheNextStartProcedure)
{
    services.fileBytes = settingsFile('1', 0);
    seq.loadStartWindow();
    EXPECT_FALSE(frame.control(Ctl::Menü_KSM).visible);
    seq.startWindowKeyDown(Qt::Key_F7, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(st.sw.ServiceMode, 1);
    EXPECT_FALSE(frame.control(Ctl::Menü_KSM).visible);
    seq.Programmstart_0();   // reset or port choice
    EXPECT_TRUE(frame.control(Ctl::Menü_KSM).visible);
    EXPECT_TRUE(frame.control(Ctl::Menü_KSM).enabled);
    EXPECT_TRUE(frame.control(Ctl::Command_Stromregler).visible);
}

TEST_F(Startup, ModemProfileIntervals)
{
    // The modem profile sets 100, 300 and 5000 ms. A later Programmstart_0 goes back to the direct
    // profile's 500 and 3000.
    seq.applyStartTimerProfile(StartupSequence::Profile::Modem);
    EXPECT_EQ(seq.timer1().interval(), 100);
    EXPECT_EQ(seq.timer2().interval(), 300);
    EXPECT_EQ(seq.timerWeiter().interval(), 5000);
    seq.Programmstart_0();   // applies the direct profile
    EXPECT_EQ(seq.timer2().interval(), 500);
    EXPECT_EQ(seq.timerWeiter().interval(), 3000);
}

TEST_F(Startup, FailureInStartProcedureIsReportedAndLeavesTimedStepsUnstarted)
{
    // selectPort throws, so the start procedure fails after the settings were read but before any
    // timed step is armed.
    struct Failing : FakeStartupServices {
        using FakeStartupServices::FakeStartupServices;
        void selectPort(const QString&) override { throw AppError(8002, "Ungültige Anschlussnummer"); }
    } failing{st};
    failing.fileBytes = settingsFile('1', 0);
    StartupSequence s{ctx, frame, failing, view};
    s.Programmstart_0();
    ASSERT_EQ(reporter.boxes.size(), 1);
    // The box text puts the procedure name, the error number and the message on separate CR LF
    // lines.
    EXPECT_EQ(reporter.boxes[0].text, "Programmstart 0\r\n8002\r\nUngültige Anschlussnummer");
    EXPECT_EQ(reporter.boxes[0].title, "Programmstart");
    EXPECT_FALSE(s.timer1().isEnabled());
    EXPECT_FALSE(s.timerWeiter().isEnabled());
    // With no step to come the start is over: the commands that open a view act again.
    EXPECT_FALSE(frame.startRunning());
}

// The frame knows the start procedure runs from its first step until the main window and the
// status display are back, also when a step ends in a box; a second run while one is under
// way keeps it running until the last step.
TEST_F(Startup, TheFrameKnowsTheStartRunsUntilItsLastStep)
{
    services.fileBytes = settingsFile('1', 0);
    bool runningInProcedure = false;
    // Records startRunning while the language step runs, which shows the frame flag is set before
    // any timed step.
    services.onLanguage = [&] { runningInProcedure = frame.startRunning(); };
    seq.loadStartWindow();
    EXPECT_TRUE(runningInProcedure);
    EXPECT_TRUE(frame.startRunning());
    // The 3700 ms include the 700 ms the identification adds, so the layout at 3000 has run and
    // showMain, due at 4000, has not.
    advance(3700);   // identification (700 ms), versions, layout at t0 + 3000
    EXPECT_EQ(st.sw.StartupInProgress, 0);
    EXPECT_TRUE(frame.startRunning());   // the main window is still to come
    advance(1000);
    EXPECT_TRUE(view.calls.contains("showMain"));
    EXPECT_FALSE(frame.startRunning());

    // RESET during a run: running on until the last step of both is over.
    seq.Programmstart_0();
    advance(2000);
    seq.Programmstart_0();   // a timer already running keeps its due time
    advance(1500);           // the second run's steps are done, the main window still to come
    // 3500 ms after the first RESET the layout has run, but the main window, due at 4000, has not.
    EXPECT_TRUE(frame.startRunning());
    advance(1000);
    EXPECT_FALSE(frame.startRunning());
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// The layout step hides a bar only when no window of its view is shown, and the status display
// comes back only where no view has taken its place.
TEST_F(Startup, BarsAndStatusDisplayFollowTheViewsShownWhenTheStartEnds)
{
    // Forms shown when the start begins, the bars expected to stay visible after the layout step,
    // and whether the status display is shown once the main window is back.
    struct Case {
        const char* what;
        QStringList shown;
        std::vector<Ctl> barsKept;
        bool statusDisplay;
    };
    // Parameter pages keep bar 2, trip pages keep bar 3 and the event log keeps bar 4. A wizard or
    // the port page keeps none.
    const Case cases[] = {
        {"nothing open", {}, {}, true},
        {"installation page", {FormName::Anlagenparameter}, {Ctl::ButtonBar2}, false},
        {"calibration page", {FormName::Streckeneichung}, {Ctl::ButtonBar2}, false},
        {"modem settings page", {FormName::Modemeinstellungen}, {Ctl::ButtonBar2}, false},
        {"trip table", {FormName::Fahrtaufzeichnung_Daten}, {Ctl::ButtonBar3}, false},
        {"efficiency page", {FormName::Wirkungsgradbestimmung}, {Ctl::ButtonBar3}, false},
        // RESET shows the status display and leaves the event log open
        {"event log beside home", {FormName::Ereignislog, FormName::Statusanzeige},
         {Ctl::ButtonBar4}, true},
        {"wizard page", {FormName::Wizzard_004}, {}, false},
        // a tool window stands beside the status display
        {"port page", {FormName::Schnittstelle}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingReporter rep;
        AppContext cx{rep};
        cx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0, 300)));
        FrameModel fr;
        FakeStartupServices sv{cx.state};
        sv.fileBytes = settingsFile('1', 0);
        FakeStartupView vw;
        StartupSequence s{cx, fr, sv, vw};
        // All three bars start visible so the test can see which ones the layout step hides.
        for (Ctl bar : {Ctl::ButtonBar2, Ctl::ButtonBar3, Ctl::ButtonBar4})
            fr.setVisible(bar, true);
        for (const QString& form : c.shown)
            fr.setShown(form, true);

        s.Programmstart_0();
        // Without onIdentify there is no 700 ms clock jump here, so exactly 3000 ms reach the
        // layout step.
        cx.scheduler.advance(3000);
        for (Ctl bar : {Ctl::ButtonBar2, Ctl::ButtonBar3, Ctl::ButtonBar4}) {
            const bool kept =
                std::find(c.barsKept.begin(), c.barsKept.end(), bar) != c.barsKept.end();
            EXPECT_EQ(fr.control(bar).visible, kept) << ctlName(bar).toStdString();
        }
        EXPECT_TRUE(vw.calls.contains("ArrangeWindows"));
        cx.scheduler.advance(1000);
        EXPECT_TRUE(vw.calls.contains("showMain"));
        EXPECT_EQ(fr.statusDisplayShown(), c.statusDisplay);
        // The start never closes a view that was shown when it began.
        for (const QString& form : c.shown)
            EXPECT_TRUE(fr.isShown(form)) << form.toStdString();
    }
}

TEST_F(Startup, PortChoiceWritesByteEightStopsLoopAndRestarts)
{
    services.fileBytes = settingsFile('1', 0);
    seq.loadStartWindow();
    // 5000 ms let the first start finish, so its one-shot timers are idle before the page acts.
    advance(5000);
    // Cleared so the order check below sees only the calls made by the port choice.
    services.calls.clear();
    PortChoice page{ctx, frame, services, seq};
    page.choosePort(2);
    EXPECT_EQ(services.fileBytes[8], '2');
    EXPECT_EQ(st.sw.ComPort, "2");
    ASSERT_GE(services.calls.size(), 3);
    // The new port byte is written before the main loop is stopped and the line is taken for the
    // port choice.
    EXPECT_EQ(services.calls.mid(0, 3), QStringList({"schreiben", "mainLoop 0", "takeLine port choice"}));
    EXPECT_TRUE(services.calls.contains("port 2"));
    EXPECT_TRUE(seq.timer1().isEnabled());   // the whole start sequence runs again
    // 4000 ms carry the restarted sequence past its line handback.
    advance(4000);
    EXPECT_TRUE(services.calls.contains("giveLineBack"));
}

TEST_F(Startup, PortPageCloseResumesPollingAndShowsStatusDisplay)
{
    PortChoice page{ctx, frame, services, seq};
    frame.setShown(FormName::Schnittstelle, true);
    st.sw.setPollingActive(false);
    page.close();
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_FALSE(frame.isShown(FormName::Schnittstelle));
    EXPECT_TRUE(frame.statusDisplayShown());
    // Closing the page only touches state and the frame; it makes no service call.
    EXPECT_TRUE(services.calls.isEmpty());
}

// A restart that cut a reply short waits with the identification until the rest of that reply
// has passed, and then runs the start as ever.
TEST_F(Startup, TheIdentificationWaitsForAQuietLine)
{
    services.fileBytes = settingsFile('1', 0);
    seq.loadStartWindow();
    // The line reports itself busy for three looks, each recorded as a "settling" call.
    services.settlingLooks = 3;
    // At 100 ms the identification timer fires, finds the line busy and stays enabled instead of
    // sending.
    advance(100);
    EXPECT_FALSE(services.calls.contains("AV?"));
    EXPECT_TRUE(seq.timer1().isEnabled());
    // Within 300 more ms all three looks are used up, and the single identification follows them.
    advance(300);
    EXPECT_EQ(services.calls.count("settling"), 3);
    EXPECT_EQ(services.calls.count("AV?"), 1);
    EXPECT_LT(services.calls.indexOf("settling"), services.calls.indexOf("AV?"));
    advance(1000);
    EXPECT_TRUE(services.calls.contains("giveLineBack"));
}
