// Who owns the line while a long reply comes in or a window holds it: a restart or a port choice
// during the event log's reception brings the link back; a trip file or the converter's trip
// fetched by hand during an automatic record leaves that record saved once and whole; the modem
// window keeps the line to itself whatever the bar or the menu does; a trip that ran under a
// view is still recorded; a chosen event-log file stays shown; the last graph shown again during
// a record raises no box.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "eventlog_print/event_log_model.h"
#include "link/ui/terminal_forms.h"
#include "support/file_bytes.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"

namespace {

constexpr int RecordSamples = 200;   // 11602 bytes, about 6 s on the line
const QString WaitText = QStringLiteral("Einen Moment bitte");

// A table's case by its name in the test's output.
template <class Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(os << c.name)
{
    return os << c.name;
}

class ProgramLineOwner : public TripRecordingE2E {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        TripRecordingE2E::SetUp();
    }
    EventLogModel& log() { return program->eventLog().model(); }
    QString trace() const { return sim.commands().join(' '); }

    // Started on the program's clock and polling at the home view.
    void startOnTheClockAtHome(bool service)
    {
        useVirtualTime();
        startAtHome(service);
    }
    // A trip file of `samples` samples as the program saves them, in the test's folder.
    QString tripFile(const QString& name, int samples)
    {
        const QString path = dir.filePath(name);
        writeAll(path, sim::tripRecord(sim::scriptedTripSamples(samples)));
        return path;
    }

    // The next dialog stands `openMs` on the program's clock, then takes `choose` or is
    // cancelled.
    NextDialog dialog;
    void answerNextDialogAfter(int openMs, const QString& choose = QString())
    {
        dialog.answer([this, openMs] { runFor(openMs); }, choose);
    }
};

// ---- a restart while the whole event log comes in ----------------------------------------------

struct RestartCase {
    const char* name;
    bool portChoice;   // the view closed and a port chosen on the port page; otherwise RESET
};
const RestartCase restartCases[] = {
    {"Reset", false},
    {"PortChoiceAfterTheViewClosed", true},
};

class ProgramLineOwnerRestart : public ProgramLineOwner,
                                public ::testing::WithParamInterface<RestartCase> {};

// 1 s into the whole log (255 records, about 4 s on the line) the link is restarted: the
// identification waits for the rest of the log to pass, and within 5 s of its end the
// converter is identified again, its set read and its live state polled; the link is free
// between the polls, and a list still shown says the log was cut.
TEST_P(ProgramLineOwnerRestart, ARestartWhileTheWholeLogComesInBringsTheLinkBack)
{
    const RestartCase c = GetParam();
    sim.setEventCount(255);
    paceOnTheClock(QStringLiteral("AEA"));
    startOnTheClockAtHome(true);
    wholeLogComingIn(1000);

    const qsizetype mark = sim.commands().size();
    if (c.portChoice) {
        ASSERT_TRUE(p->commands.run(Ctl::Command13));
        ASSERT_TRUE(p->commands.run(Ctl::Command7));
        clickCom1OnThePortPage();
    } else {
        ASSERT_TRUE(p->commands.run(Ctl::Command_Reset));
    }
    // The commands since the restart: an identification, the set, then the live state polled.
    const auto pollingAgain = [&] {
        const QStringList after = sim.commands().mid(mark);
        const qsizetype ident = after.indexOf(QStringLiteral("AV?"));
        const qsizetype set = ident < 0 ? -1 : after.indexOf(QStringLiteral("AP?"), ident);
        return set >= 0 && after.mid(set).count(QStringLiteral("AZ?")) >= 2;
    };
    const bool back = runUntil([&] {
        return p->st.sw.Online && p->st.sw.ParamsLoaded && pollingAgain();
    }, 3000 + 5000);
    const auto on = [&](LinkTimer t) { return p->timers.isTimerEnabled(t) ? "on" : "off"; };
    EXPECT_TRUE(back) << "Online " << bool(p->st.sw.Online) << ", ParamsLoaded "
                      << bool(p->st.sw.ParamsLoaded) << ", CommBusy " << bool(p->st.sw.CommBusy)
                      << ", Receiving " << p->st.sw.receiving() << ", log timer "
                      << on(LinkTimer::Timer_Rest_Ereignislog) << ", reconnect "
                      << on(LinkTimer::Timer_Reconnect) << " | label: "
                      << log().label1.toStdString() << " | since the restart: "
                      << sim.commands().mid(mark).join(' ').toStdString()
                      << " | " << boxTexts().toStdString();
    // The polling goes on, and the link is free between its requests.
    const qsizetype polls = sim.commands().count(QStringLiteral("AZ?"));
    EXPECT_TRUE(runUntil([&] { return !p->st.sw.CommBusy; }, 2000)) << trace().toStdString();
    runFor(3000);
    EXPECT_GE(sim.commands().count(QStringLiteral("AZ?")), polls + 3) << trace().toStdString();
    // A view still open says the log was cut and offers it again; a closed one asks afresh
    // when it is opened.
    if (p->frame.isShown(FormName::Ereignislog)) {
        EXPECT_EQ(log().label1, eventLogCutText(false)) << log().label1.toStdString();
    }
    EXPECT_FALSE(p->timers.isTimerEnabled(LinkTimer::Timer_Rest_Ereignislog));
}

