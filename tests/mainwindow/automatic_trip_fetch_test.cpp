// The trip build after an automatic fetch, with the real live-state decoder: a valid record
// ends the automatic fetch until the next trip; an invalid one is said once on the message
// line and not fetched again before the next trip.
#include <gtest/gtest.h>

#include "common/frame_names.h"
#include "common/link_pause.h"
#include "mainwindow/live_status.h"
#include "status_test_support.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"
#include "trip/trip_builder.h"
#include "trip/trip_fetch_timer.h"
#include "trip/trip_record.h"

namespace {

class MessageLine : public TripMainWindow {
public:
    QString Text_Option3;
    void setText_Option3(const QString& t) override { Text_Option3 = t; }
};

struct AutomaticFetch : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    FrameModel frame;
    MessageLine line;
    TripClients clients = [this] {
        TripClients c;
        c.mainWindow = &line;
        return c;
    }();
    TripFlags flags;
    TripData data;
    TripEvaluationModel boxes;
    TripEvaluation evaluation{boxes};
    TripGraph graph{ctx, frame, data, clients};
    TripBuilder builder{ctx, data, evaluation, graph, clients, flags};
    LinkPause pause{ctx};
    int yellow = 0;
    FakePorts fakes;
    LiveStatus live{st, fakes.ports()};

    AutomaticFetch()
    {
        st.colours.setStandard();
        fakes.sources.autoOn = 1;
        ctx.clock.setManual(QDateTime(QDate(2004, 3, 9), QTime(14, 5, 7)));
        builder.setLampYellow([this] { ++yellow; });
        builder.setPause([this](int ms, std::function<void()> then) { pause.pause(ms, std::move(then)); });
        frame.setShown(FormName::Statusanzeige, true);
        st.sw.setPollingActive(true);
    }

    // The record as the reception hands it on, with the counts the fetch set.
    void receive(const QByteArray& bytes, int samples)
    {
        st.link.TripSampleCount = std::int16_t(samples);
        st.link.TripRecordLength = tripRecordLength(samples);
        st.buf.TripRecordBuffer = bytes;
        st.sw.AutoFetchRunning = 0;   // the reception clears it before handing on
        builder.Fahrdaten_auswerten_2(bytes, tripRecordLength(samples), TripOrigin::AutomaticFetch);
        ctx.scheduler.advance(1000);   // the build goes on after its pause
    }
    void liveRecord(int phase)
    {
        StateBytes s;
        s.byte(32, phase);
        live.Statusanzeige_aktualisieren(s.b);
    }
    static QByteArray record(int samples, const char* header = "@I")
    {
        return QByteArray(header) + QByteArray(samples * TripSampleSize, '\x10');
    }
};

TEST_F(AutomaticFetch, AWholeRecordEndsTheAutomaticFetchUntilTheNextTrip)
{
    // The end of a trip raises the automatic fetch.
    liveRecord(48);
    liveRecord(0);
    ASSERT_TRUE(st.req.AutoTripRecordRequest);

    st.sw.AutoFetchRunning = 1;
    receive(record(551), 551);
    EXPECT_EQ(st.sw.TripTableBuilt, 1);
    EXPECT_EQ(st.sw.AutoFetchRunning, 0);
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(data.sampleCount(), 551);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_EQ(frame.view(), MainView::Home);

    // Standstill records ask for nothing more; the next trip clears the mark and its end
    // asks again.
    st.req.withdraw(Request::AutoTripRecord);
    liveRecord(0);
    EXPECT_FALSE(st.req.AutoTripRecordRequest);
    liveRecord(16);
    EXPECT_EQ(st.sw.TripTableBuilt, 0);
    liveRecord(0);
    EXPECT_TRUE(st.req.AutoTripRecordRequest);
}

TEST_F(AutomaticFetch, AFailedBuildIsSaidAndNotFetchedAgainBeforeTheNextTrip)
{
    struct Row { const char* header; int samples; int bytesShort; const char* says; };
    const Row rows[] = {{"@Z", 10, 0, "keine Fahrkurve geladen !"},
                        {"@I", 2, 0, "keine Fahrkurve geladen !"},
                        {"@I", 10, 58, "Fahrdaten auswerten 2 - Fehler 9"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.header) + " " + std::to_string(r.samples));
        liveRecord(48);
        liveRecord(0);
        ASSERT_TRUE(st.req.AutoTripRecordRequest);
        st.sw.setPollingActive(true);
        receive(record(r.samples, r.header).chopped(r.bytesShort), r.samples);
        EXPECT_TRUE(line.Text_Option3.startsWith(QString::fromUtf8(r.says))) << line.Text_Option3.toStdString();
        EXPECT_EQ(yellow, r.bytesShort ? 1 : 0);
        EXPECT_TRUE(reporter.boxes.isEmpty());
        EXPECT_TRUE(st.sw.PollingActive);
        // Neither the polling loop nor the decoder asks for the same record again.
        EXPECT_EQ(st.sw.TripTableBuilt, 1);
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
        for (int i = 0; i < 3; ++i)
            liveRecord(0);
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
        yellow = 0;
    }
}

TEST(TripFetchTimer, AsksForTheReportedSamplesOnce)
{
    struct Row { int available; int length; };
    for (const Row& r : {Row{100, 5802}, Row{551, 31960}, Row{0, 2}}) {
        ProgramState st;
        RecordingLinkTimers timers;
        timers.setTimerEnabled(LinkTimer::Timer_FAZ, true);
        st.sw.TripSamplesAvailable = std::int16_t(r.available);
        TripMainWindow noWindow;
        Timer_FAZ_Timer(st, timers, false, noWindow);
        EXPECT_FALSE(timers.on(LinkTimer::Timer_FAZ));
        EXPECT_EQ(st.link.TripSampleCount, r.available);
        EXPECT_EQ(st.link.TripRecordLength, r.length);
        EXPECT_TRUE(st.req.ReadTripRecordsRequest);
    }
}

// More samples than a record can carry: nothing is asked for, the status line says why, and
// the trip counts as handled until the next one begins.
TEST(TripFetchTimer, RefusesMoreSamplesThanARecordHolds)
{
    struct Window : TripMainWindow {
        QString line;
        void setText_Option3(const QString& t) override { line = t; }
    };
    for (int available : {552, 564, 565, 32767}) {
        ProgramState st;
        RecordingLinkTimers timers;
        Window window;
        timers.setTimerEnabled(LinkTimer::Timer_FAZ, true);
        st.sw.TripSamplesAvailable = std::int16_t(available);
        st.req.raise(Request::AutoTripRecord);
        st.link.TripRecordLength = 1234;
        Timer_FAZ_Timer(st, timers, false, window);
        EXPECT_FALSE(timers.on(LinkTimer::Timer_FAZ));
        EXPECT_FALSE(st.req.ReadTripRecordsRequest) << available;
        EXPECT_FALSE(st.req.AutoTripRecordRequest);
        EXPECT_EQ(st.sw.TripTableBuilt, 1);
        EXPECT_EQ(st.link.TripRecordLength, 1234);
        EXPECT_EQ(window.line, QStringLiteral("Fahrtaufzeichnung zu lang: %1 Datensätze (höchstens 551)")
                                   .arg(available));
    }
}

}  // namespace
