// The moments in which the automatic recording could not watch the converter, in virtual time
// against the simulator: a box or dialog opened while a record comes in, a terminal or modem
// window open across a trip, the pause, and a damaged status reply at a trip's end. Each trip is
// kept or said.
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
    const QByteArray tripA = tripUntilItsFetch(LongSamples);
    runFor(1500);
    ASSERT_TRUE(receivingTrip()) << why();
    int pollsUnder = -1;
    bool opened = false;
    QByteArray tripB;
    openStanding(GetParam().box, [&] {
        opened = true;
        runFor(8000);
        const qsizetype mark = sim.commands().size();
        tripB = startTrip(ShortSamples, 5000);
        runFor(18000);
        pollsUnder = polls(mark);
    });
    ASSERT_TRUE(opened);
    EXPECT_GE(pollsUnder, 10) << "the live state was not watched under the box | " << why();
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() >= 2; }, 20000)) << why();
    runFor(3000);
    const QList<QByteArray> kept = keptSince(before);
    EXPECT_EQ(kept.size(), 2) << why();
    EXPECT_TRUE(kept.contains(tripA)) << "trip A not kept";
    EXPECT_TRUE(kept.contains(tripB)) << "trip B not kept";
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
    const QByteArray trip = tripRunsOut(ShortSamples, 5000);
    runFor(5000);
    EXPECT_TRUE(caption().endsWith(WindowNote)) << caption().toStdString();
    closeWindow();
    EXPECT_FALSE(caption().contains(WindowNote)) << caption().toStdString();
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() == 1; }, 20000)) << why();
    runFor(3000);
    EXPECT_EQ(keptSince(before), QList<QByteArray>{trip}) << why();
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
    const QByteArray tripB = tripRunsOut(ShortSamples, 5000);
    runFor(5000);
    closeWindow();
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).size() == 1; }, 30000)) << why();
    runFor(3000);
    EXPECT_EQ(keptSince(before), QList<QByteArray>{tripB}) << why();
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
    const QByteArray longTrip = startTrip(LongSamples, 8000);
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
    const QByteArray tripC = startTrip(ShortSamples, 5000);
    runUntil(look, 15000);
    EXPECT_EQ(shown, QStringList{PauseNote}) << "the status line during the pause: "
                                             << shown.join(" | ").toStdString();
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    EXPECT_TRUE(runUntil([&] { return quiet() && keptSince(before).contains(tripC); }, 20000))
        << why();
    runFor(3000);
    EXPECT_NE(status(), PauseNote);
    const QList<QByteArray> kept = keptSince(before);
    EXPECT_EQ(kept.count(tripC), 1) << why();
    EXPECT_LE(kept.count(longTrip), 1) << why();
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
    const QByteArray trip = startTrip(LongSamples, 8000);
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
    EXPECT_EQ(keptSince(before), QList<QByteArray>{trip}) << why();
    EXPECT_TRUE(reporter.boxes.isEmpty()) << why();
}

INSTANTIATE_TEST_SUITE_P(Status, ADamagedStatusReply,
                         ::testing::Values(StatusFault{"BadSum", [](sim::Faults& f) { f.badSum = true; }},
                                           StatusFault{"WrongHeader", [](sim::Faults& f) { f.wrongHeader = true; }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
