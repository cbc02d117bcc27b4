#pragma once
// The converter simulator for tests: started in-process with pacing off, with LORVEX4_COM1 (or
// another port digit) pointing at its pty while the test runs.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

#include "converter_sim.h"
#include "link/comm_port.h"

class Clock;
class CommPort;
class PosixCommPort;

// Sets LORVEX4_COM<digit> to `path` for its lifetime; restores the previous value after.
class ScopedComEnv {
public:
    ScopedComEnv(int digit, const QString& path);
    ~ScopedComEnv();
    ScopedComEnv(const ScopedComEnv&) = delete;
    ScopedComEnv& operator=(const ScopedComEnv&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> previous_;
};

// The simulator as the far end of the program's port in virtual time.
class SimLinePeer : public LinePeer {
public:
    explicit SimLinePeer(const ConverterSim& sim) : sim_(sim) {}
    bool present() const override { return sim_.running(); }
    quint64 bytesRead() const override { return sim_.bytesRead(); }
    quint64 bytesWritten() const override { return sim_.bytesWritten(); }
    bool idle() const override { return sim_.idle(); }
    void clockMoved() override { sim_.clockMoved(); }
    int changeFd() const override { return sim_.changeFd(); }
    quint64 changes() const override { return sim_.changes(); }

private:
    const ConverterSim& sim_;
};

// A started simulator (pacing off) with LORVEX4_COM1 pointing at it.
class SimFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ConverterSim sim;
    std::optional<ScopedComEnv> comEnv;
};

// The port's waits end on the line instead of the wall clock: once the bytes waited for are in,
// or once the simulator has answered all it was sent and its answer has arrived, when nothing
// more can come before the deadline (the port's clock, held from now on, then jumps to it). For
// tests of the simulator's replies whose timing does not matter: no line time slept through (the
// simulator's pacing is off) and no deadline waited out to see that no more bytes come. The
// simulator keeps its own clock.
void waitOnTheLine(Clock& clock, PosixCommPort& port, LinePeer& peer);

// One request as the link makes it: close, clear, open, write `command`, wait up to `timeoutMs`
// (by `clock`) for `expected` bytes, take what has arrived.
QByteArray simRoundTrip(CommPort& port, Clock& clock, const QByteArray& command, int expected,
                        int timeoutMs = 2000);
