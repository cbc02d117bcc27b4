// Automatic trip recording through the whole program against the converter simulator: each
// trip is fetched once and saved once, with the simulator's bytes, over several trips and
// whatever window was opened and closed between a trip's end and its fetch.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QSet>

#include "link/ui/terminal_forms.h"
#include "support/file_bytes.h"
#include "trip_recording_fixture.h"
#include "trip/trip_record.h"

namespace {

class ProgramTripOnce : public TripRecordingE2E {};

TEST_F(ProgramTripOnce, EveryTripOfSeveralIsFetchedAndSavedOnce)
{
    startRecordingAll();
    struct Trip {
        sim::TripKind kind;
        int samples;
    };
    const Trip trips[] = {{sim::TripKind::Normal, 30}, {sim::TripKind::Fault, 41},
                          {sim::TripKind::Normal, 52}, {sim::TripKind::Normal, 63}};
    for (int i = 0; i < 4; ++i) {
        const QStringList before = tripFiles();
        sim.startScriptedTrip(1200, trips[i].samples, trips[i].kind);
        ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000)) << i;
        const auto file = waitForNewFile(before);
        ASSERT_TRUE(file) << i << ": " << tripFiles().join(' ').toStdString() << " | "
                          << boxTexts().toStdString();
        const bool fault = trips[i].kind == sim::TripKind::Fault;
        EXPECT_TRUE(file->startsWith(fault ? QStringLiteral("Fehlerfahrt") : QStringLiteral("FAZ")))
            << file->toStdString();
        EXPECT_TRUE(file->endsWith(fault ? QStringLiteral(".ff4") : QStringLiteral(".fa4")))
            << file->toStdString();
        EXPECT_EQ(readAll(QDir(tripFolder()).filePath(*file)), sim::tripRecord(sim.tripSamples()))
            << i;
        // One fetch a trip: a second one of an earlier trip would have come by now.
        EXPECT_EQ(fetches(), i + 1) << sim.commands().join(' ').toStdString();
    }
    runFor(2500);   // the last trip's automatic fetch would have been asked for again by now
    EXPECT_EQ(fetches(), 4) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(tripFiles().size(), 4) << tripFiles().join(' ').toStdString();
    EXPECT_EQ(p->st.start.SavedRecordCounter, 4);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// The modem window opened and closed after a trip has ended and before its record is in:
// closing it restarts the link, and the trip is still fetched and saved once.
enum class OpenAt { TripRunning, TripEnd, RecordComingIn };
struct ModemCase {
    const char* name;
    OpenAt openAt;
    int openMs;    // how long the window stays open
    int samples;   // a longer record takes longer to come in (about 30 ms a sample)
};
const ModemCase modemCases[] = {
    {"TripEnd", OpenAt::TripEnd, 1500, 41},                // closed after the fetch was asked for
    {"RecordComingIn", OpenAt::RecordComingIn, 300, 41},    // half the record is in
    {"TripRunning", OpenAt::TripRunning, 2500, 43},        // closed after the trip's end
};

class ProgramTripOnceModem : public ProgramTripOnce, public ::testing::WithParamInterface<ModemCase> {};

TEST_P(ProgramTripOnceModem, AModemWindowBetweenATripsEndAndItsFetchLeavesOneFetchAndOneFile)
{
    const ModemCase c = GetParam();
    // A record comes in over about a second of the program's clock, as on the line.
    sim.setClockPace({QStringLiteral("AZA")});
    if (c.openAt == OpenAt::RecordComingIn) {
        // The first fetch's record stops half-way, so the window finds it coming in.
        sim::Faults half;
        half.onlyFor = QStringLiteral("AZA");
        half.stallAfter = 2 + c.samples * 58 / 2;
        half.times = 1;
        sim.setFaults(half);
    }
    startRecordingAll();
    {
        SCOPED_TRACE(c.name);
        const QStringList before = tripFiles();
        sim.startScriptedTrip(1500, c.samples);
        ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
        if (c.openAt == OpenAt::TripEnd) {
            ASSERT_TRUE(runUntil([&] { return !p->st.sw.TripActive; }, 5000));
        } else if (c.openAt == OpenAt::RecordComingIn) {
            ASSERT_TRUE(runUntil([&] {
                return p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze)
                       && program->link().port().inBufferCount() > 0;
            }, 8000)) << sim.commands().join(' ').toStdString();
            runFor(200);   // the receive timer has seen the first half, and waits for more
            ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Grafikdatensätze));
        }
        ASSERT_TRUE(p->commands.run(Ctl::Command8));
        auto* window = qobject_cast<Form_Terminalfenster_minimiert*>(
            p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
        ASSERT_NE(window, nullptr);
        runFor(c.openMs);
        // Only a record cut short by the window was asked for while it was open.
        EXPECT_EQ(fetches(), c.openAt == OpenAt::RecordComingIn ? 1 : 0)
            << sim.commands().join(' ').toStdString();
        sim.clearCommands();
        window->button(QStringLiteral("Command_schließen"))->click();

        ASSERT_TRUE(oneNewFileWithTheTripsBytes(before));
        // Fetched once after the window closed.
        EXPECT_EQ(fetches(), 1) << sim.commands().join(' ').toStdString();
        EXPECT_TRUE(p->st.sw.DeviceIdentified && p->st.sw.ParamsLoaded);
        EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
        sim.clearCommands();
    }
}

INSTANTIATE_TEST_SUITE_P(OpenAt, ProgramTripOnceModem, ::testing::ValuesIn(modemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The event log, a parameter page or the trip's graph fetched by hand, opened after a trip has
// ended and before its automatic fetch, and closed again: the trip is fetched and saved once.
TEST_F(ProgramTripOnce, OtherWindowsBetweenATripsEndAndItsFetchLeaveOneFetchAndOneFile)
{
    startRecordingAll();
    struct Case {
        const char* name;
        Ctl open, close;
        bool graphShown;
    };
    const Case cases[] = {
        {"event log", Ctl::Command3, Ctl::Command13, false},
        {"device page", Ctl::Menü_Parameter_Geräteparameter, Ctl::Command_Schließen, false},
        {"graph fetched by hand", Ctl::Command5, Ctl::Command_Grafik_schliessen, true},
    };
    int samples = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = tripFiles();
        sim.clearCommands();
        sim.startScriptedTrip(1200, ++samples);
        ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 3000));
        ASSERT_TRUE(runUntil([&] { return !p->st.sw.TripActive; }, 5000));
        ASSERT_TRUE(p->commands.run(c.open));
        const auto file = waitForNewFile(before);
        ASSERT_TRUE(file) << tripFiles().join(' ').toStdString() << " | " << boxTexts().toStdString()
                          << " | " << sim.commands().join(' ').toStdString();
        if (c.graphShown)
            ASSERT_TRUE(runUntil([&] { return p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik); }, 3000));
        else
            EXPECT_FALSE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik));
        ASSERT_TRUE(p->commands.run(c.close));
        ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
        runFor(2500);   // a second fetch of the same trip would have come by now
        EXPECT_EQ(fetches(), 1) << sim.commands().join(' ').toStdString();
        EXPECT_EQ(tripFiles().size(), before.size() + 1) << tripFiles().join(' ').toStdString();
        EXPECT_EQ(readAll(QDir(tripFolder()).filePath(*file)), sim::tripRecord(sim.tripSamples()));
        EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
    }
}

}  // namespace
