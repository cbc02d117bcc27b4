// The trip build after an automatic fetch, with the real live-state display: a valid record is
// built without a graph and the polling goes on; an invalid one is said on the message line,
// without a box.
#include <gtest/gtest.h>

#include "common/frame_names.h"
#include "common/link_pause.h"
#include "mainwindow/live_status.h"
#include "status_test_support.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"
#include "trip/trip_builder.h"
#include "trip/trip_record.h"

namespace {

// Main-window stub that records only the Option3 message text, which is where a failed build is
// reported.
class MessageLine : public TripMainWindow {
public:
    QString Text_Option3;
    void setText_Option3(const QString& t) override { Text_Option3 = t; }
};

// Wires the builder to the message-line window, a yellow-lamp counter and a pause served by the
// context's scheduler. At the start the status display is shown, polling is on and the live
// sources have autoOn at 1.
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
        // The sample count and the record length derived from it are set in the link state before
        // the build, as the reception would leave them.
        st.link.TripSampleCount = std::int16_t(samples);
        st.link.TripRecordLength = tripRecordLength(samples);
        st.buf.TripRecordBuffer = bytes;
        builder.Fahrdaten_auswerten_2(bytes, tripRecordLength(samples), TripOrigin::AutomaticFetch);
        // The builder pauses on the scheduler, and 1000 ms let the rest of the build run before
        // the checks.
        ctx.scheduler.advance(1000);   // the build goes on after its pause
    }
    void liveRecord(int phase)
    {
        // A status frame whose byte 32 holds the given value, passed to the live display.
        StateBytes s;
        s.byte(32, phase);
        live.Statusanzeige_aktualisieren(s.b);
    }
    static QByteArray record(int samples, const char* header = "@I")
    {
        // Two header bytes followed by samples × TripSampleSize bytes of 0x10.
        return QByteArray(header) + QByteArray(samples * TripSampleSize, '\x10');
    }
};

TEST_F(AutomaticFetch, AWholeRecordIsBuiltAndThePollingGoesOn)
{
    liveRecord(48);
    liveRecord(0);
    receive(record(551), 551);
    // A valid build lights the yellow lamp once, raises no box and leaves the home view in place.
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(data.sampleCount(), 551);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_EQ(frame.view(), MainView::Home);
}

TEST_F(AutomaticFetch, AFailedBuildIsSaidOnTheMessageLine)
{
    struct Row { const char* header; int samples; int bytesShort; const char* says; };
    // A wrong header or too few samples reports no curve without reaching the lamp. A record 58
    // bytes short of its length reports error 9 after the lamp.
    const Row rows[] = {{"@Z", 10, 0, "keine Fahrkurve geladen !"},
                        {"@I", 2, 0, "keine Fahrkurve geladen !"},
                        {"@I", 10, 58, "Fahrdaten auswerten 2 - Fehler 9"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.header) + " " + std::to_string(r.samples));
        liveRecord(48);
        liveRecord(0);
        st.sw.setPollingActive(true);
        receive(record(r.samples, r.header).chopped(r.bytesShort), r.samples);
        EXPECT_TRUE(line.Text_Option3.startsWith(QString::fromUtf8(r.says))) << line.Text_Option3.toStdString();
        EXPECT_EQ(yellow, r.bytesShort ? 1 : 0);
        EXPECT_TRUE(reporter.boxes.isEmpty());
        // A failed build leaves polling active, just as a valid one does.
        EXPECT_TRUE(st.sw.PollingActive);
        // The lamp counter is cleared so each row's expectation counts only its own build.
        yellow = 0;
    }
}

}  // namespace
