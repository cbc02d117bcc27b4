// CPU time of one polling-loop tick: idle, and with one live-state transfer whose reply is
// already waiting.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "common/app_context.h"
#include "link/line.h"
#include "link/main_loop.h"
#include "link/modul_comm.h"
#include "link/settings_file.h"
#include "support/fake_comm_port.h"
#include "support/link_fakes.h"
#include "support/recording_reporter.h"

namespace {
struct BenchLink {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FakeCommPort port{ctx.clock};
    RecordingLinkTimers timers;
    LinkView view;   // the empty view: no window work is measured
    RecordingSeams seams{ctx.state};
    LinkClients clients = recordingClients(view, seams);
    QTemporaryDir dir;
    SettingsFile settings{ctx, dir.filePath(QStringLiteral("korqmt4.ini"))};
    Line line{ctx, port, timers, clients};
    ModulComm comm{ctx, port, timers, line, clients, settings};
    MainLoop loop{ctx, comm, timers, clients};

    BenchLink()
    {
        ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        port.keepLog = false;
        auto& st = ctx.state;
        st.sw.Online = st.sw.DeviceIdentified = st.sw.ParamsLoaded = true;
    }
};
}

static void BM_IdleTick(benchmark::State& state)
{
    BenchLink link;
    link.ctx.state.sw.setPollingActive(false);   // paused, nothing requested
    for (auto _ : state)
        link.loop.MainLoopTick();
}
BENCHMARK(BM_IdleTick);

static void BM_TickWithLiveStateTransfer(benchmark::State& state)
{
    BenchLink link;
    link.ctx.state.sw.setPollingActive(true);
    link.ctx.state.req.raise(Request::ReadState);
    link.port.answerAlways("AZ?", Replies::state());
    for (auto _ : state) {
        link.ctx.state.link.StatePollCount = 0;   // keep the status poll out of the measure
        link.loop.MainLoopTick();
    }
    if (link.seams.stateDecoded == 0)
        state.SkipWithError("no live-state reply was taken");
}
BENCHMARK(BM_TickWithLiveStateTransfer);

