// The simulator's modem persona as a state machine, and over a pty in front of the converter.
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "common/clock.h"
#include "link/posix_comm_port.h"
#include "modem_persona.h"
#include "sim_options.h"
#include "support/sim_fixture.h"

namespace {

using sim::ModemPersona;

TEST(ModemPersona, RingsOnlyWhileTheCallWaits)
{
    ModemPersona m(1000, 0);
    EXPECT_TRUE(m.ringDue(999).isEmpty());
    EXPECT_EQ(m.ringDue(1000), QByteArray("\r\nRING\r\n"));
    EXPECT_TRUE(m.ringDue(1500).isEmpty());
    EXPECT_FALSE(m.ringDue(2000).isEmpty());
    m.feed("ATA\r");
    EXPECT_TRUE(m.ringDue(10000).isEmpty());
}

TEST(ModemPersona, AnswersCommandsAndConnects)
{
    ModemPersona m(1000, 0);
    auto out = m.feed("AT&FX1S0=0\\C0&C0&D0&W0&Y0\rAT\r");
    EXPECT_EQ(out.toLine, QByteArray("\r\nOK\r\n\r\nOK\r\n"));
    EXPECT_EQ(out.commands, (QStringList{"AT&FX1S0=0\\C0&C0&D0&W0&Y0", "AT"}));
    EXPECT_TRUE(out.toConverter.isEmpty());

    // Converter commands before the call is up go nowhere; the modem finds its "AT".
    out = m.feed("AV?ATA\r");
    EXPECT_EQ(out.toLine, QByteArray("\r\nCONNECT 19200\r\n"));
    EXPECT_TRUE(out.toConverter.isEmpty());
    EXPECT_TRUE(m.connected());

    out = m.feed("AV?AZ?");
    EXPECT_EQ(out.toConverter, QByteArray("AV?AZ?"));
    EXPECT_TRUE(out.toLine.isEmpty());
}

TEST(ModemPersona, AnswersAfterLongConverterPollingWithoutACall)
{
    // An offline program keeps asking "AV?" while the call rings: the modem's command line
    // fills with them, yet the answer that finally comes is still taken.
    ModemPersona m(1000, 0);
    QByteArray polls;
    for (int i = 0; i < 200; ++i)
        polls += "AV?";
    m.feed(polls);
    const auto out = m.feed("ATA\r");
    EXPECT_EQ(out.commands, QStringList{"ATA"});
    EXPECT_EQ(out.toLine, QByteArray("\r\nCONNECT 19200\r\n"));
    EXPECT_TRUE(m.connected());
}

TEST(ModemPersona, EscapeIsNotTakenFromInsideAWriteFrame)
{
    ModemPersona m(1000, 0);
    m.feed("ATA\r");
    QByteArray frame("Ap\x05 ");
    frame += QByteArray(512, '+');
    auto out = m.feed(frame);
    EXPECT_EQ(out.toConverter, frame);
    EXPECT_TRUE(m.connected());
    // A command whose argument byte is '+' passes too.
    out = m.feed("A++");
    EXPECT_EQ(out.toConverter, QByteArray("A++"));
    EXPECT_TRUE(m.connected());
}

TEST(ModemPersona, EscapeAndHangUpEndTheCall)
{
    ModemPersona m(1000, 0);
    m.feed("ATA\r");
    auto out = m.feed("AY?+++ATH\rAV?");
    EXPECT_EQ(out.toConverter, QByteArray("AY?AV?"));   // after the hang-up: straight through
    EXPECT_EQ(out.toLine, QByteArray("\r\nOK\r\n"));
    EXPECT_TRUE(m.hungUp());
    EXPECT_FALSE(m.connected());
}

TEST(ModemPersona, EscapeThenOnlineAgain)
{
    ModemPersona m(1000, 0);
    m.feed("ATA\r");
    auto out = m.feed("+++ATO\r");
    EXPECT_EQ(out.toLine, QByteArray("\r\nCONNECT 19200\r\n"));
    EXPECT_TRUE(m.connected());
    EXPECT_EQ(m.feed("++X").toConverter, QByteArray("++X"));   // two pluses are data
}

TEST(ModemPersonaOptions, FlagAndRingInterval)
{
    const sim::SimOptions o = sim::parseSimOptions({"--modem", "--ring-every", "500"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_TRUE(o.modem);
    EXPECT_EQ(o.ringMs, 500);
    EXPECT_FALSE(sim::parseSimOptions({}).modem);
    EXPECT_FALSE(sim::parseSimOptions({"--ring-every", "5"}).error.isEmpty());
}

class ModemSimTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        sim.setModemPersona(true, 200);
        port.setCommPort(1);
        port.setInputMode(1);
        port.setInputLen(0);
        port.setPortOpen(true);
    }
    // Reads until `needle` has arrived (or 3 s have passed); returns all read.
    QByteArray readUntil(const QByteArray& needle, int count = 1)
    {
        QByteArray got;
        const qint64 deadline = clock.monotonicMs() + 3000;
        while (got.count(needle) < count && clock.monotonicMs() < deadline) {
            port.waitForCount(1, std::min(deadline, clock.monotonicMs() + 100));
            got += port.input();
        }
        return got;
    }
    QByteArray readBytes(int n)
    {
        QByteArray got;
        const qint64 deadline = clock.monotonicMs() + 3000;
        while (got.size() < n && clock.monotonicMs() < deadline) {
            port.waitForCount(n - int(got.size()), deadline);
            got += port.input();
        }
        return got;
    }

    Clock clock;
    PosixCommPort port{clock};
};

TEST_F(ModemSimTest, RingAnswerConverterHangUpAndConverterAgain)
{
    EXPECT_TRUE(readUntil("RING", 2).contains("\r\nRING\r\n"));
    EXPECT_TRUE(sim.modemPersona());

    port.output("AV?");   // no call yet: nothing answers
    port.output("AT\r");
    EXPECT_TRUE(readUntil("OK").contains("\r\nOK\r\n"));
    port.clearInBuffer();

    port.output("ATA\r");
    EXPECT_TRUE(readUntil("CONNECT").contains("CONNECT 19200\r\n"));
    EXPECT_TRUE(sim.modemConnected());

    port.clearInBuffer();
    port.output("AV?");
    const QByteArray ident = readBytes(30);
    ASSERT_EQ(ident.size(), 30);
    EXPECT_EQ(ident.left(6), QByteArray("@VNYR4"));

    port.output("+++ATH\r");
    EXPECT_TRUE(readUntil("OK").contains("\r\nOK\r\n"));
    EXPECT_FALSE(sim.modemPersona());

    port.clearInBuffer();
    port.output("AV?");
    const QByteArray again = readBytes(30);
    ASSERT_EQ(again.size(), 30);
    EXPECT_EQ(again.left(6), QByteArray("@VNYR4"));

    const QStringList log = sim.commands();
    EXPECT_TRUE(log.contains("modem ATA"));
    EXPECT_TRUE(log.contains("modem ATH"));
    EXPECT_EQ(log.count("AV?"), 2);   // the one sent before the call never reached it
}

}  // namespace
