// The moments in which the automatic recording cannot watch the converter, in virtual time
// against the simulator: a box or dialog opened while a record comes in, a terminal or modem
// window open across a trip, the pause, a damaged status reply at a trip's end, a lost reply or
// a pulled adapter under a view, "Grafik holen" meeting the recording's second try, a window
// opened during a restart or while a reply comes in, and a port that fails as the terminal
// starts. Each trip is kept or said, and the line always has an owner that lets it go.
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

namespace {

constexpr int LongSamples = 200;  // 11602 bytes, about 6 s on the line
constexpr int ShortSamples = 100;
const QString PauseNote = QStringLiteral("Pause: Fahrten werden nicht aufgezeichnet !");
const QString WindowNote = QStringLiteral("Fahrten werden nicht aufgezeichnet !");

QByteArray tripBytes(int samples, int lengthMs) { return sim::tripRecord(sim::scriptedTripSamples(samples, lengthMs)); }

template <class Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(os << c.name)
{
    return os << c.name;
}

class BlindMoments : public TripRecordingE2E {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        TripRecordingE2E::SetUp();
    }
    Line& line() { return program->link().line(); }
    bool receivingTrip() { return line().reception() && line().reception()->isTripRecord(); }
    QString status() { return statusBox(QStringLiteral("Text_Option3")); }
    QString trace() const { return sim.commands().join(' '); }
    std::string why()
    {
        return (trace().right(600) + QStringLiteral(" || ") + boxTexts() + QStringLiteral(" || status: ")
                + status() + QStringLiteral(" || files: ") + tripFiles().join(' '))
            .toStdString();
    }
    int polls(qsizetype from) const { return int(sim.commands().mid(from).count(QStringLiteral("AZ?"))); }

    // The files the recording left since `before`, by their contents.
    QList<QByteArray> keptSince(const QStringList& before) const
    {
        QList<QByteArray> kept;
        for (const QString& f : tripFiles())
            if (!before.contains(f))
                kept << readAll(QDir(tripFolder()).filePath(f));
        return kept;
    }
    // Nothing coming in or asked for, the polling loop owning the line.
    bool quiet()
    {
        const auto& sw = p->st.sw;
        const auto& req = p->st.req;
        return !line().reception() && !sw.LinkPaused && sw.Owner == LineOwner::Polling && !sw.TripActive
               && !req.ReadTripRecordsRequest && sw.Online;
    }
    // A short trip recorded and kept, as on any working day before what the test does.
    void recordATrip()
    {
        const int before = int(tripFiles().size());
        tripUntilItsFetch(30, 3000);
        ASSERT_TRUE(runUntil([&] { return quiet() && tripFiles().size() == before + 1; }, 10000)) << why();
    }
    // A trip of `samples` running `ms` from now, and the clock run to its end.
    void tripRunsOut(int samples, int ms)
    {
        sim.startScriptedTrip(ms, samples);
        runFor(ms + 100);
    }

    NextDialog dialog;
};

// ---- a box or dialog opened while a record comes in ------------------------------------------

enum class Box { PrintNotice, ParameterOpenDialog, TripFileDialog, SendQuestion, ParameterSaved };
struct BoxCase {
    const char* name;
    Box box;
};

