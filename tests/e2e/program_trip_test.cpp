// Trips against the converter simulator through the whole program: the trip record fetched on
// request, the live display while a scripted trip runs, and the automatic fetch at its end.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <vector>

#include "mainwindow/ui/form_statusanzeige.h"
#include "mainwindow/ui/form_v25_status.h"
#include "program_fixture.h"
#include "sim_rides.h"
#include "support/qt_print.h"
#include "trip/trip_record.h"

namespace {

// The travel-phase texts of the simulator's scripted trip, in the order it runs them.
const QStringList ScriptedPhaseTexts = {
    "KORBELMATIK", "Fahrtbeginn", "Anfahren", "Beschleunigung", "Fahrt", "Verzögerung",
    "Schleichfahrt", "Halt", "Fahrtende", "KORBELMATIK"};

// True when `seen` runs through `order` forwards (it may skip entries, never go back).
bool followsInOrder(const QStringList& seen, const QStringList& order)
{
    int at = 0;
    for (const QString& s : seen) {
        while (at < order.size() && order[at] != s)
            ++at;
        if (at == order.size())
            return false;
    }
    return true;
}

// Status requests after `from` beyond the polling's own: from the first "AY?" on, each follows
// exactly four "AZ?", as no status request of an automatic fetch does.
int extraStatusRequests(const QStringList& cmds, int from)
{
    int extra = 0, sincePoll = -1;   // -1: before the first "AY?"
    for (int i = from; i < cmds.size(); ++i) {
        if (cmds[i] == QStringLiteral("AZ?")) {
            if (sincePoll >= 0)
                ++sincePoll;
        } else if (cmds[i] == QStringLiteral("AY?")) {
            if (sincePoll >= 0 && sincePoll != 4)
                ++extra;
            sincePoll = 0;
        }
    }
    return extra;
}

class ProgramTrip : public ProgramE2E {
protected:
    QString phaseText() const { return p->frame.field(Fld::Text_Anzeige).text; }
    QString v25Box(const QString& name)
    {
        QWidget* v25 = p->mainWindow.registry().existing(FormName::V25_Status);
        auto* box = v25 ? v25->findChild<QLineEdit*>(name) : nullptr;
        return box ? box->text() : QString();
    }
};

TEST_F(ProgramTrip, RecordFetchedOnRequestArrivesWholeAndPollingGoesOn)
{
    useVirtualTime();
    constexpr int Samples = 551;
    sim.setTripSamples(sim::scriptedTripSamples(Samples, 8000));
    // The automatic recording asks for the converter's last trip once polling runs.
    setAutomaticRecording(1, 1);
    sim.clearCommands();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    // Once the record is in, the build pauses for a second: the window runs, nothing is sent.
    ASSERT_TRUE(runUntil([&] { return bool(p->st.sw.LinkPaused); }, 10000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    const QStringList beforePause = sim.commands();
    const qint64 pausedAt = p->ctx.clock.monotonicMs();
    int ticksInPause = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticksInPause += p->st.sw.LinkPaused ? 1 : 0; });
    ticker.start(0);   // every pass of the event loop
    ASSERT_TRUE(runUntil([&] { return !p->st.sw.LinkPaused; }, 3000));
    ticker.stop();
    EXPECT_GE(p->ctx.clock.monotonicMs() - pausedAt, 900);
    EXPECT_EQ(sim.commands(), beforePause);
    EXPECT_GT(ticksInPause, 0);   // the window's own timers ran during the pause
    ASSERT_TRUE(runUntil([&] {
        return p->st.buf.TripRecordBuffer.size() == tripRecordLength(Samples) && !p->st.sw.CommBusy;
    }, 10000)) << sim.commands().join(' ').toStdString() << boxTexts().toStdString();

    const QStringList cmds = sim.commands();
    ASSERT_EQ(cmds.count("AZA"), 1) << cmds.join(' ').toStdString();
    const int aza = cmds.indexOf("AZA");
    ASSERT_GT(aza, 0);
    EXPECT_EQ(cmds[aza - 1], QStringLiteral("AY?")) << cmds.join(' ').toStdString();
    EXPECT_EQ(p->st.buf.TripRecordBuffer, sim::tripRecord(sim.tripSamples()));
    // Not asked for by a fetch command: the record is tabulated and polling goes on, with no
    // graph.
    EXPECT_EQ(p->program.trip().data().sampleCount(), Samples);
    EXPECT_FALSE(p->frame.control(Ctl::ButtonBar3).visible);
    EXPECT_FALSE(p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik));
    EXPECT_EQ(statusBox("Text_Option3"), QString());
    EXPECT_TRUE(runUntil([&] { return recordingIdle(); }, 3000));
    EXPECT_FALSE(p->st.req.ReadTripRecordsRequest);

