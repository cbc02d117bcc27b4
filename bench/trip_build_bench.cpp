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
#include "trip/trip_evaluation.h"
#include "trip/trip_sample.h"

namespace {

void BM_TripBuildAndGraph(benchmark::State& state)
{
    RecordingReporter reporter;
    AppContext ctx(reporter);
    // A manual clock makes the timers run in virtual time, so the builder's one-second pause does
    // not pass in wall time.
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
    // The record is built once, outside the timed loop.
    const QByteArray record = sim::tripRecord(sim::scriptedTripSamples(551, 20000));
    for (auto _ : state) {
        // Each iteration rebuilds the table, the evaluation and the graph from the same whole
        // record, taking the manual-fetch path.
        builder.Fahrdaten_auswerten_2(record, record.size(), TripOrigin::ManualFetch);
        benchmark::DoNotOptimize(graph.curves().data());
    }
    state.counters["samples"] = data.sampleCount();
}
// Five repetitions, with min and max added to the usual statistics.
BENCHMARK(BM_TripBuildAndGraph)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// The evaluation alone over the same 551 samples: classes, extremes, averages and box texts.
void BM_TripEvaluation(benchmark::State& state)
{
    const QByteArray record = sim::tripRecord(sim::scriptedTripSamples(551, 20000));
    std::vector<TripSample> samples;
    // Sample i sits at offset 2 + i*58: sample 0 at bytes 2–59, sample 1 at bytes 60–117. Samples
    // that fail to decode are dropped, so the samples counter can be below 551.
    for (int i = 0; i < 551; ++i)
        if (const auto r = decodeStateRecord(record.mid(2 + i * 58, 58)))
            samples.emplace_back(*r);
    TripEvaluationModel boxes;
    TripEvaluation evaluation(boxes);
    for (auto _ : state) {
        // Reset before each pass so that samples do not pile up across iterations.
        evaluation.reset();
        for (const TripSample& s : samples)
            evaluation.addSample(s);
        evaluation.finish();
        // Reading box 16 keeps the evaluation's work from being optimised away.
        benchmark::DoNotOptimize(boxes.box(16).size());
    }
    state.counters["samples"] = double(samples.size());
    state.counters["averaged"] = evaluation.averageCount();
}
BENCHMARK(BM_TripEvaluation)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
