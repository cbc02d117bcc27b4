// A port failure said while a question box stands waits behind it; once the converter has
// answered again it no longer holds and does not open. A port that stays broken is still said,
// and so is what is no port failure.
#include <gtest/gtest.h>

#include "common/interval_timer.h"
#include "link_rig.h"

namespace {

struct OutlivedCase {
    const char* name;
    bool answersAgain;   // the adapter is back before the question is answered
};
void PrintTo(const OutlivedCase& c, std::ostream* os) { *os << c.name; }

class OutlivedFailure : public ::testing::TestWithParam<OutlivedCase> {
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

}  // namespace
