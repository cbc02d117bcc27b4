// An adapter pulled for a moment while the program polls, in virtual time: the device that went
// is said once, in its own words, while it is away, and no box follows once the converter
// answers again; whether it went between two polls, while a reply was awaited, or while a
// question box stood. The box that said it, left standing, closes once the converter answers.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "program_fixture.h"

namespace {

// The simulator as the far end of the line, behind an adapter that is pulled and put back on
// the program's clock. Pulled while a reply is awaited, it leaves that command unanswered and
// goes at the first look at the line after the command went out. It comes back `forMs` after it
// went, at the first move of the clock that reaches that moment (also the move with which a
// wait runs out).
class Adapter : public LinePeer {
public:
    Adapter(ConverterSim& sim, const Clock& clock) : sim_(sim), clock_(clock) {}

    void pullNow(int forMs)
    {
        forMs_ = forMs;
        pull();
    }
    void pullWhileAwaiting(const QString& command, int forMs)
    {
        sim::Faults f;
        f.onlyFor = command;
        f.silent = true;
        f.times = 1;
        sim_.setFaults(f);
        forMs_ = forMs;
        awaited_ = command;
        sentBefore_ = sim_.commands().count(command);
    }
    std::optional<qint64> pulledAtMs() const { return pulledAt_; }
    std::optional<qint64> backAtMs() const { return backAt_; }
    bool away() const { return pulledAt_ && !backAt_; }
    // The converter has been identified since it was put back.
    bool answeredAgain() const
    {
        return backAt_ && sim_.commands().mid(commandsAtBack_).contains(QStringLiteral("AV?"));
    }

    bool present() const override
    {
        if (!awaited_.isEmpty() && sim_.commands().count(awaited_) > sentBefore_) {
            awaited_.clear();
            pull();
        }
        return sim_.running();
    }
    quint64 bytesRead() const override { return sim_.bytesRead(); }
    quint64 bytesWritten() const override { return sim_.bytesWritten(); }
    bool idle() const override { return sim_.idle(); }
    int changeFd() const override { return sim_.changeFd(); }
    quint64 changes() const override { return sim_.changes(); }
    void clockMoved() override
    {
        if (away() && clock_.monotonicMs() >= *pulledAt_ + forMs_) {
            commandsAtBack_ = sim_.commands().size();
            sim_.replug();
            backAt_ = clock_.monotonicMs();
        }
        sim_.clockMoved();
    }

private:
    void pull() const
    {
        sim_.unplug();
        pulledAt_ = clock_.monotonicMs();
    }

    ConverterSim& sim_;
    const Clock& clock_;
    int forMs_ = 0;
    mutable QString awaited_;
    mutable qsizetype sentBefore_ = 0;
    mutable std::optional<qint64> pulledAt_;
    std::optional<qint64> backAt_;
    qsizetype commandsAtBack_ = 0;
};

// A box as it opened: when, and where the adapter and the converter stood then.
struct Opened {
    QString text;
    qint64 atMs;
    bool adapterAway;
    bool afterAnswer;   // the converter had answered again
};

class ShortUnplug : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        reporter.leaveNoticesOpen(true);   // nobody clicks: a box stands
        link = converterBehindADeviceLink();
        useVirtualTime();
        adapter.emplace(sim, p->ctx.clock);
        program->link().port().setLinePeer(&*adapter);
        reporter.onOpen = [this](const ReportedBox& b) {
            opened.append({b.text, nowMs(), adapter->away(), adapter->answeredAgain()});
        };
    }
    // Back, identified and polling the live state again.
    bool pollingAgain() const
    {
        return adapter->answeredAgain() && p->st.sw.Online
               && sim.commands().mid(sim.commands().lastIndexOf(QStringLiteral("AV?")))
                          .count(QStringLiteral("AZ?")) >= 2;
    }
    std::string openedText() const
    {
        QStringList l;
        for (const Opened& o : opened)
            l << QStringLiteral("%1 ms%2%3: ").arg(o.atMs - adapter->pulledAtMs().value_or(0))
                     .arg(o.adapterAway ? QString() : QStringLiteral(" (adapter in)"))
                     .arg(o.afterAnswer ? QStringLiteral(" (converter answered)") : QString())
                     + o.text;
        return (QStringLiteral("after the pull: ") + l.join(QStringLiteral(" | "))).toStdString();
    }
    // What said the device gone: its number, its words and its name.
    QString goneText() const
    {
        return QStringLiteral("\r\n8020\r\nSchnittstelle nicht vorhanden (") + link + QLatin1Char(':');
    }

    QString link;
    std::optional<Adapter> adapter;
    QList<Opened> opened;
};

struct PullCase {
    const char* name;
    bool whileAwaited;   // while the live state's reply is awaited, else between two polls
    int forMs;
};
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class PulledWhilePolling : public ShortUnplug, public ::testing::WithParamInterface<PullCase> {};

