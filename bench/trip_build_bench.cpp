// A whole trip record of 551 samples through the build (table, evaluation, automatic-save
// decision) and the painter's geometry, without the one-second pause: what the technician
// waits for beyond it after "Grafik holen".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "common/frame_names.h"
#include "converter_sim.h"
#include "support/recording_reporter.h"
#include "trip/trip_builder.h"

namespace {

void BM_TripBuildAndGraph(benchmark::State& state)
{
    RecordingReporter reporter;
    AppContext ctx(reporter);
    ctx.clock.setManual(QDateTime(QDate(2024, 5, 6), QTime(7, 0)));   // timers in virtual time
    ctx.state.colours.setStandard();
    FrameModel frame;
    frame.setShown(FormName::Statusanzeige, true);
    TripClients clients;
    TripFlags flags;
    TripData data;
    TripEvaluationModel boxes;
    TripEvaluation evaluation(boxes);
    TripGraph graph(ctx, frame, data, clients);
    TripBuilder builder(ctx, data, evaluation, graph, clients, flags);
    const QByteArray record = sim::tripRecord(sim::scriptedTripSamples(551, 20000));
    for (auto _ : state) {
        builder.Fahrdaten_auswerten_2(record, record.size(), TripOrigin::ManualFetch);
        benchmark::DoNotOptimize(graph.curves().data());
    }
    state.counters["samples"] = data.sampleCount();
}
BENCHMARK(BM_TripBuildAndGraph)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
