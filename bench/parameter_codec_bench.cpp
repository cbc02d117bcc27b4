// Decoding a 514-byte parameter reply into the page variables, and packing the 516-byte write
// frame from them, through the parameter set the program uses (target: under 50 µs each).
#include <benchmark/benchmark.h>

#include "common/link_busy.h"
#include "parameters/param_fakes.h"

namespace {
struct Bench {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FakeStatusView status;
    FakePages pages;
    FakeLanguage language;
    // The lambda runs in declaration order, after status, pages and language and before set, which
    // is built from these clients.
    ParameterClients clients = [this] {
        ParameterClients c;
        c.status = &status;
        c.language = &language;
        c.pages = {&pages};
        return c;
    }();
    ParameterSet set{ctx, clients};
    const QByteArray reply = replyFor(sampleImage());
};
}

static void BM_DecodeParameterReply(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        b.set.Parameter_einlesen(b.reply);
        benchmark::DoNotOptimize(b.set.model());
    }
    // Checked after the loop: if the sample reply was refused, the measured times are reported as
    // an error.
    if (!b.set.lastLoadAccepted())
        state.SkipWithError("the sample reply was refused");
}
BENCHMARK(BM_DecodeParameterReply)->Unit(benchmark::kMicrosecond);

static void BM_PackWriteFrame(benchmark::State& state)
{
    Bench b;
    b.set.Parameter_einlesen(b.reply);
    b.set.takeStatusPulses(QByteArray(30, '\x11'));
    for (auto _ : state) {
        const std::optional<QByteArray> frame = b.set.Parameter_übernehmen();
        // The switch state's busy mark is released after every pack, so each iteration starts from
        // the same state as the first.
        LinkBusy::release(b.ctx.state.sw);
        // A failed pack stops the loop at once and reports the error.
        if (!frame) {
            state.SkipWithError("the pack failed");
            break;
        }
        benchmark::DoNotOptimize(frame->data());
    }
}
BENCHMARK(BM_PackWriteFrame)->Unit(benchmark::kMicrosecond);

