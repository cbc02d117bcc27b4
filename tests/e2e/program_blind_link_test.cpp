// The link under the moments the automatic recording could not watch, in virtual time against
// the simulator: a lost reply or a pulled adapter under a view, "Grafik holen" meeting the
// recording's second try, a window opened during a restart or while a reply comes in, a port
// that fails as the terminal starts; the line's check after every step, and the count of trips
// not kept in the language shown.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "eventlog_print/event_log_model.h"
#include "link/ui/terminal_forms.h"
#include "support/file_bytes.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"
#include "blind_moments_fixture.h"

namespace {
using namespace blind;

// ---- a lost reply or a pulled adapter under a view --------------------------------------------

class UnderAView : public BlindMoments {
protected:
    void SetUp() override
    {
        BlindMoments::SetUp();
        converterBehindADeviceLink();
    }
};

struct LossCase {
    const char* name;
    bool pulled;   // the adapter pulled for 3 s, else one live-state reply lost
};
class ALinkLostUnderAView : public UnderAView, public ::testing::WithParamInterface<LossCase> {};

// Under the installation page the link is lost; then a trip runs. The watch under the page comes
// back with the link, and the trip is kept while the page is still open.
TEST_P(ALinkLostUnderAView, LeavesTheWatchRunningOnceTheLinkIsBack)
{
    startRecordingAll();
    recordATrip();
    const QStringList before = tripFiles();
    ASSERT_TRUE(p->commands.run(Ctl::Command4));
    runFor(2000);
    if (GetParam().pulled) {
        sim.unplug();
        runFor(3000);
        sim.replug();
    } else {
        sim::Faults f;
        f.onlyFor = QStringLiteral("AZ?");
        f.silent = true;
        f.times = 1;
        sim.setFaults(f);
        runFor(3000);
    }
    runFor(10000);
    const qsizetype mark = sim.commands().size();
    runFor(3000);
    EXPECT_GE(polls(mark), 2) << "no live state watched under the page | " << why();
    const QByteArray trip = startTrip(ShortSamples, 5000);
    EXPECT_TRUE(runUntil([&] { return keptSince(before).size() == 1; }, 20000)) << why();
    EXPECT_TRUE(p->frame.isShown(FormName::Anlagenparameter));
    EXPECT_EQ(keptSince(before), QList<QByteArray>{trip}) << why();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Schließen));
}

INSTANTIATE_TEST_SUITE_P(View, ALinkLostUnderAView,
                         ::testing::Values(LossCase{"LostReply", false}, LossCase{"AdapterPulled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The adapter pulled 1.5 s into the whole event log with its view open: one box, the view says
// the log was cut, the link comes back while the view is open, "Alle" then brings the log, and
// nothing is asked for after the view has closed.
TEST_F(UnderAView, AnEventLogCutByAPulledAdapterIsSaidAndAskedForAgain)
{
    sim.setEventCount(255);
    paceOnTheClock(QStringLiteral("AEA"));
    useVirtualTime();
    startAtHome(true);
    wholeLogComingIn(1500);
    sim.unplug();
    runFor(3000);
    EXPECT_EQ(reporter.boxes.size(), 1) << why();
    EXPECT_EQ(program->eventLog().model().label1, eventLogCutText(false)) << why();
    sim.replug();
    EXPECT_TRUE(runUntil([&] { return p->st.sw.Online; }, 15000)) << why();
    EXPECT_TRUE(p->frame.isShown(FormName::Ereignislog));
    sim.clearCommands();
    ASSERT_TRUE(p->commands.run(Ctl::Command_NeuanfordernAlle));
    EXPECT_TRUE(runUntil([&] {
        return program->eventLog().model().richText.count(QStringLiteral("RESETs: ")) == 255
               && !p->st.sw.CommBusy;
    }, 15000)) << why();
    ASSERT_TRUE(p->commands.run(Ctl::Command13));
    const qsizetype asked = sim.commands().count(QStringLiteral("AEA"));
    runFor(5000);
    EXPECT_EQ(sim.commands().count(QStringLiteral("AEA")), asked) << why();
    EXPECT_EQ(asked, 1) << why();
}

// ---- "Grafik holen" meeting the recording's second try ---------------------------------------

struct SecondTryCase {
    const char* name;
    bool joins;   // pressed while the second try's record comes in, else before it goes out
};
class TheSecondTry : public BlindMoments, public ::testing::WithParamInterface<SecondTryCase> {};

// Trip A's first record comes in damaged. "Grafik holen" meets the second try (or joins it while
// it comes in): A is shown, kept once, and the second try ends with it, so the next trip's
// first failure has a second try of its own.
TEST_P(TheSecondTry, EndsWithAFetchByHandThatMeetsIt)
{
    startRecordingAll();
    paceOnTheClock(QStringLiteral("AZA"));
    const QStringList before = tripFiles();
    sim::Faults damaged;
    damaged.onlyFor = QStringLiteral("AZA");
    damaged.clockByteUs = 521;   // the line's pace
    damaged.wrongHeader = true;
    damaged.times = 1;
    sim.setFaults(damaged);
    const QByteArray tripA = tripUntilItsFetch(LongSamples);
    paceOnTheClock(QStringLiteral("AZA"));   // the damaged reply has gone out
    if (GetParam().joins) {
        ASSERT_TRUE(runUntil([&] { return fetches() >= 2; }, 20000)) << why();
        runFor(1000);
        ASSERT_TRUE(receivingTrip()) << why();
    } else {
        ASSERT_TRUE(runUntil([&] { return p->program.trip().recording().retryPending(); }, 20000)) << why();
    }
    ASSERT_TRUE(p->commands.run(Ctl::Command5));
    EXPECT_TRUE(runUntil([&] {
        return p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik) && quiet();
    }, 20000)) << why();
    runFor(3000);
    EXPECT_EQ(keptSince(before), QList<QByteArray>{tripA}) << why();
    EXPECT_EQ(p->program.trip().data().record(), tripA);
    EXPECT_EQ(fetches(), 2) << why();
    EXPECT_FALSE(p->program.trip().recording().retryPending());

    // The next trip's first record damaged too: asked for once more and kept, no box.
    while (p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik))
        ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    sim.setFaults(damaged);
    const QByteArray tripB = tripUntilItsFetch(ShortSamples, 5000);
    paceOnTheClock(QStringLiteral("AZA"));
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() == 2; }, 20000)) << why();
    EXPECT_TRUE(keptSince(before).contains(tripB));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << why();
}

