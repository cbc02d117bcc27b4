// CPU time of decoding one live-state record into the status display (the model, no window):
// BM_LiveStateDecode/steady  the same record over and over, as while the lift stands
// BM_LiveStateDecode/trip    the records of a scripted trip, every value moving
#include <benchmark/benchmark.h>

#include "converter_sim.h"
#include "mainwindow/live_status.h"

namespace {

// Every main-window setter is left empty, so the decode's writes to the main window cost only the
// call and the measured time stays on the model.
struct SilentMainWindow : MainWindowStatusFields {
    void setTravelPhaseText(const QString&) override {}
    void setParameterFieldText(const QString&) override {}
    void setRecordingField(const std::optional<QString>&, std::optional<BgrColour>,
                           std::optional<BgrColour>) override {}
    void setOnlineText(const QString&) override {}
};

// Fixed answers for the settings the decode reads: speed parameter 100, automatic recording on in
// mode 1, and a serial number. Every iteration therefore sees the same settings.
struct Sources : LiveStateSources {
    int ParSpeedV0() const override { return 100; }
    std::uint8_t AutoRecordOn() const override { return 1; }
    std::uint8_t AutoRecordMode() const override { return 1; }
    QString SerialNumberEdit() const override { return QStringLiteral("12345678"); }
};

struct Window : StatusDisplayView {
    std::size_t changed = 0;
    void statusDisplayChanged(const StatusDisplayModel& model) override
    {
        // Sums the boxes the model reports changed at each notification. With kAvgIterations the
        // boxes_changed counter becomes the mean per decode.
        changed += std::size_t(model.changedBoxes().size());
    }
};

void BM_LiveStateDecode(benchmark::State& state, bool trip)
{
    ProgramState st;
    st.colours.setStandard();
    st.link.VersionText1 = QStringLiteral("QMT4 V2.10");
    st.link.VersionText2 = QStringLiteral("14.03.2005");
    SilentMainWindow main;
    Sources sources;
    Window window;
    LiveStatus live(st);
    live.ports().mainWindow = &main;
    live.ports().sources = &sources;
    live.display().setView(&window);
    const QList<QByteArray> trip500 = sim::scriptedTripSamples(500, 20000);
    // The steady variant keeps only the first of the 500 trip samples, so it decodes one record
    // again and again; trip cycles through all 500.
    const QList<QByteArray> records = trip ? trip500 : QList<QByteArray>{trip500.front()};
    qsizetype i = 0;
    for (auto _ : state) {
        live.Statusanzeige_aktualisieren(records[i]);
        // Wraps the index: after record 499 it goes back to 0; with a single steady record it
        // stays at 0.
        i = (i + 1) % records.size();
    }
    // Checked only after the loop, so a record of the wrong size marks the run as failed even
    // though its times were taken.
    if (records.front().size() != StateRecordSize)
        state.SkipWithError("not a live-state record");
    state.counters["boxes_changed"] =
        benchmark::Counter(double(window.changed), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_LiveStateDecode, steady, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiveStateDecode, trip, true)->Unit(benchmark::kMicrosecond);

}  // namespace
