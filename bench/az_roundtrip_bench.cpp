// One live-state round trip ("AZ?" out, 58 bytes back) through PosixCommPort against the paced
// simulator, as the polling loop makes it. Reports the time as a multiple of the wire time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "common/clock.h"
#include "converter_sim.h"
#include "link/posix_comm_port.h"
#include "support/sim_fixture.h"

namespace {

// 3 command bytes + 58 reply bytes, 10 bits each, at 19200 baud.
constexpr double WireTimeMs = 61.0 * 10.0 * 1000.0 / 19200.0;

void BM_AzRoundTrip(benchmark::State& state)
{
    ConverterSim sim;   // paced at 19200 baud
    sim.start();
    ScopedComEnv env(1, sim.slavePath());
    Clock clock;
    PosixCommPort port(clock);
    port.setCommPort(1);
    port.setSettings(QStringLiteral("19200,N,8,1"));
    port.setHandshaking(2);

    double totalMs = 0;
    std::int64_t bad = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const QByteArray reply = simRoundTrip(port, clock, "AZ?", 58, 5000);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (reply.size() != 58)
            ++bad;
        benchmark::DoNotOptimize(reply.constData());
    }
    port.setPortOpen(false);
    sim.stop();
    const double meanMs = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
    state.counters["round_trip_ms"] = meanMs;
    state.counters["wire_ms"] = WireTimeMs;
    state.counters["ratio_to_wire"] = meanMs / WireTimeMs;
    state.counters["bad_replies"] = static_cast<double>(bad);
}

BENCHMARK(BM_AzRoundTrip)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