class ABoxOverARecord : public BlindMoments, public ::testing::WithParamInterface<BoxCase> {
protected:
    // Opens the case's box or dialog, which stands while `whileOpen` runs.
    void openStanding(Box box, const std::function<void()>& whileOpen)
    {
        const QString set = dir.filePath(QStringLiteral("Satz.ap4"));
        writeAll(set, sim.image());
        switch (box) {
        case Box::PrintNotice:
            whileNextBoxStands(whileOpen);
            reporter.answerNext(MsgResult::Cancel);
            ASSERT_TRUE(p->commands.run(Ctl::Command12));
            break;
        case Box::ParameterOpenDialog:
            dialog.answer(whileOpen);
            ASSERT_TRUE(p->commands.run(Ctl::Command10));
            break;
        case Box::TripFileDialog:
            dialog.answer(whileOpen);
            ASSERT_TRUE(p->commands.run(Ctl::Menü_Grafik_Grafik_laden));
            break;
        case Box::SendQuestion:
            // A parameter file opened: "Parameter senden ?" stands, and is answered no.
            dialog.answer([] {}, set);
            whileNextBoxStands(whileOpen);
            reporter.answerNext(MsgResult::No);
            ASSERT_TRUE(p->commands.run(Ctl::Command10));
            break;
        case Box::ParameterSaved:
            // The set saved: "Parametersatz gespeichert !" stands.
            dialog.answer([] {}, dir.filePath(QStringLiteral("Neu.ap4")));
            whileNextBoxStands(whileOpen);
            ASSERT_TRUE(p->commands.run(Ctl::Command11));
            break;
        }
    }
};

// Trip A's record (6 s on the line) comes in; 1.5 s into it the box opens and stands 26 s, and
// 8 s into that trip B runs 5 s. A's record is taken at its end, the live state is watched
// under the box from then on, and both trips are kept.
TEST_P(ABoxOverARecord, LetsTheTripsUnderItBeWatchedAndKept)
{
    startRecordingAll();
    paceOnTheClock(QStringLiteral("AZA"));
    const QStringList before = tripFiles();
    tripUntilItsFetch(LongSamples);
    runFor(1500);
    ASSERT_TRUE(receivingTrip()) << why();
    int pollsUnder = -1;
    bool opened = false;
    openStanding(GetParam().box, [&] {
        opened = true;
        runFor(8000);
        const qsizetype mark = sim.commands().size();
        sim.startScriptedTrip(5000, ShortSamples);
        runFor(18000);
        pollsUnder = polls(mark);
    });
    ASSERT_TRUE(opened);
    EXPECT_GE(pollsUnder, 10) << "the live state was not watched under the box | " << why();
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() >= 2; }, 20000)) << why();
    runFor(3000);
    const QList<QByteArray> kept = keptSince(before);
    EXPECT_EQ(kept.size(), 2) << why();
    EXPECT_TRUE(kept.contains(tripBytes(LongSamples, 8000))) << "trip A not kept";
    EXPECT_TRUE(kept.contains(tripBytes(ShortSamples, 5000))) << "trip B not kept";
}

const BoxCase boxCases[] = {
    {"PrintNotice", Box::PrintNotice},
    {"ParameterOpenDialog", Box::ParameterOpenDialog},
    {"TripFileDialog", Box::TripFileDialog},
    {"SendQuestion", Box::SendQuestion},
    {"ParameterSaved", Box::ParameterSaved},
};
INSTANTIATE_TEST_SUITE_P(Boxes, ABoxOverARecord, ::testing::ValuesIn(boxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a terminal or modem window open across a trip -------------------------------------------

struct WindowCase {
    const char* name;
    bool terminal;   // the service-mode terminal window, else the modem window
};

class AWindowAcrossATrip : public BlindMoments, public ::testing::WithParamInterface<WindowCase> {
protected:
    FormId form() const
    {
        return GetParam().terminal ? FormName::Terminal_Emulation : FormName::Terminalfenster_minimiert;
    }
    void openWindow()
    {
        if (GetParam().terminal) {
            enterServiceMode();
            ASSERT_TRUE(p->commands.run(Ctl::Menü_Terminal));
        } else {
            ASSERT_TRUE(p->commands.run(Ctl::Command8));
        }
        ASSERT_TRUE(p->frame.isShown(form()));
    }
    QString caption() { return p->mainWindow.registry().existing(form())->windowTitle(); }
    void closeWindow()
    {
        QWidget* w = p->mainWindow.registry().existing(form());
        ASSERT_NE(w, nullptr);
        if (GetParam().terminal)
            static_cast<Form_Terminal_Emulation*>(w)->button(QStringLiteral("Command_Schließen"))->click();
        else
            static_cast<Form_Terminalfenster_minimiert*>(w)->button(QStringLiteral("Command_schließen"))->click();
    }
};

// Opened 2 s before a trip and closed 5 s after its end: the window says trips are not recorded
// while it is open, and the trip the converter holds is kept once the link is back.
TEST_P(AWindowAcrossATrip, SaysTripsAreNotRecordedAndKeepsTheTripAfterwards)
{
    startRecordingAll();
    recordATrip();
    const QStringList before = tripFiles();
    openWindow();
    runFor(2000);
    EXPECT_TRUE(caption().endsWith(WindowNote)) << caption().toStdString();
    tripRunsOut(ShortSamples, 5000);
    runFor(5000);
    EXPECT_TRUE(caption().endsWith(WindowNote)) << caption().toStdString();
    closeWindow();
    EXPECT_FALSE(caption().contains(WindowNote)) << caption().toStdString();
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() == 1; }, 20000)) << why();
    runFor(3000);
    EXPECT_EQ(keptSince(before), QList<QByteArray>{tripBytes(ShortSamples, 5000)}) << why();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << why();
}

