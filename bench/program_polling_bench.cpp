// The whole program as a technician runs it: the real Program with its windows (offscreen)
// polling the converter simulator, paced at 19200 baud, on a pty.
//
// BM_ProgramPolling/steady   the live state does not change (only the clock moves)
// BM_ProgramPolling/windows  the same after every window has been opened and closed once
// BM_ProgramPolling/trip     the simulator runs a scripted trip the whole time
// Each runs LORVEX_BENCH_RUNS polling windows (default 3) in one program and gives the min,
// median and max over them (_min, _median, _max):
//   own_ms_*       the program's own time per transfer: CPU time of the GUI thread from the last
//                  byte of a live-state reply ("AZ?") read to the next request written (the idle
//                  wait for the next tick is not counted); median, 90th percentile and maximum
//   own_all_ms_median  the same after every reply, the controller status ("AY?") included
//   next_req_ms    wall time from the last reply byte to the next request where the next request
//                  follows in the same tick ("AZ?" -> "AY?"), median
//   cycle_wire     (wire time + median own time) / wire time of an "AZ?" transfer
//   cpu_percent    share of one core the GUI thread used over the whole window
//   rss_mb         the bench process's resident memory at the end (the program, its windows as
//                  the variant leaves them, the simulator and the bench; no other program)
// BM_ProgramStartup  the program binary from exec to its first "AZ?":
//   first_az_ms    measured
//   beyond_fixed_ms  less the start-up's fixed delays (100 + 500 + 330 ms) and the paced replies
//                    of the identification and the version request
//
// LORVEX_BENCH_POLL_SECONDS sets the polling window (default 10 s); LORVEX_BENCH_WINDOWS, a
// regular expression, the windows the `windows` variant opens (default all). Under a virtual X server:
// QT_QPA_PLATFORM=xcb xvfb-run -a lorvex_bench (make bench does so when xvfb-run is there).
// Instructions of the polling windows alone: valgrind --tool=callgrind --collect-atstart=no
// --separate-threads=yes lorvex_bench --benchmark_filter=BM_ProgramPolling/steady.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame_model.h"
#include "common/frame_names.h"
#include "converter_sim.h"
#include "program/ui/program.h"
#include "support/recording_reporter.h"
#include "support/sim_fixture.h"
#include "wire_trace.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// "AZ?" + 58 bytes, 10 bits a byte, at 19200 baud.
constexpr double WireTimeMs = 61.0 * 10.0 * 1000.0 / 19200.0;
constexpr double ByteTimeMs = 10.0 * 1000.0 / 19200.0;
// The start-up's fixed waits before the first live-state request: Timer1, Timer2 and the first
// tick of the polling loop.
constexpr double StartupDelaysMs = 100 + 500 + 330;

double percentileOf(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
double percentile(const std::vector<double>& v, double p) { return percentileOf(v, p); }

int pollSeconds()
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("LORVEX_BENCH_POLL_SECONDS", &ok);
    return ok && s > 0 ? s : 10;
}

int runCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("LORVEX_BENCH_RUNS", &ok);
    return ok && n > 0 ? n : 3;
}