INSTANTIATE_TEST_SUITE_P(ByHand, TheSecondTry,
                         ::testing::Values(SecondTryCase{"Meets", false}, SecondTryCase{"Joins", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a window opened during a restart, or while a reply comes in -----------------------------

class AModemWindowDuringARestart : public BlindMoments, public ::testing::WithParamInterface<int> {};

// RESET, then the modem window `GetParam()` ms later: the start's remaining steps do not go out
// under the window; they run again after it has closed.
TEST_P(AModemWindowDuringARestart, EndsTheStartsRemainingSteps)
{
    useVirtualTime();
    startAtHome();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Reset));
    runFor(GetParam());
    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    const qsizetype mark = sim.commands().size();
    runFor(3000);
    EXPECT_TRUE(sim.commands().mid(mark).isEmpty()) << "sent under the window: "
                                                    << sim.commands().mid(mark).join(' ').toStdString();
    EXPECT_EQ(p->st.sw.Owner, LineOwner::Terminal);
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::TerminalTimer));
    auto* w = static_cast<Form_Terminalfenster_minimiert*>(
        p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
    w->button(QStringLiteral("Command_schließen"))->click();
    EXPECT_TRUE(runUntil([&] {
        return p->st.sw.Online && p->st.sw.ParamsLoaded && polls(mark) >= 2 && !p->st.sw.StartupInProgress;
    }, 15000)) << why();
}

