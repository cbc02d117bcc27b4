/*
 * Sets up simulator tests: ScopedComEnv points a port variable at the simulator's pty and restores
 * it afterwards; the fixture starts the simulator unpaced before setting the variable and undoes
 * both in reverse order; the helpers hold the clock for line-driven waits and run one request.
 */
#include "support/sim_fixture.h"

#include <cstdlib>

#include "common/clock.h"
#include "link/comm_port.h"
#include "link/posix_comm_port.h"

ScopedComEnv::ScopedComEnv(int digit, const QString& path)
    : name_(QByteArray("LORVEX4_COM") + QByteArray::number(digit))
{
    // previous_ stays empty for an unset variable, so the destructor unsets it instead of writing
    // an empty value.
    if (qEnvironmentVariableIsSet(name_.constData()))
        previous_ = qgetenv(name_.constData());
    qputenv(name_.constData(), path.toLocal8Bit());
}

ScopedComEnv::~ScopedComEnv()
{
    if (previous_)
        qputenv(name_.constData(), *previous_);
    else
        qunsetenv(name_.constData());
}

void SimFixture::SetUp()
{
    sim.setPacing(false);
    sim.start();
    comEnv.emplace(1, sim.slavePath());
}

void SimFixture::TearDown()
{
    comEnv.reset();
    sim.stop();
}

void waitOnTheLine(Clock& clock, PosixCommPort& port, LinePeer& peer)
{
    clock.holdAtNow();
    port.setLinePeer(&peer);
}

QByteArray simRoundTrip(CommPort& port, Clock& clock, const QByteArray& command, int expected,
                        int timeoutMs)
{
    if (port.portOpen())
        port.setPortOpen(false);
    port.setInputMode(1);
    port.setInputLen(0);
    port.clearInBuffer();
    port.setPortOpen(true);
    port.output(command);
    port.waitForCount(expected, clock.monotonicMs() + timeoutMs);
    return port.input();
}