// Trip A's record is cut by the window 1.5 s in; trip B runs and ends while the window is open.
// B is kept once the link is back; A, which the converter no longer holds, is said.
TEST_P(AWindowAcrossATrip, ATripItCutIsSaidWhenTheNextHasTakenItsPlace)
{
    startRecordingAll();
    recordATrip();
    paceOnTheClock(QStringLiteral("AZA"));
    const QStringList before = tripFiles();
    tripUntilItsFetch(LongSamples);
    runFor(1500);
    ASSERT_TRUE(receivingTrip()) << why();
    openWindow();
    runFor(3000);
    tripRunsOut(ShortSamples, 5000);
    runFor(5000);
    closeWindow();
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() == 1; }, 30000)) << why();
    runFor(3000);
    EXPECT_EQ(keptSince(before), QList<QByteArray>{tripBytes(ShortSamples, 5000)}) << why();
    ASSERT_EQ(reporter.boxes.size(), 1) << why();
    EXPECT_EQ(reporter.boxes[0].text,
              QStringLiteral("Fahrtaufzeichnung anfordern\r\nneue Fahrt vor dem Abholen"));
    // Trip B, kept, ends the count; the interruption it ended stands noted.
    EXPECT_TRUE(status().startsWith(QStringLiteral("Aufzeichnungslücke "))) << status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, AWindowAcrossATrip,
                         ::testing::Values(WindowCase{"Modem", false}, WindowCase{"Terminal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pause --------------------------------------------------------------------------------

enum class PauseAt { DuringATrip, JustAfterItsEnd, WhileItsRecordComesIn };
struct PauseCase {
    const char* name;
    PauseAt at;
};

class APause : public BlindMoments, public ::testing::WithParamInterface<PauseCase> {};

// Pause pressed at the moment; trip C runs and ends 5 s into the 20 s pause. The note stands on
// the status line for the whole pause (but while a record comes in and is built) and goes with
// it; trip C, the pause's last, is kept.
TEST_P(APause, SaysTripsAreNotRecordedUntilItEndsAndKeepsItsLastTrip)
{
    startRecordingAll();
    paceOnTheClock(QStringLiteral("AZA"));
    recordATrip();
    const QStringList before = tripFiles();
    sim.startScriptedTrip(8000, LongSamples);
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
    switch (GetParam().at) {
    case PauseAt::DuringATrip: runFor(2000); break;
    case PauseAt::JustAfterItsEnd:
        ASSERT_TRUE(runUntil([&] { return !p->st.sw.TripActive; }, 10000));
        break;
    case PauseAt::WhileItsRecordComesIn:
        ASSERT_TRUE(runUntil([&] { return receivingTrip(); }, 12000));
        runFor(1500);
        break;
    }
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    // What the status line shows whenever no record comes in or is being built.
    QStringList shown;
    const auto look = [&] {
        if (!line().reception() && !p->st.sw.LinkPaused && !shown.contains(status()))
            shown << status();
        return false;
    };
    runUntil(look, 5000);
    sim.startScriptedTrip(5000, ShortSamples);
    runUntil(look, 15000);
    EXPECT_EQ(shown, QStringList{PauseNote}) << "the status line during the pause: "
                                             << shown.join(" | ").toStdString();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).contains(tripBytes(ShortSamples, 5000)); },
                         20000))
        << why();
    runFor(3000);
    EXPECT_NE(status(), PauseNote);
    const QList<QByteArray> kept = keptSince(before);
    EXPECT_EQ(kept.count(tripBytes(ShortSamples, 5000)), 1) << why();
    EXPECT_LE(kept.count(tripBytes(LongSamples, 8000)), 1) << why();
}

