// The polling loop against the paced simulator, as the program runs it: a tick every 330 ms,
// each carrying a live-state transfer (and a status transfer every fourth). Reports the share of
// one core the GUI thread uses and the wall time of a transfer cycle against the wire time.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "common/app_context.h"
#include "converter_sim.h"
#include "link/line.h"
#include "link/main_loop.h"
#include "link/modul_comm.h"
#include "link/posix_comm_port.h"
#include "link/settings_file.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"
#include "support/sim_fixture.h"

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// "AZ?" + 58 bytes, 10 bits a byte, at 19200 baud.
constexpr double WireTimeMs = 61.0 * 10.0 * 1000.0 / 19200.0;
constexpr int TickMs = 330;

void BM_PollingCycleAgainstPacedSimulator(benchmark::State& state)
{
    ConverterSim sim;   // paced at 19200 baud
    sim.start();
    ScopedComEnv env(1, sim.slavePath());
    RecordingReporter reporter;
    AppContext ctx(reporter);
    PosixCommPort port(ctx.clock);
    RecordingLinkTimers timers;
    LinkView view;
    RecordingSeams seams(ctx.state);
    LinkClients clients = recordingClients(view, seams);
    QTemporaryDir dir;
    SettingsFile settings(ctx, dir.filePath(QStringLiteral("korqmt4.ini")));
    Line line(ctx, port, timers, clients);
    ModulComm comm(ctx, port, timers, line, clients, settings);
    MainLoop loop(ctx, comm, timers, clients);

    auto& st = ctx.state;
    st.sw.setPollingActive(true);
    st.sw.ParamsLoaded = true;
    comm.Verbindung_prüfen();
    st.req.raise(Request::ReadState);

    double cpuMs = 0, wallMs = 0, busyMs = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu0 = threadCpuMs();
        loop.MainLoopTick();
        busyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpuMs += threadCpuMs() - cpu0;
        std::this_thread::sleep_until(start + std::chrono::milliseconds(TickMs));
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++ticks;
    }
    sim.stop();
    state.counters["cpu_percent_of_core"] = wallMs > 0 ? 100.0 * cpuMs / wallMs : 0;
    state.counters["cpu_ms_per_tick"] = ticks ? cpuMs / double(ticks) : 0;
    state.counters["tick_ms"] = ticks ? busyMs / double(ticks) : 0;
    state.counters["wire_ms"] = WireTimeMs;
    state.counters["live_states"] = double(seams.stateDecoded);
    if (!st.sw.Online || seams.stateDecoded == 0)
        state.SkipWithError("the link did not poll the simulator");
}

BENCHMARK(BM_PollingCycleAgainstPacedSimulator)
    ->Iterations(24)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
