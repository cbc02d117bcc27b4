// The whole program as a technician runs it: the real Program with its windows (offscreen)
// polling the converter simulator, paced at 19200 baud, on a pty.
//
// BM_ProgramPolling/steady  the live state does not change (only the clock moves)
// BM_ProgramPolling/trip    the simulator runs a scripted trip the whole time
//   own_ms_*       the program's own time per transfer: CPU time of the GUI thread from the last
//                  byte of a live-state reply ("AZ?") read to the next request written (the idle
//                  wait for the next tick is not counted); median, 90th percentile and maximum
//   own_all_ms_median  the same after every reply, the controller status ("AY?") included
//   next_req_ms    wall time from the last reply byte to the next request where the next request
//                  follows in the same tick ("AZ?" -> "AY?"), median
//   cycle_wire     (wire time + median own time) / wire time of an "AZ?" transfer
//   cpu_percent    share of one core the GUI thread used over the whole window
// BM_ProgramStartup  the program binary from exec to its first "AZ?":
//   first_az_ms    measured
//   beyond_fixed_ms  less the start-up's fixed delays (100 + 500 + 330 ms) and the paced replies
//                    of the identification and the version request
//
// LORVEX_BENCH_POLL_SECONDS sets the polling window (default 60 s).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "converter_sim.h"
#include "program/ui/program.h"
#include "support/recording_reporter.h"
#include "support/sim_fixture.h"
#include "wire_trace.h"

namespace {

// "AZ?" + 58 bytes, 10 bits a byte, at 19200 baud.
constexpr double WireTimeMs = 61.0 * 10.0 * 1000.0 / 19200.0;
constexpr double ByteTimeMs = 10.0 * 1000.0 / 19200.0;
// The start-up's fixed waits before the first live-state request: Timer1, Timer2 and the first
// tick of the polling loop.
constexpr double StartupDelaysMs = 100 + 500 + 330;

int pollSeconds()
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("LORVEX_BENCH_POLL_SECONDS", &ok);
    return ok && s > 0 ? s : 60;
}

// A settings file as the program writes it: signature, COM1, German, no automatic recording.
bool writeSettings(const QString& path)
{
    QByteArray bytes(255, '\0');
    bytes.replace(0, 9, "41QMT4001");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size();
}

void serveEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool serveUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        serveEvents(20);
    }
    return true;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

enum class Display { Steady, Trip };