INSTANTIATE_TEST_SUITE_P(Pause, APause,
                         ::testing::Values(PauseCase{"DuringATrip", PauseAt::DuringATrip},
                                           PauseCase{"JustAfterItsEnd", PauseAt::JustAfterItsEnd},
                                           PauseCase{"WhileItsRecordComesIn", PauseAt::WhileItsRecordComesIn}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a damaged status reply at a trip's end ---------------------------------------------------

struct StatusFault {
    const char* name;
    void (*set)(sim::Faults&);
};

class ADamagedStatusReply : public BlindMoments, public ::testing::WithParamInterface<StatusFault> {};

// From just before the trip's end for 2 s every status reply is damaged: the fetch that finds
// no status it can read is a failed fetch, asked for once more, and the trip kept.
TEST_P(ADamagedStatusReply, AtATripsEndLeavesTheTripAskedForAgainAndKept)
{
    startRecordingAll();
    const QStringList before = tripFiles();
    const qint64 begun = nowMs();
    sim.startScriptedTrip(8000, LongSamples);
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
    runFor(int(begun + 7700 - nowMs()));
    ASSERT_TRUE(p->st.sw.TripActive);
    sim::Faults f;
    f.onlyFor = QStringLiteral("AY?");
    f.forMs = 2300;
    GetParam().set(f);
    sim.setFaults(f);
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() == 1; }, 20000)) << why();
    runFor(3000);
    EXPECT_EQ(keptSince(before), QList<QByteArray>{tripBytes(LongSamples, 8000)}) << why();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << why();
}

INSTANTIATE_TEST_SUITE_P(Status, ADamagedStatusReply,
                         ::testing::Values(StatusFault{"BadSum", [](sim::Faults& f) { f.badSum = true; }},
                                           StatusFault{"WrongHeader", [](sim::Faults& f) { f.wrongHeader = true; }}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    sim.startScriptedTrip(5000, ShortSamples);
    EXPECT_TRUE(runUntil([&] { return keptSince(before).size() == 1; }, 20000)) << why();
    EXPECT_TRUE(p->frame.isShown(FormName::Anlagenparameter));
    EXPECT_EQ(keptSince(before), QList<QByteArray>{tripBytes(ShortSamples, 5000)}) << why();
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
    tripUntilItsFetch(LongSamples);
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
    EXPECT_EQ(keptSince(before), QList<QByteArray>{tripBytes(LongSamples, 8000)}) << why();
    EXPECT_EQ(p->program.trip().data().record(), tripBytes(LongSamples, 8000));
    EXPECT_EQ(fetches(), 2) << why();
    EXPECT_FALSE(p->program.trip().recording().retryPending());

    // The next trip's first record damaged too: asked for once more and kept, no box.
    while (p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik))
        ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    sim.setFaults(damaged);
    tripUntilItsFetch(ShortSamples, 5000);
    paceOnTheClock(QStringLiteral("AZA"));
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() == 2; }, 20000)) << why();
    EXPECT_TRUE(keptSince(before).contains(tripBytes(ShortSamples, 5000)));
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
