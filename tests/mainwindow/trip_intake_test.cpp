// The trip intake and Timer_FAZ with the real live-state decoder: a valid record ends the
// automatic fetch until the next trip; an invalid one is said and not fetched again.
#include <gtest/gtest.h>

#include "mainwindow/live_status.h"
#include "status_test_support.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"
#include "trip/trip_fetch_timer.h"
#include "trip/trip_intake.h"
#include "trip/trip_record.h"

namespace {

struct IntakeFixture : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    RecordingLinkView view;
    TripClients clients = [this] {
        TripClients c;
        c.statusView = &view;
        return c;
    }();
    int yellow = 0;
    TripRecordIntake intake{ctx, clients, [this] { ++yellow; }};
    FakePorts fakes;
    LiveStatus live{st, fakes.ports()};

    IntakeFixture()
    {
        st.colours.setStandard();
        fakes.sources.autoOn = 1;
    }

    // The record as the reception hands it on, with the counts the fetch set.
    void receive(const QByteArray& bytes, int samples)
    {
        st.link.TripSampleCount = std::int16_t(samples);
        st.link.TripRecordLength = tripRecordLength(samples);
        st.buf.TripRecordBuffer = bytes;
        st.sw.AutoFetchRunning = 0;   // the reception clears it before handing on
        static_cast<TripRecordReceiver&>(intake).tripRecordReceived(bytes, tripRecordLength(samples));
    }
    void liveRecord(int phase)
    {
        StateBytes s;
        s.byte(32, phase);
        st.buf.StateRecordBuffer = s.b;
        live.Statusanzeige_aktualisieren(st.buf.StateRecordBuffer);
    }
    static QByteArray record(int samples, const char* header = "@I")
    {
        return QByteArray(header) + QByteArray(samples * TripSampleSize, '\x10');
    }
};

TEST_F(IntakeFixture, AWholeRecordEndsTheAutomaticFetchUntilTheNextTrip)
{
    // The end of a trip raises the automatic fetch.
    liveRecord(48);
    liveRecord(0);
    ASSERT_TRUE(st.req.AutoTripRecordRequest);

    st.sw.AutoFetchRunning = 1;
    view.Text_Option3 = QStringLiteral("Datensätze wurden geladen: 551");
    receive(record(551), 551);
    EXPECT_EQ(st.sw.TripTableBuilt, 1);
    EXPECT_EQ(st.sw.AutoFetchRunning, 0);
    EXPECT_EQ(yellow, 1);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(view.Text_Option3, QStringLiteral("Datensätze wurden geladen: 551"));

    // Standstill records ask for nothing more; the next trip clears the mark and its end
    // asks again.
    st.req.AutoTripRecordRequest = false;
    liveRecord(0);
    EXPECT_FALSE(st.req.AutoTripRecordRequest);
    liveRecord(16);
    EXPECT_EQ(st.sw.TripTableBuilt, 0);
    liveRecord(0);
    EXPECT_TRUE(st.req.AutoTripRecordRequest);
}

TEST_F(IntakeFixture, ARecordThatIsNoTripIsSaidAndNotFetchedAgainBeforeTheNextTrip)
{
    for (const auto& [header, samples] : {std::pair{"@Z", 10}, std::pair{"@I", 2}}) {
        SCOPED_TRACE(std::string(header) + " " + std::to_string(samples));
        liveRecord(48);
        liveRecord(0);
        ASSERT_TRUE(st.req.AutoTripRecordRequest);
        receive(record(samples, header), samples);
        EXPECT_EQ(view.Text_Option3, QStringLiteral("keine Fahrkurve geladen !"));
        EXPECT_EQ(st.sw.TripTableBuilt, 0);
        EXPECT_EQ(yellow, 0);
        EXPECT_TRUE(reporter.boxes.isEmpty());
        // The polling loop's step would fetch the same record again while the request is up,
        // and the decoder would raise it again on the next standstill record.
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
        for (int i = 0; i < 3; ++i)
            liveRecord(0);
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
    }
}

TEST_F(IntakeFixture, ARecordShorterThanItsSamplesIsReported)
{
    st.req.AutoTripRecordRequest = true;
    receive(record(9), 10);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Fahrtaufzeichnung"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Fahrdaten auswerten 2\r\n9\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_EQ(st.sw.TripTableBuilt, 0);
    EXPECT_FALSE(st.req.AutoTripRecordRequest);
}

TEST(TripFetchTimer, AsksForTheReportedSamplesOnce)
{
    struct Row { int available; int length; };
    for (const Row& r : {Row{100, 5802}, Row{551, 31960}, Row{0, 2}}) {
        ProgramState st;
        RecordingLinkTimers timers;
        timers.setTimerEnabled(LinkTimer::Timer_FAZ, true);
        st.sw.TripSamplesAvailable = std::int16_t(r.available);
        Timer_FAZ_Timer(st, timers);
        EXPECT_FALSE(timers.on(LinkTimer::Timer_FAZ));
        EXPECT_EQ(st.link.TripSampleCount, r.available);
        EXPECT_EQ(st.link.TripRecordLength, r.length);
        EXPECT_TRUE(st.req.ReadTripRecordsRequest);
    }
}

}  // namespace