INSTANTIATE_TEST_SUITE_P(AfterReset, AModemWindowDuringARestart, ::testing::Values(50, 300),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

struct CutCase {
    const char* name;
    bool eventLog;   // the whole event log, else a trip record
};
class AModemWindowOverAReply : public BlindMoments, public ::testing::WithParamInterface<CutCase> {};

// The modem window opened 1.5 s into a long reply: the rest of the reply does not appear in its
// monitor.
TEST_P(AModemWindowOverAReply, ShowsNothingOfItsRest)
{
    if (GetParam().eventLog) {
        sim.setEventCount(255);
        paceOnTheClock(QStringLiteral("AEA"));
        useVirtualTime();
        startAtHome(true);
        wholeLogComingIn(1500);
        ASSERT_TRUE(p->commands.run(Ctl::Command13));
    } else {
        startRecordingAll();
        paceOnTheClock(QStringLiteral("AZA"));
        tripUntilItsFetch(LongSamples);
        runFor(1500);
        ASSERT_TRUE(receivingTrip());
    }
    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    runFor(8000);
    auto* w = static_cast<Form_Terminalfenster_minimiert*>(
        p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
    ASSERT_NE(w, nullptr);
    EXPECT_LT(w->Text_Monitor()->toPlainText().size(), 10) << w->Text_Monitor()->toPlainText().size()
                                                           << " characters of the reply shown";
    w->button(QStringLiteral("Command_schließen"))->click();
}

INSTANTIATE_TEST_SUITE_P(Cut, AModemWindowOverAReply,
                         ::testing::Values(CutCase{"TripRecord", false}, CutCase{"EventLog", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The adapter pulled, then the modem window opened: its port fails as the terminal starts. The
// window keeps the line with its timer running, and shows the modem's words once the adapter is
// back.
TEST_F(UnderAView, AModemWindowWhosePortFailsShowsTheModemOnceTheAdapterIsBack)
{
    useVirtualTime();
    startAtHome();
    sim.setModemPersona(true, 1000);
    sim.unplug();
    runFor(1000);
    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    runFor(3000);
    EXPECT_EQ(p->st.sw.Owner, LineOwner::Terminal);
    EXPECT_TRUE(p->timers.isTimerEnabled(LinkTimer::TerminalTimer));
    sim.replug();
    auto* w = static_cast<Form_Terminalfenster_minimiert*>(
        p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(runUntil([&] { return w->Text_Monitor()->toPlainText().contains(QStringLiteral("R I N G")); }, 8000))
        << w->Text_Monitor()->toPlainText().toStdString() << " | " << why();
    w->button(QStringLiteral("Command_schließen"))->click();
}

// ---- the line's check after every step --------------------------------------------------------

// The check that runs after every step of the program's clock finds a line held by an owner
// that will not let it go at the first step after it happens.
TEST_F(BlindMoments, TheLinesCheckFindsALineNobodyLetsGoAtTheNextStep)
{
    struct Case {
        const char* name;
        std::function<void(ProgramParts&)> breakIt;
        QString found;
    };
    const Case cases[] = {
        {"the polling loop's timer lost",
         [](ProgramParts& p) { p.timers.setTimerEnabled(LinkTimer::Timer_Hauptprogrammschleife, false); },
         QStringLiteral("the polling loop owns the line but its timer stands")},
        {"the modem window's timer lost",
         [](ProgramParts& p) {
             ASSERT_TRUE(p.commands.run(Ctl::Command8));
             p.st.req.withdraw(Request::Terminal);
             p.timers.setTimerEnabled(LinkTimer::TerminalTimer, false);
         },
         QStringLiteral("the terminal has the line but neither its timer nor its request runs")},
        {"a trip record's receive timer lost",
         [](ProgramParts& p) {
             p.st.sw.TripSamplesAvailable = 40;
             ASSERT_TRUE(p.commands.run(Ctl::Command5));
             p.loop.MainLoopTick();
             ASSERT_TRUE(p.program.link().line().reception());
             p.timers.setTimerEnabled(LinkTimer::Timer_Grafikdatensätze, false);
         },
         QStringLiteral("a reception whose receive timer stands")},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(first, false)) {
            endVirtualTime();
            p.reset();
            program = std::make_unique<Program>(reporter, dir.filePath(QStringLiteral("korqmt4.ini")));
            p = std::make_unique<ProgramParts>(*program);
            lineFault.clear();
            lineInUse = false;
        }
        sim.setTripSamples(sim::scriptedTripSamples(40, 2000));
        paceOnTheClock(QStringLiteral("AZA"));
        useVirtualTime();
        startAtHome();
        ASSERT_TRUE(lineFault.isEmpty()) << lineFault.toStdString();
        lineFaultsFail = false;
        c.breakIt(*p);
        const qint64 broken = nowMs();
        runFor(2000);
        lineFaultsFail = true;
        EXPECT_EQ(lineFault, c.found);
        EXPECT_LE(lineFaultAtMs - broken, 400) << "found only after " << lineFaultAtMs - broken << " ms";
    }
}

// ---- what is said of trips not kept -----------------------------------------------------------

// A trip not kept is counted on the status line in the language shown, also after a switch.
TEST_F(BlindMoments, TheCountOfTripsNotKeptFollowsTheLanguage)
{
    startRecordingAll();
    sim::Faults f;
    f.onlyFor = QStringLiteral("AZA");
    f.silent = true;
    sim.setFaults(f);
    tripUntilItsFetch(ShortSamples, 5000);
    ASSERT_TRUE(runUntil([&] { return status().startsWith(QStringLiteral("1 Fahrt nicht gespeichert")); }, 30000))
        << status().toStdString() << " | " << why();
    sim.clearFaults();
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Parameter_Sprache_Englisch));
    EXPECT_TRUE(runUntil([&] { return status().startsWith(QStringLiteral("1 trip not saved")); }, 5000))
        << status().toStdString();
}

}  // namespace