// Resident memory of this process in MB.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// min, median and max of a set of runs as three counters.
void putRuns(benchmark::State& state, const std::string& name, const std::vector<double>& runs)
{
    if (runs.empty())
        return;
    const auto [lo, hi] = std::minmax_element(runs.begin(), runs.end());
    state.counters[name + "_min"] = *lo;
    state.counters[name + "_median"] = percentileOf(runs, 0.5);
    state.counters[name + "_max"] = *hi;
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

enum class Display { Steady, AfterWindows, Trip };

// Every window the program registers opened and closed again, as a technician's visit to each
// leaves them; the windows that take over the port or hold dialogs are left out.
void openAndCloseEveryWindow(Program& program)
{
    const QStringList skipped = {FormName::Hauptfenster, FormName::Statusanzeige,
                                 FormName::Startseite, FormName::Terminal_Emulation,
                                 FormName::Terminalfenster_minimiert, FormName::Datei_Operation,
                                 FormName::Drucker};
    // LORVEX_BENCH_WINDOWS (a regular expression) narrows them down, to find which one costs.
    const QRegularExpression only(qEnvironmentVariable("LORVEX_BENCH_WINDOWS", QStringLiteral(".")));
    FrameModel& frame = program.frame();
    for (const QString& name : program.mainWindow().window().registry().names()) {
        if (skipped.contains(name) || !only.match(name).hasMatch())
            continue;
        frame.setShown(name, true);
        serveEvents(60);
        frame.setShown(name, false);
        serveEvents(20);
    }
    frame.setShown(FormName::Statusanzeige, true);
}

// One polling window's figures.
struct PollRun {
    double ownMedian = 0, ownP90 = 0, ownMax = 0, ownAllMedian = 0, nextReq = 0, cpuPercent = 0;
    int transfers = 0, incomplete = 0, azReplies = 0;
};

PollRun measureWindow(int seconds)
{
    PollRun r;
    const std::int64_t wall0 = wiretrace::monoNs();
    const std::int64_t cpu0 = wiretrace::threadCpuNs();
    wiretrace::start();
    CALLGRIND_TOGGLE_COLLECT;   // under callgrind --collect-atstart=no: the polling window only
    serveEvents(seconds * 1000);
    CALLGRIND_TOGGLE_COLLECT;
    const std::vector<wiretrace::Transfer> trace = wiretrace::stop();
    const double cpuMs = double(wiretrace::threadCpuNs() - cpu0) / 1e6;
    const double wallMs = double(wiretrace::monoNs() - wall0) / 1e6;

    std::vector<double> own, ownAll, nextReq;
    for (std::size_t i = 0; i + 1 < trace.size(); ++i) {
        const auto& t = trace[i];
        const auto& next = trace[i + 1];
        if (t.lastReadNs == 0) {
            ++r.incomplete;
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
    r.transfers = int(trace.size());
    r.azReplies = int(own.size());
    r.ownMedian = percentile(own, 0.5);
    r.ownP90 = percentile(own, 0.9);
    r.ownMax = percentile(own, 1.0);
    r.ownAllMedian = percentile(ownAll, 0.5);
    r.nextReq = percentile(nextReq, 0.5);
    r.cpuPercent = wallMs > 0 ? 100.0 * cpuMs / wallMs : 0;
    return r;
}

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
    if (display == Display::AfterWindows) {
        openAndCloseEveryWindow(*program);
        serveEvents(2000);
    }

    const int seconds = pollSeconds();
    std::vector<PollRun> runs;
    for (auto _ : state) {
        for (int i = 0; i < runCount(); ++i) {
            if (display == Display::Trip)
                sim.startScriptedTrip(qint64(seconds) * 1000 + 2000);
            runs.push_back(measureWindow(seconds));
        }
    }
    const bool tripSeen = st.sw.TripActive;
    state.counters["rss_mb"] = residentMb();

    auto column = [&](double PollRun::*field) {
        std::vector<double> v;
        for (const PollRun& r : runs)
            v.push_back(r.*field);
        return v;
    };
    int transfers = 0, incomplete = 0, azReplies = 0;
    for (const PollRun& r : runs) {
        transfers += r.transfers;
        incomplete += r.incomplete;
        azReplies += r.azReplies;
    }
    std::vector<double> cycle;
    for (const PollRun& r : runs)
        cycle.push_back((WireTimeMs + r.ownMedian) / WireTimeMs);
    state.counters["transfers"] = transfers;
    putRuns(state, "cpu_percent", column(&PollRun::cpuPercent));
    putRuns(state, "own_ms_median", column(&PollRun::ownMedian));
    putRuns(state, "own_ms_p90", column(&PollRun::ownP90));
    putRuns(state, "own_ms_max", column(&PollRun::ownMax));
    putRuns(state, "own_all_ms_median", column(&PollRun::ownAllMedian));
    putRuns(state, "next_req_ms", column(&PollRun::nextReq));
    putRuns(state, "cycle_wire", cycle);
    state.counters["wire_ms"] = WireTimeMs;
    state.counters["boxes"] = double(reporter.boxes.size());

    program.reset();
    sim.stop();
    if (azReplies == 0 || incomplete > 2 * int(runs.size()))
        state.SkipWithError("the program did not poll the simulator");
    else if (display == Display::Trip && !tripSeen)
        state.SkipWithError("the scripted trip did not reach the program");
}

BENCHMARK_CAPTURE(BM_ProgramPolling, steady, Display::Steady)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ProgramPolling, windows, Display::AfterWindows)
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
        // The bench's own platform: offscreen, or the virtual X server it runs under.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")));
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
    putRuns(state, "first_az_ms", firstAz);
    putRuns(state, "beyond_fixed_ms", beyond);
}

BENCHMARK(BM_ProgramStartup)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