// Pulled and put back: a box opens only while the adapter is away and says the device gone;
// none opens once the converter has answered again. A pull that outlasts the link's next try
// is said exactly once.
TEST_P(PulledWhilePolling, IsSaidOnlyWhileAwayAndInItsOwnWords)
{
    const PullCase c = GetParam();
    startAtHome();
    runFor(1000);
    opened.clear();
    if (c.whileAwaited)
        adapter->pullWhileAwaiting(QStringLiteral("AZ?"), c.forMs);
    else
        adapter->pullNow(c.forMs);
    ASSERT_TRUE(runUntil([&] { return adapter->pulledAtMs().has_value(); }, 2000));
    ASSERT_TRUE(runUntil([&] { return pollingAgain(); }, c.forMs + 15000))
        << openedText() << " | " << sim.commands().join(' ').right(300).toStdString();
    runFor(3000);

    for (const Opened& o : opened) {
        EXPECT_TRUE(o.adapterAway) << openedText();
        EXPECT_FALSE(o.afterAnswer) << openedText();
        EXPECT_TRUE(o.text.startsWith(QStringLiteral("V25-Zustand anfordern")) && o.text.contains(goneText()))
            << openedText();
    }
    EXPECT_LE(opened.size(), 1) << openedText();
    if (c.forMs > 10000) {
        EXPECT_EQ(opened.size(), 1) << openedText();
    }
    EXPECT_EQ(p->st.sw.ComPort, QStringLiteral("1"));
}

const PullCase pullCases[] = {
    {"WhileAwaited2s", true, 2000},
    {"WhileAwaited2500ms", true, 2500},
    {"WhileAwaited3s", true, 3000},
    {"WhileAwaited15s", true, 15000},
    {"BetweenPolls2500ms", false, 2500},
};
INSTANTIATE_TEST_SUITE_P(Pulls, PulledWhilePolling, ::testing::ValuesIn(pullCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nobody clicks the box that said the device gone: it stands while the adapter is away, and the
// program closes it once the converter has answered again, not before, whether the pull was
// short or outlasted the link's next try.
struct StandingCase {
    const char* name;
    bool whileAwaited;
    int forMs;
};
void PrintTo(const StandingCase& c, std::ostream* os) { *os << c.name; }

class GoneBoxStanding : public ShortUnplug, public ::testing::WithParamInterface<StandingCase> {
protected:
    bool goneBoxOnScreen() const
    {
        for (const ReportBox& b : reporter.onScreen())
            if (b.text.contains(goneText()))
                return true;
        return false;
    }
};

TEST_P(GoneBoxStanding, ClosesOnceTheConverterAnswersAgain)
{
    const StandingCase c = GetParam();
    startAtHome();
    runFor(1000);
    if (c.whileAwaited)
        adapter->pullWhileAwaiting(QStringLiteral("AZ?"), c.forMs);
    else
        adapter->pullNow(c.forMs);
    ASSERT_TRUE(runUntil([&] { return goneBoxOnScreen(); }, c.forMs)) << openedText();
    EXPECT_TRUE(adapter->away());
    bool closedAfterAnswer = false;
    reporter.onWithdrawn = [&](const WithdrawnBox&) { closedAfterAnswer = adapter->answeredAgain(); };
    ASSERT_TRUE(runUntil([&] { return pollingAgain(); }, c.forMs + 15000)) << openedText();
    EXPECT_FALSE(goneBoxOnScreen()) << openedText();
    EXPECT_TRUE(reporter.onScreen().isEmpty()) << openedText();
    ASSERT_EQ(reporter.withdrawn.size(), 1) << openedText();
    EXPECT_TRUE(reporter.withdrawn[0].text.contains(goneText()));
    EXPECT_EQ(reporter.withdrawn[0].title, QStringLiteral("COM1"));
    EXPECT_TRUE(closedAfterAnswer);
    runFor(3000);
    EXPECT_TRUE(reporter.onScreen().isEmpty()) << openedText();
}

const StandingCase standingCases[] = {
    {"WhileAwaited3s", true, 3000},
    {"WhileAwaited15s", true, 15000},
    {"BetweenPolls2500ms", false, 2500},
    {"BetweenPolls12s", false, 12000},
};
INSTANTIATE_TEST_SUITE_P(Pulls, GoneBoxStanding, ::testing::ValuesIn(standingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pulled for 2.5 s while a question box stands (the polling and the link's tries go on under
// it, their boxes wait behind it): the converter answers again before the question is answered,
// and what was said about the pull does not open after that.
TEST_F(ShortUnplug, UnderAStandingQuestionIsNotSaidOnceTheConverterHasAnswered)
{
    startAtHome();
    runFor(1000);
    opened.clear();
    bool backUnder = false;
    whileNextBoxStands([&] {
        adapter->pullNow(2500);
        backUnder = runUntil([&] { return pollingAgain(); }, 15000);
        runFor(1000);
    });
    reporter.answerNext(MsgResult::Cancel);
    ASSERT_TRUE(p->commands.run(Ctl::Command12));   // "Hinweis" before the print
    ASSERT_TRUE(backUnder) << openedText();
    runFor(2000);
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(opened[0].text, QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !"));
    for (const Opened& o : opened)
        EXPECT_FALSE(o.afterAnswer) << openedText();
    EXPECT_TRUE(pollingAgain());
}

}  // namespace