INSTANTIATE_TEST_SUITE_P(Restart, ProgramLineOwnerRestart, ::testing::ValuesIn(restartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a trip file loaded while the automatic record comes in ------------------------------------

struct LoadCase {
    const char* name;
    int openMs;   // how long the open dialog stands, from 1.5 s into the record
};
const LoadCase loadCases[] = {
    {"DialogClosesWhileTheRecordComesIn", 2000},
    {"DialogStandsPastTheRecordsEnd", 8000},
};

class ProgramLineOwnerLoad : public ProgramLineOwner,
                             public ::testing::WithParamInterface<LoadCase> {};

// "Grafikdatei laden" chooses an older trip of 50 samples while the converter's trip of 200
// samples comes in: the converter's trip is fetched once and saved once with all its bytes, and
// the graph shows the chosen file.
TEST_P(ProgramLineOwnerLoad, AFileLoadedWhileTheRecordComesInLeavesTheTripWholeAndShowsTheFile)
{
    const LoadCase c = GetParam();
    paceOnTheClock(QStringLiteral("AZA"));
    startRecordingAll();
    const QString older = tripFile(QStringLiteral("Alt.fa4"), 50);
    const QByteArray olderBytes = readAll(older);
    const QStringList before = tripFiles();
    tripUntilItsFetch(RecordSamples);
    runFor(1500);
    ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze));

    answerNextDialogAfter(c.openMs, older);
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Grafik_Grafik_laden));
    EXPECT_EQ(dialog.answered(), 1);

    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    runFor(6000);   // a second fetch's record would be in by now
    EXPECT_EQ(fetches(), 1) << trace().toStdString();
    EXPECT_EQ(tripFiles().size(), before.size() + 1) << tripFiles().join(' ').toStdString();
    EXPECT_TRUE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik));
    EXPECT_EQ(p->program.trip().data().sampleCount(), 50);
    EXPECT_TRUE(p->program.trip().data().record() == olderBytes)
        << p->program.trip().data().record().size() << " bytes shown";
    EXPECT_EQ(p->program.trip().graph().caption(),
              QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik   ") + older);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Load, ProgramLineOwnerLoad, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- "Grafik holen" and "letzte Grafik" while the automatic record comes in --------------------

// "Grafik holen" pressed 1.5 s into the automatic record: the trip is asked for once, saved
// once with the converter's bytes, and its graph shown.
TEST_F(ProgramLineOwner, FetchByHandWhileTheAutomaticRecordComesInAsksOnceAndSavesOnce)
{
    paceOnTheClock(QStringLiteral("AZA"));
    startRecordingAll();
    const QStringList before = tripFiles();
    tripUntilItsFetch(RecordSamples);
    runFor(1500);
    ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze));
    ASSERT_TRUE(p->commands.run(Ctl::Command5));

    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    runFor(8000);   // a second fetch's record would be in by now
    EXPECT_EQ(fetches(), 1) << trace().toStdString();
    EXPECT_EQ(tripFiles().size(), before.size() + 1) << tripFiles().join(' ').toStdString();
    EXPECT_TRUE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik));
    EXPECT_TRUE(p->program.trip().data().record() == sim::tripRecord(sim.tripSamples()))
        << p->program.trip().data().record().size() << " bytes shown";
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// "letzte Grafik anzeigen" 1.5 s into the record of a trip of 200 samples, after a trip of 100
// samples was recorded: no box, and the new trip is saved once with all its bytes.
TEST_F(ProgramLineOwner, LastGraphShownWhileTheNextRecordComesInRaisesNoBox)
{
    paceOnTheClock(QStringLiteral("AZA"));
    startRecordingAll();
    QStringList before = tripFiles();
    sim.startScriptedTrip(8000, 100);
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
    ASSERT_TRUE(waitForNewFile(before, 20000)) << trace().toStdString();
    ASSERT_EQ(fetches(), 1);

    before = tripFiles();
    tripUntilItsFetch(RecordSamples);
    runFor(1500);
    ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze));
    ASSERT_TRUE(p->commands.run(Ctl::Command6));

    ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
    EXPECT_EQ(fetches(), 2) << trace().toStdString();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// ---- the modem window keeps the line -----------------------------------------------------------