void BM_ProgramPolling(benchmark::State& state, Display display)
{
    ConverterSim sim;   // paced at 19200 baud
    sim.start();
    ScopedComEnv env(1, sim.slavePath());
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("korqmt4.ini"));
    if (!writeSettings(settings)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    RecordingReporter reporter;
    auto program = std::make_unique<Program>(reporter, settings);
    program->onEnd = [] {};
    auto& st = program->state();
    program->start();
    const bool ready = serveUntil([&] {
        return st.sw.Online && st.sw.ParamsLoaded && program->mainWindow().window().isVisible()
               && program->frame().statusDisplayShown();
    }, 15000);
    if (!ready) {
        state.SkipWithError("the program did not come online with its main window");
        return;
    }
    serveEvents(1000);   // the first windows drawn, the polling settled

    const int seconds = pollSeconds();
    std::vector<wiretrace::Transfer> trace;
    double cpuMs = 0, wallMs = 0;
    for (auto _ : state) {
        if (display == Display::Trip)
            sim.startScriptedTrip(qint64(seconds) * 1000 + 2000);
        const std::int64_t wall0 = wiretrace::monoNs();
        const std::int64_t cpu0 = wiretrace::threadCpuNs();
        wiretrace::start();
        serveEvents(seconds * 1000);
        trace = wiretrace::stop();
        cpuMs += double(wiretrace::threadCpuNs() - cpu0) / 1e6;
        wallMs += double(wiretrace::monoNs() - wall0) / 1e6;
    }
    const bool tripSeen = st.sw.TripActive;

    std::vector<double> own, ownAll, nextReq;
    int incomplete = 0;
    for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
        const auto& t = trace[i];
        const auto& next = trace[i + 1];
        if (t.lastReadNs == 0) {
            ++incomplete;
            continue;
        }
        const double ownMs = double(next.writeCpuNs - t.lastReadCpuNs) / 1e6;
        ownAll.push_back(ownMs);
        if (std::string_view(t.command, 3) == "AZ?")
            own.push_back(ownMs);
        const double gapMs = double(next.writeNs - t.lastReadNs) / 1e6;
        if (gapMs < 100)
            nextReq.push_back(gapMs);
    }
    const double ownMedian = percentile(own, 0.5);
    state.counters["transfers"] = double(trace.size());
    state.counters["own_ms_median"] = ownMedian;
    state.counters["own_ms_p90"] = percentile(own, 0.9);
    state.counters["own_ms_max"] = percentile(own, 1.0);
    state.counters["own_all_ms_median"] = percentile(ownAll, 0.5);
    state.counters["next_req_ms"] = percentile(nextReq, 0.5);
    state.counters["cycle_wire"] = (WireTimeMs + ownMedian) / WireTimeMs;
    state.counters["cpu_percent"] = wallMs > 0 ? 100.0 * cpuMs / wallMs : 0;
    state.counters["cpu_ms_per_transfer"] = trace.empty() ? 0 : cpuMs / double(trace.size());
    state.counters["wire_ms"] = WireTimeMs;

    program.reset();
    sim.stop();
    if (own.empty() || incomplete > 2)
        state.SkipWithError("the program did not poll the simulator");
    else if (display == Display::Trip && !tripSeen)
        state.SkipWithError("the scripted trip did not reach the program");
}

BENCHMARK_CAPTURE(BM_ProgramPolling, steady, Display::Steady)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ProgramPolling, trip, Display::Trip)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ProgramStartup(benchmark::State& state)
{
    const QString binary = QStringLiteral(LORVEX_BINARY_DIR "/lorvex4");
    if (!QFile::exists(binary)) {
        state.SkipWithError("lorvex4 is not built");
        return;
    }
    std::vector<double> firstAz, beyond;
    for (auto _ : state) {
        ConverterSim sim;   // paced
        std::atomic<std::int64_t> firstAzNs{0};
        sim.setCommandObserver([&](const sim::ReceivedCommand& c) {
            std::int64_t none = 0;
            if (c.text == QLatin1String("AZ?"))
                firstAzNs.compare_exchange_strong(none, wiretrace::monoNs());
        });
        sim.start();
        QTemporaryDir dir;
        writeSettings(dir.filePath(QStringLiteral("korqmt4.ini")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LORVEX4_ROOT"), dir.path());
        env.insert(QStringLiteral("LORVEX4_COM1"), sim.slavePath());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProgram(binary);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        const std::int64_t exec0 = wiretrace::monoNs();
        child.start();
        QElapsedTimer t;
        t.start();
        while (firstAzNs.load() == 0 && t.elapsed() < 15000)
            child.waitForFinished(5);
        child.kill();
        child.waitForFinished(5000);
        sim.stop();
        if (firstAzNs.load() == 0) {
            state.SkipWithError("the program sent no \"AZ?\"");
            return;
        }
        const double ms = double(firstAzNs.load() - exec0) / 1e6;
        // The identification and the version reply come paced before the first tick.
        const double pacedMs = double(sim.replyFor("AV?").size() + sim.replyFor("Av?").size())
                               * ByteTimeMs;
        firstAz.push_back(ms);
        beyond.push_back(ms - StartupDelaysMs - pacedMs);
    }
    state.counters["first_az_ms"] = percentile(firstAz, 0.5);
    state.counters["beyond_fixed_ms"] = percentile(beyond, 0.5);
}

BENCHMARK(BM_ProgramStartup)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
