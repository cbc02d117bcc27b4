// The simulator's faults set for single commands: several stand at once, each reply gets its
// own, each set ends by itself, and the set for any command stands beside them.
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

#include "common/clock.h"
#include "link/posix_comm_port.h"
#include "support/sim_fixture.h"

namespace {

class SimFaultsTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        sim.setTripSamples(sim::scriptedTripSamples(10));   // a trip record of 582 bytes
        waitOnTheLine(clock, port, peer);
    }
    // Waits beyond `expected` so that extra bytes would show: until the line has settled.
    QByteArray request(const QByteArray& command, int expected)
    {
        return simRoundTrip(port, clock, command, expected + 1, 250);
    }

    Clock clock;
    PosixCommPort port{clock};
    SimLinePeer peer{sim};
};

struct Reply {
    const char* command;
    int size;
    std::function<bool(const QByteArray&)> check;   // null: the size says enough
};

bool statusDamaged(const QByteArray& r) { return r.startsWith("@Y") && !sim::statusSumValid(r); }
bool statusWhole(const QByteArray& r) { return sim::statusSumValid(r); }

void expectReplies(const std::function<QByteArray(const QByteArray&, int)>& request,
                   const std::vector<Reply>& replies, const char* when)
{
    for (const Reply& r : replies) {
        const QByteArray got = request(r.command, r.size);
        EXPECT_EQ(got.size(), r.size) << when << ": " << r.command;
        if (r.check) {
            EXPECT_TRUE(r.check(got)) << when << ": " << r.command;
        }
    }
}

TEST_F(SimFaultsTest, FaultsForSeveralCommandsStandAtOnceEachOnItsOwnReply)
{
    const auto ask = [this](const QByteArray& c, int n) { return request(c, n); };
    sim::Faults ident;
    ident.wrongIdent = true;
    ident.onlyFor = QStringLiteral("AV?");
    sim.setFaults(ident);
    sim::Faults badSum, cut, silent, header, stall;
    badSum.badSum = true;
    stall.stallAfter = 100;
    cut.truncateBy = 5;
    silent.silent = true;
    header.wrongHeader = true;
    sim.setFaultsFor(QStringLiteral("AY?"), badSum);
    sim.setFaultsFor(QStringLiteral("AZ?"), cut);
    sim.setFaultsFor(QStringLiteral("AZA"), silent);
    sim.setFaultsFor(QStringLiteral("AP?"), stall);
    expectReplies(ask,
                  {{"AY?", 37, statusDamaged},
                   {"AZ?", 53, nullptr},
                   {"AZA", 0, nullptr},
                   {"AV?", 30, [](const QByteArray& r) { return r.mid(2, 4) == "NXR4"; }},
                   {"AP?", 100, [](const QByteArray& r) { return r.startsWith("@P"); }},
                   {"Av?", 40, nullptr}},
                  "all standing");
    EXPECT_EQ(sim.faultsFor(QStringLiteral("AZ?")).truncateBy, 5);
    EXPECT_EQ(sim.faultsFor(QStringLiteral("AZ?")).onlyFor, QStringLiteral("AZ?"));

    // One cleared, one replaced: the others stand as they were.
    sim.clearFaultsFor(QStringLiteral("AZ?"));
    sim.setFaultsFor(QStringLiteral("AZA"), header);
    expectReplies(ask,
                  {{"AZ?", 58, nullptr},
                   {"AZA", 582, [](const QByteArray& r) { return r[1] != 'Z'; }},
                   {"AY?", 37, statusDamaged},
                   {"AV?", 30, [](const QByteArray& r) { return r.mid(2, 4) == "NXR4"; }}},
                  "one cleared, one replaced");
    EXPECT_FALSE(sim.faultsFor(QStringLiteral("AZ?")).silent);
    EXPECT_EQ(sim.faultsFor(QStringLiteral("AZ?")).truncateBy, 0);

    // clearFaults ends them all.
    sim.clearFaults();
    expectReplies(ask,
                  {{"AY?", 37, statusWhole},
                   {"AZ?", 58, nullptr},
                   {"AZA", 582, nullptr},
                   {"AV?", 30, [](const QByteArray& r) { return r.mid(2, 4) == "NYR4"; }}},
                  "all cleared");
    EXPECT_FALSE(sim.faults().wrongIdent);
    EXPECT_FALSE(sim.faultsFor(QStringLiteral("AY?")).badSum);
}

TEST_F(SimFaultsTest, EachSetEndsByItselfAndACommandsOwnSetWinsOverTheOneForAny)
{
    const auto ask = [this](const QByteArray& c, int n) { return request(c, n); };
    std::atomic<qint64> nowMs{3000000};
    sim.setTimeSource([&nowMs] { return nowMs.load(); });
    sim::Faults lostStatus;   // for any command that has no set of its own
    lostStatus.silent = true;
    sim.setFaults(lostStatus);
    sim::Faults whole, header, once;
    header.wrongHeader = true;
    header.forMs = 1000;
    once.wrongHeader = true;
    once.times = 1;
    sim.setFaultsFor(QStringLiteral("AZ?"), whole);
    sim.setFaultsFor(QStringLiteral("AY?"), header);
    sim.setFaultsFor(QStringLiteral("AZA"), once);

    expectReplies(ask,
                  {{"AZ?", 58, nullptr},
                   {"AY?", 37, [](const QByteArray& r) { return r[1] != 'Y'; }},
                   {"AZA", 582, [](const QByteArray& r) { return r[1] != 'Z'; }},
                   {"AZA", 0, nullptr},   // its own set has passed: the one for any command
                   {"AV?", 0, nullptr}},
                  "first second");
    EXPECT_FALSE(sim.faultsFor(QStringLiteral("AZA")).wrongHeader) << "its one command has passed";

    nowMs += 1000;
    EXPECT_FALSE(sim.faultsFor(QStringLiteral("AY?")).wrongHeader);
    // The status's own set has ended: the set for any command is its again.
    expectReplies(ask, {{"AY?", 0, nullptr}, {"AZ?", 58, nullptr}}, "after its window");
    EXPECT_TRUE(sim.faults().silent);
    sim.setTimeSource({});
}

}  // namespace
