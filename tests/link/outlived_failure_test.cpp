// A port failure said while a question box stands waits behind it; once the converter has
// answered again it no longer holds and does not open. A port that stays broken is still said,
// and so is what is no port failure. A box on screen that said the device gone closes once the
// converter has answered again; one that said another failure stays.
#include <gtest/gtest.h>

#include <functional>

#include "common/interval_timer.h"
#include "link_rig.h"

namespace {

struct OutlivedCase {
    const char* name;
    bool answersAgain;   // the adapter is back before the question is answered
};
void PrintTo(const OutlivedCase& c, std::ostream* os) { *os << c.name; }

// A link whose steps run from a timer, as the program's do: their boxes do not wait.
class LinkFromTimers : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.settings.Write_korqmt_Init();
        rig.reporter.leaveNoticesOpen(true);   // nobody clicks
        rig.port.answerAlways("AV?", Replies::ident());
        rig.online();
    }
    // Runs `step` as the handler of a timer, as the link's steps run.
    void fromTimer(const std::function<void()>& step)
    {
        timer.setHandler([this, step] {
            timer.setEnabled(false);
            step();
        });
        timer.setEnabled(true);
        rig.ctx.scheduler.advance(100);
    }
    QStringList texts() const
    {
        QStringList l;
        for (const ReportedBox& b : rig.reporter.boxes)
            l << b.text;
        return l;
    }

    LinkRig rig;
    IntervalTimer timer{rig.ctx.scheduler, QStringLiteral("link"), 100};
};

class OutlivedFailure : public LinkFromTimers, public ::testing::WithParamInterface<OutlivedCase> {};

TEST_P(OutlivedFailure, OpensOnlyWhileTheConverterHasNotAnswered)
{
    const QString gone = "V25-Zustand anfordern\r\n8020\r\nSchnittstelle nicht vorhanden ("
                         + commDevicePath(1) + ": No such file or directory)";
    rig.reporter.whileAsking = [&] {
        // Pulled, and no device at the other port either: the poll says it, the retry does not.
        rig.port.setMissing(1, true);
        rig.port.setMissing(2, true);
        fromTimer([&] { rig.comm.V25_Zustand_anfordern(); });
        fromTimer([&] { rig.comm.Verbindung_prüfen(); });
        ASSERT_EQ(rig.reporter.queued().size(), 1);
        EXPECT_EQ(rig.reporter.queued()[0].text, gone);
        if (GetParam().answersAgain)
            rig.port.setMissing(1, false);
        fromTimer([&] { rig.comm.Verbindung_prüfen(); });
        EXPECT_EQ(rig.st.sw.Online, GetParam().answersAgain);
        if (GetParam().answersAgain) {
            // A time-out after that is no port failure: it waits, and opens.
            rig.port.answerOnce("AP?", Replies::params(513));
            fromTimer([&] { rig.comm.Parametersatz_anfordern(); });
        }
    };
    rig.reporter.show(QStringLiteral("Frage"), QStringLiteral("Titel"), MsgButtons::OkCancel);

    const QString after = GetParam().answersAgain ? QStringLiteral("TimeOut: Parametersatz anfordern! ") : gone;
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Frage"), after}));
    EXPECT_TRUE(rig.reporter.queued().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Adapter, OutlivedFailure,
                         ::testing::Values(OutlivedCase{"BackAndAnswered", true},
                                           OutlivedCase{"StillAway", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StandingCase {
    const char* name;
    std::function<void(LinkRig&)> breakIt;
    std::function<void(ModulComm&)> call;
    std::function<void(LinkRig&)> mendIt;
    QString text;   // what the box says
    bool closes;    // once the converter has answered again
};
void PrintTo(const StandingCase& c, std::ostream* os) { *os << c.name; }

class StandingFailure : public LinkFromTimers, public ::testing::WithParamInterface<StandingCase> {};

// Nobody clicks: the box stands until the converter answers again. Then a device said gone is
// there after all and its box closes, so the next pull opens a box again; a refused port or a
// time-out happened as said and its box stays (the same failure again is not shown twice).
TEST_P(StandingFailure, ClosesOnlyWhenItSaidTheDeviceGone)
{
    const StandingCase& c = GetParam();
    c.breakIt(rig);
    fromTimer([&] { c.call(rig.comm); });
    ASSERT_EQ(texts(), QStringList{c.text});
    ASSERT_EQ(rig.reporter.onScreen().size(), 1);

    c.mendIt(rig);
    fromTimer([&] { rig.comm.Verbindung_prüfen(); });
    ASSERT_TRUE(rig.st.sw.Online);
    EXPECT_EQ(rig.reporter.onScreen().isEmpty(), c.closes);
    QStringList withdrawn;
    for (const WithdrawnBox& b : rig.reporter.withdrawn)
        withdrawn << b.title + ": " + b.text + " @" + QString::number(b.afterBoxes);
    EXPECT_EQ(withdrawn, c.closes ? QStringList{"COM1: " + c.text + " @1"} : QStringList{});

    c.breakIt(rig);
    fromTimer([&] { c.call(rig.comm); });
    EXPECT_EQ(texts().size(), c.closes ? 2 : 1);
    EXPECT_EQ(texts().last(), c.text);
    EXPECT_EQ(rig.reporter.onScreen().size(), 1);
}

QString goneText(const char* phrase)
{
    return QString::fromUtf8(phrase) + "8020\r\nSchnittstelle nicht vorhanden (" + commDevicePath(1)
           + ": No such file or directory)";
}

INSTANTIATE_TEST_SUITE_P(
    OnScreen, StandingFailure,
    ::testing::Values(
        StandingCase{"DeviceGoneAtThePoll",
                     [](LinkRig& r) {
                         r.port.setMissing(1, true);
                         r.port.setMissing(2, true);
                     },
                     [](ModulComm& m) { m.V25_Zustand_anfordern(); },
                     [](LinkRig& r) { r.port.setMissing(1, false); },
                     goneText("V25-Zustand anfordern\r\n"), true},
        StandingCase{"DeviceGoneAtTheIdentification",
                     [](LinkRig& r) {
                         r.port.failOpen(ErrorNumber::PortNotPresent,
                                         "Schnittstelle nicht vorhanden (" + commDevicePath(1)
                                             + ": No such file or directory)");
                     },
                     [](ModulComm& m) { m.Verbindung_prüfen(); },
                     [](LinkRig& r) { r.port.failOpen(0); },
                     goneText("Verbindung prüfen; \r\nFehlernummer: "), true},
        StandingCase{"RefusedOpen",
                     [](LinkRig& r) { r.port.failOpen(8012, "Permission denied"); },
                     [](ModulComm& m) { m.V25_Zustand_anfordern(); },
                     [](LinkRig& r) { r.port.failOpen(0); },
                     "V25-Zustand anfordern\r\n8012\r\nPermission denied", false},
        StandingCase{"TimeOut",
                     [](LinkRig& r) { r.port.answerOnce("AP?", Replies::params(513)); },
                     [](ModulComm& m) { m.Parametersatz_anfordern(); },
                     [](LinkRig&) {},
                     "TimeOut: Parametersatz anfordern! ", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
