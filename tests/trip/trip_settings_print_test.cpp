// The recording settings' two boxes with the settings bytes they write, and the graph print
// command: the notice first, then the capture and the print, a failure said in a box, the
// watchdog back on every way out.
#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>

#include "support/qt_print.h"
#include "trip/ui/form_fahrtaufzeichnung_einstellungen.h"
#include "trip_files_fixture.h"

namespace {

using RecordingSettings = TripFilesRig;

// Each step clicks one box, then checks both boxes, settings bytes 10 and 11, and their copies in
// st.start. Fault trips write mode 2, all trips write mode 1, and no box writes 0. The on byte is
// 1 while either box is ticked, and ticking one box clears the other.
TEST_F(RecordingSettings, TheBoxesExcludeEachOtherAndWriteModeAndSwitch)
{
    struct Step {
        const char* what;
        std::function<void(TripRecordingSettings&)> act;
        bool check1, check2;
        int mode, on;
    };
    const Step steps[] = {
        {"fault trips", [](TripRecordingSettings& s) { s.setCheck1(true); }, true, false, 2, 1},
        {"all trips over it", [](TripRecordingSettings& s) { s.setCheck2(true); }, false, true, 1, 1},
        {"all trips off", [](TripRecordingSettings& s) { s.setCheck2(false); }, false, false, 0, 0},
        {"fault trips again", [](TripRecordingSettings& s) { s.setCheck1(true); }, true, false, 2, 1},
        {"fault trips off", [](TripRecordingSettings& s) { s.setCheck1(false); }, false, false, 0, 0},
    };
    for (const Step& s : steps) {
        // Taken before each step, so every click is shown to write the settings at least once.
        const int writesBefore = settingsWrites;
        s.act(settings);
        EXPECT_EQ(settings.check1(), s.check1) << s.what;
        EXPECT_EQ(settings.check2(), s.check2) << s.what;
        EXPECT_EQ(st.SettingsBytes[10], s.mode) << s.what;
        EXPECT_EQ(st.SettingsBytes[11], s.on) << s.what;
        EXPECT_EQ(st.start.AutoRecordMode, s.mode) << s.what;
        EXPECT_EQ(st.start.AutoRecordOn, s.on) << s.what;
        EXPECT_GT(settingsWrites, writesBefore) << s.what;
    }
    // Setting a box to the value it has is no click: nothing is written.
    const int writes = settingsWrites;
    // check1 is already false after the last step, so this must not count as a click.
    settings.setCheck1(false);
    EXPECT_EQ(settingsWrites, writes);
}

TEST_F(RecordingSettings, TheStartProcedureTicksTheBoxesOfTheStoredMode)
{
    // The arguments are (fault trips, all trips): (false, true) is stored as mode 1 and (true,
    // false) as mode 2, as the bytes checked below show.
    settings.markTripRecordingChecks(false, true);
    EXPECT_EQ(st.SettingsBytes[10], 1);
    EXPECT_EQ(st.SettingsBytes[11], 1);
    settings.markTripRecordingChecks(true, false);
    EXPECT_TRUE(settings.check1());
    EXPECT_FALSE(settings.check2());
    EXPECT_EQ(st.SettingsBytes[10], 2);
    settings.markTripRecordingChecks(false, false);
    EXPECT_EQ(st.SettingsBytes[10], 0);
    EXPECT_EQ(st.SettingsBytes[11], 0);
    settings.setTripFolderText(QStringLiteral("/home/technik/QMT_FAZ"));
    EXPECT_EQ(settings.folder(), QStringLiteral("/home/technik/QMT_FAZ"));
}

// The folder box shows the program's face at its design size, not a serif stand-in.
TEST_F(RecordingSettings, TheFolderBoxUsesTheProgramsFont)
{
    // The window is built over the same settings. The families are compared after QFontInfo
    // resolves them, so a font the platform substitutes counts the same on both sides.
    Form_Fahrtaufzeichnung_Einstellungen window(settings);
    auto* folder = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(QFontInfo(folder->font()).family(), QFontInfo(QApplication::font()).family());
    EXPECT_EQ(folder->font().pointSize(), 12);
}

TEST_F(RecordingSettings, TheHiddenCounterFollowsItsBarAndItsReset)
{
    // The bar's value goes straight into SavedRecordCounter. recordSaved adds one (41 to 42), and
    // resetCounter returns it to 0.
    settings.setVScroll1(41);
    EXPECT_EQ(st.start.SavedRecordCounter, 41);
    settings.recordSaved();
    EXPECT_EQ(settings.counter(), 42);
    settings.resetCounter();
    EXPECT_EQ(settings.counter(), 0);
}

using GraphPrint = TripFilesRig;

TEST_F(GraphPrint, CancelInTheNoticeCapturesAndPrintsNothing)
{
    // Cancel in the OK/Cancel notice must end the command before any grab, print or pause.
    reporter.answerNext(MsgResult::Cancel);
    ASSERT_TRUE(commands.invoke(Ctl::Command_Grafik_Drucken));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !"));
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(reporter.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(windowPrint.calls.isEmpty());
    EXPECT_TRUE(sleeps.isEmpty());
}

TEST_F(GraphPrint, OkCapturesTheGraphWindowPausesAndPrints)
{
    struct Row {
        const char* what;
        bool grabs, prints;
        QStringList calls;
        QList<int> pauses;
        const char* reason;   // nullptr: printed, no box
    };
    // The text the print fake records for a grab of the graph window.
    const QString grab = QStringLiteral("grab ") + FormName::Fahrtaufzeichnung_Grafik;
    const Row rows[] = {
        {"printed", true, true, {grab, "print"}, {1000, 1000}, nullptr},
        {"printer fails", true, false, {grab, "print"}, {1000, 1000}, "Der Drucker ist aus"},
        {"window not on screen", false, true, {grab}, {1000}, "Das Grafikfenster ist nicht zu sehen"},
    };
    for (const Row& r : rows) {
        // The rows share one fixture, so every fake is reset here. The watchdog is forced off so
        // that each row shows the command turning it back on.
        reporter.boxes.clear();
        reporter.answerNext(MsgResult::Ok);
        windowPrint.calls.clear();
        windowPrint.grabs = r.grabs;
        windowPrint.prints = r.prints;
        sleeps.clear();
        timers = {};
        timers.watchdog = false;
        commands.invoke(Ctl::Command_Grafik_Drucken);
        // Grabbed at once, printed after the pauses; the watchdog is off until the end.
        EXPECT_EQ(windowPrint.calls, r.calls.mid(0, 1)) << r.what;
        EXPECT_TRUE(st.sw.LinkPaused) << r.what;
        ctx.scheduler.advance(1000);
        EXPECT_EQ(windowPrint.calls, r.calls.mid(0, 1)) << r.what;
        // Only a successful grab has a second pause. The row whose grab fails pauses once (pauses
        // {1000}), so the watchdog-off check between pauses does not apply to it.
        if (r.grabs) {
            EXPECT_FALSE(timers.watchdog) << r.what;   // still between the two pauses
        }
        // After the second 1000 ms, every row has the link resumed and the watchdog on, including
        // the failure rows.
        ctx.scheduler.advance(1000);
        EXPECT_FALSE(st.sw.LinkPaused) << r.what;
        EXPECT_EQ(windowPrint.calls, r.calls) << r.what;
        EXPECT_EQ(sleeps, r.pauses) << r.what;
        EXPECT_TRUE(timers.watchdog) << r.what;
        if (!r.reason) {
            EXPECT_EQ(reporter.boxes.size(), 1) << r.what;
            continue;
        }
        // A failure adds a second box. Its first line is fixed and the reason follows after CRLF.
        ASSERT_EQ(reporter.boxes.size(), 2) << r.what;
        EXPECT_EQ(reporter.boxes[1].text, QStringLiteral("Das Formular kann nicht gedruckt werden.\r\n")
                                              + QString::fromUtf8(r.reason));
        EXPECT_EQ(reporter.boxes[1].title, QStringLiteral("Lorvex4"));
    }
}

}  // namespace