struct ModemCase {
    const char* name;
    const char* control;   // the main window's control, as clicked or as its key gives it
    bool toolButton;       // a bar's button; otherwise a menu item (F6, F7, the language)
};
const ModemCase modemCases[] = {
    {"ParameterFileOpenButton", "Command10", true},
    {"ParameterFileSaveButton", "Command11", true},
    {"ParameterFileOpenF6", "Menü_Datei_Öffnen", false},
    {"ParameterFileSaveF7", "Menü_Datei_Speichern", false},
    {"LanguageEnglish", "Menü_Parameter_Sprache_Englisch", false},
};

class ProgramLineOwnerModem : public ProgramLineOwner,
                              public ::testing::WithParamInterface<ModemCase> {};

// With the modem window open, a parameter-file command (its dialog cancelled) or a language
// switch: for the 6 s after, nothing goes to the converter, the terminal's timer runs and the
// link stays held by the window.
TEST_P(ProgramLineOwnerModem, TheModemWindowKeepsTheLineWhateverIsClicked)
{
    const ModemCase c = GetParam();
    startOnTheClockAtHome(false);
    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    ASSERT_TRUE(runUntil([&] { return p->timers.isTimerEnabled(LinkTimer::TerminalTimer); }, 3000));
    sim.clearCommands();

    answerNextDialogAfter(500);
    const QString name = QString::fromUtf8(c.control);
    if (c.toolButton) {
        auto* button = p->mainWindow.findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr);
        button->click();
    } else {
        auto* action = p->mainWindow.findChild<QAction*>(name);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    runFor(6000);
    EXPECT_TRUE(sim.commands().isEmpty())
        << "dialogs: " << dialog.answered() << " | " << trace().toStdString();
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::TerminalTimer));
    EXPECT_TRUE(p->st.sw.CommBusy);
    EXPECT_TRUE(p->frame.isShown(FormName::Terminalfenster_minimiert));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modem, ProgramLineOwnerModem, ::testing::ValuesIn(modemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a trip under a view -----------------------------------------------------------------------

struct ViewCase {
    const char* name;
    Ctl open;
    std::optional<Ctl> close;   // none: the open command's dialog stands and is cancelled
};
const ViewCase viewCases[] = {
    {"InstallationPage", Ctl::Command4, Ctl::Command_Schließen},
    {"EventLogView", Ctl::Command3, Ctl::Command13},
    {"ParameterFileDialog", Ctl::Command10, std::nullopt},
};

class ProgramLineOwnerView : public ProgramLineOwner,
                             public ::testing::WithParamInterface<ViewCase> {};

// A view stands from 10 s before a trip of 8 s until 15 s after it began: once it closes, the
// trip is fetched once and saved once with the converter's bytes.
TEST_P(ProgramLineOwnerView, ATripThatRanUnderAViewIsStillRecorded)
{
    const ViewCase c = GetParam();
    paceOnTheClock(QStringLiteral("AZA"));
    startRecordingAll();
    const QStringList before = tripFiles();
    const auto aTripUnderIt = [this] {
        runFor(10000);
        sim.startScriptedTrip(8000, RecordSamples);
        runFor(15000);
    };
    if (c.close) {
        ASSERT_TRUE(p->commands.run(c.open));
        ASSERT_FALSE(p->frame.statusDisplayShown());
        aTripUnderIt();
        ASSERT_TRUE(p->commands.run(*c.close));
    } else {
        dialog.answer(aTripUnderIt);
        ASSERT_TRUE(p->commands.run(c.open));
        ASSERT_EQ(dialog.answered(), 1);
    }
    ASSERT_TRUE(p->frame.statusDisplayShown());

    EXPECT_TRUE(oneNewFileWithTheTripsBytes(before, 20000));
    EXPECT_EQ(fetches(), 1) << trace().toStdString();
}

INSTANTIATE_TEST_SUITE_P(View, ProgramLineOwnerView, ::testing::ValuesIn(viewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a saved event log chosen while the converter's log comes in ------------------------------

struct LogFileCase {
    const char* name;
    int openMs;   // how long the open dialog stands, from 1 s into the log
};
const LogFileCase logFileCases[] = {
    {"ChosenWhileTheLogComesIn", 500},
    {"DialogStandsPastTheLogsEnd", 5000},
};

class ProgramLineOwnerLogFile : public ProgramLineOwner,
                                public ::testing::WithParamInterface<LogFileCase> {};

// The event-log view's open command chooses a saved log while the converter's whole log comes
// in: once the converter's reply has had time to arrive, the list still shows the file's text
// and the status line names the file.
TEST_P(ProgramLineOwnerLogFile, AChosenLogFileStaysShownAfterTheConvertersLogArrives)
{
    const LogFileCase c = GetParam();
    sim.setEventCount(255);
    paceOnTheClock(QStringLiteral("AEA"));
    startOnTheClockAtHome(true);
    const QString file = dir.filePath(QStringLiteral("Log Nord.txt"));
    const QString text =
        QStringLiteral("Ereignislog Nord\r\n 01/02  Überstrom\r\n 02/02  Netzausfall\r\n");
    writeAll(file, text.toUtf8());
    wholeLogComingIn(1000);

    answerNextDialogAfter(c.openMs, file);
    ASSERT_TRUE(p->commands.run(Ctl::Command_LogOpen));
    ASSERT_EQ(dialog.answered(), 1);
    ASSERT_TRUE(log().richText == text) << "shown: " << log().richText.left(120).toStdString();
    runFor(6000);   // longer than the rest of the converter's log takes
    EXPECT_TRUE(log().richText == text) << "shown: " << log().richText.left(120).toStdString();
    EXPECT_TRUE(log().label1.endsWith(QStringLiteral("Log Nord.txt")))
        << "label: " << log().label1.toStdString();
    EXPECT_TRUE(runUntil([&] { return !p->st.sw.CommBusy; }, 2000));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

INSTANTIATE_TEST_SUITE_P(LogFile, ProgramLineOwnerLogFile, ::testing::ValuesIn(logFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