    // The live state is polled and shown again.
    sim::LiveState live = sim.liveState();
    live.dcLinkVoltage = 612;
    sim.setLiveState(live);
    ASSERT_TRUE(runUntil([&] {
        return statusBox("Text_UZK") == QStringLiteral("612")
               && sim.commands().mid(aza).count("AZ?") >= 3;
    }, 3000)) << statusBox("Text_UZK").toStdString();
    EXPECT_EQ(sim.commands().count("AZA"), 1);
    EXPECT_TRUE(p->st.sw.Online);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// Clicks on the main window during the pause before a trip is tabulated are not lost: they run
// after it, once each, in the order given, each through the gate as it stands then. Here the
// repeat ("geladene Grafik anzeigen") pauses again, so the about box waits behind it, and the
// pause button, clicked last, meets the trip view its repeat opened, where the home bar is
// hidden, and does nothing.
TEST_F(ProgramTrip, ClicksDuringTheTripPauseRunAfterItInOrder)
{
    useVirtualTime();
    constexpr int Samples = 40;
    setAutomaticRecording(1, 1);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] {
        return p->frame.statusDisplayShown() && !p->st.sw.StartupInProgress && recordingIdle();
    }, 8000));

    // When the about box shows, on the program's clock, and whether a pause holds the link then.
    struct Shown {
        qint64 at;
        bool inPause;
    };
    auto aboutShown = std::make_shared<std::vector<Shown>>();
    p->frame.listenToWindows([this, aboutShown](const QString& form) {
        if (form == FormName::Programminfo && p && p->frame.isShown(form))
            aboutShown->push_back({p->ctx.clock.monotonicMs(), bool(p->st.sw.LinkPaused)});
    });

    // A trip the converter names in its status: the recording fetches it (not by hand:
    // tabulated, no graph).
    sim.setTripSamples(sim::scriptedTripSamples(Samples, 8000));
    ASSERT_TRUE(runUntil([&] { return bool(p->st.sw.LinkPaused); }, 10000))
        << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
    const qint64 pausedAt = nowMs();
    const bool polling = p->st.sw.PollingActive;
    auto* repeat = p->mainWindow.findChild<QAbstractButton*>(QStringLiteral("Command6"));
    auto* pauseButton = p->mainWindow.findChild<QAbstractButton*>(QStringLiteral("Command_Pause"));
    auto* about = p->mainWindow.findChild<QAction*>(QStringLiteral("Menü_Info"));
    ASSERT_TRUE(repeat && pauseButton && about);
    repeat->click();
    about->trigger();
    pauseButton->click();
    QCoreApplication::processEvents();
    // Nothing acts during the pause.
    EXPECT_TRUE(aboutShown->empty());
    EXPECT_EQ(bool(p->st.sw.PollingActive), polling);
    EXPECT_EQ(p->frame.view(), MainView::Home);

    ASSERT_TRUE(runUntil([&] {
        return !p->st.sw.LinkPaused && !aboutShown->empty()
               && p->frame.isShown(FormName::Fahrtaufzeichnung_Grafik);
    }, 5000));
    // The about box after the repeat's own pause: two pauses of a second, not three.
    ASSERT_EQ(aboutShown->size(), 1u);
    EXPECT_FALSE(aboutShown->front().inPause);
    EXPECT_GE(aboutShown->front().at - pausedAt, 2000);
    EXPECT_LT(aboutShown->front().at - pausedAt, 3000);
    EXPECT_TRUE(p->frame.isShown(FormName::Programminfo));
    EXPECT_EQ(p->frame.view(), MainView::Trip);
    // The trip view stops the polls; the pause button, met there, did not start them again.
    EXPECT_FALSE(p->st.sw.PollingActive);
    runFor(1000);
    EXPECT_FALSE(p->st.sw.PollingActive);
    EXPECT_EQ(aboutShown->size(), 1u);
    EXPECT_EQ(p->program.trip().data().sampleCount(), Samples);
    EXPECT_EQ(sim.commands().count("AZA"), 1);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramTrip, NoStoredSamplesSaysSoAndFetchesNothing)
{
    useVirtualTime();
    startAtHome();
    ASSERT_TRUE(runUntil([&] { return sim.commands().contains(QStringLiteral("AY?")); }, 4000));
    ASSERT_EQ(p->st.sw.TripSamplesAvailable, 0);
    p->st.link.ManualFetchNoSave = true;   // a fetch by hand
    p->st.req.raise(Request::ReadTripRecords);
    ASSERT_TRUE(runUntil([&] { return !p->st.req.ReadTripRecordsRequest; }, 2000));
    EXPECT_EQ(statusBox("Text_Option3"), QStringLiteral("keine Datensätze vorhanden !"));
    const int polls = sim.commands().count("AZ?");
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AZ?") >= polls + 3; }, 3000));
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AZA")));
    EXPECT_FALSE(p->st.sw.CommBusy);
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramTrip, LiveDisplayFollowsAScriptedTrip)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return phaseText() == QStringLiteral("KORBELMATIK"); }, 2000));
    // The shaft window beside the status display.
    auto* status = static_cast<Form_Statusanzeige*>(
        p->mainWindow.registry().existing(FormName::Statusanzeige));
    ASSERT_NE(status, nullptr);
    emit status->shaftRequested();
    ASSERT_TRUE(p->shaft.timerRunning());
    const int carAtStart = p->shaft.position();

    constexpr qint64 TripMs = 9000;
    sim.startScriptedTrip(TripMs, 60);
    const int ride = sim.nextRide();
    QStringList phases{phaseText()};
    QSet<QString> speeds;
    QSet<int> carPositions;
    bool tripSeen = false;
    ASSERT_TRUE(runUntil([&] {
        if (phases.last() != phaseText())
            phases << phaseText();
        speeds.insert(statusBox("Text_vIst"));
        carPositions.insert(p->shaft.position());
        tripSeen = tripSeen || p->st.sw.TripActive;
        return tripSeen && !p->st.sw.TripActive;
    }, TripMs + 4000)) << phases.join(" / ").toStdString();

    EXPECT_TRUE(followsInOrder(phases, ScriptedPhaseTexts)) << phases.join(" / ").toStdString();
    for (const char* t : {"Beschleunigung", "Fahrt", "Verzögerung", "Schleichfahrt"})
        EXPECT_TRUE(phases.contains(QString::fromUtf8(t))) << t << ": " << phases.join(" / ").toStdString();
    EXPECT_EQ(phases.last(), QStringLiteral("KORBELMATIK"));
    EXPECT_GE(QSet<QString>(phases.begin(), phases.end()).size(), 5);
    EXPECT_TRUE(speeds.contains(QStringLiteral("1"))) << QStringList(speeds.values()).join(' ').toStdString();
    EXPECT_GE(speeds.size(), 4);
    // The car went up the shaft while the drive crept at v0.
    EXPECT_GE(carPositions.size(), 3);
    EXPECT_LT(p->shaft.position(), carAtStart);
    EXPECT_EQ(statusBox("Text_vIst"), QStringLiteral("0"));

    // The controller-status window shows the trip's outcome from the next status record.
    p->frame.setShown(FormName::V25_Status, true);
    ASSERT_TRUE(runUntil([&] { return v25Box("Text29") == QStringLiteral("60"); }, 4000))
        << v25Box("Text29").toStdString();
    EXPECT_EQ(v25Box("Text1"), QStringLiteral("Fahrt mit v2"));
    EXPECT_EQ(v25Box("Text20"), QString::number(sim::ridePulses(TripMs, ride)));
    EXPECT_EQ(p->st.sw.TripSamplesAvailable, 60);
    // Automatic recording is off: nothing was fetched.
    EXPECT_FALSE(sim.commands().contains(QStringLiteral("AZA")));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramTrip, AutomaticRecordingFetchesTheTripOnceAfterItsEnd)
{
    useVirtualTime();
    setAutomaticRecording(1, 1);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_EQ(p->st.start.AutoRecordOn, 1);
    EXPECT_EQ(p->frame.field(Fld::Text_Option2).text, QStringLiteral("Auto-FAZ"));
    // At the start the converter holds no trip: the automatic fetch finds nothing, says so and
    // is not started again while the drive stands.
    ASSERT_TRUE(runUntil([&] {
        return statusBox("Text_Option3") == QStringLiteral("keine Datensätze vorhanden !");
    }, 4000)) << sim.commands().join(' ').toStdString();
    const int standstill = sim.commands().size();
    runFor(2500);
    EXPECT_EQ(extraStatusRequests(sim.commands(), standstill), 0)
        << sim.commands().mid(standstill).join(' ').toStdString();
    EXPECT_FALSE(p->st.req.AutoTripRecordRequest);

    constexpr int Samples = 60;
    sim.clearCommands();
    sim.startScriptedTrip(5000, Samples);
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripActive; }, 2000));
    ASSERT_TRUE(runUntil([&] {
        return sim.commands().contains(QStringLiteral("AZA")) && recordingIdle() && !p->st.sw.CommBusy;
    }, 12000)) << sim.commands().join(' ').toStdString();
    EXPECT_EQ(p->st.buf.TripRecordBuffer, sim::tripRecord(sim.tripSamples()));
    EXPECT_EQ(p->st.buf.TripRecordBuffer.size(), tripRecordLength(Samples));
    EXPECT_EQ(p->program.trip().data().sampleCount(), Samples);
    // Recorded, not shown: the status display stays and polling goes on.
    EXPECT_EQ(p->frame.view(), MainView::Home);
    EXPECT_TRUE(p->st.sw.PollingActive);

    // Nothing more is fetched while the drive stands.
    runFor(3000);
    const QStringList cmds = sim.commands();
    ASSERT_EQ(cmds.count("AZA"), 1) << cmds.join(' ').toStdString();
    const int aza = cmds.indexOf("AZA");
    EXPECT_EQ(cmds[aza - 1], QStringLiteral("AY?")) << cmds.join(' ').toStdString();
    // At most the recording's one look at the status after its fetch.
    EXPECT_LE(extraStatusRequests(cmds, aza + 1), 1) << cmds.mid(aza).join(' ').toStdString();
    EXPECT_GE(cmds.mid(aza).count("AZ?"), 5);
    EXPECT_TRUE(recordingIdle());
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

}  // namespace
