#include "common/link_busy.h"
#include "param_fakes.h"
#include "parameters/write_confirmation.h"

namespace {
// The converter side: a status request fetches its counter, the decoder applies the counter
// rules to the last record that arrived.
struct FakeConverterStatus : StatusRequester, StatusDecoders {
    ProgramState& st;
    std::optional<std::uint8_t> counter;  // nullopt: no valid status reply
    std::optional<std::uint8_t> fetched;
    std::vector<qint64> requestsAt;
    Clock& clock;
    FakeConverterStatus(ProgramState& s, Clock& c) : st(s), clock(c) {}
    void V25_Status_anfordern() override
    {
        requestsAt.push_back(clock.monotonicMs());
        fetched = counter;
        V25_Status_aktualisieren({});
    }
    // The fetched counter stands for the record.
    void V25_Status_aktualisieren(const QByteArray&) override
    {
        if (!fetched)
            return;
        std::uint8_t r = st.sw.StartupInProgress == 1 ? st.confirm.SentSequenceNumber : *fetched;
        if (r == 255)
            r = 0;
        st.confirm.ReportedSequenceNumber = r;
        st.confirm.NextSequenceNumber = std::uint8_t(r + 1);
        st.confirm.StatusSinceWrite = true;
    }
};

struct ConfirmFixture : ParamFixture {
    FakeConverterStatus conv{ctx.state, ctx.clock};
    const ParameterClients& withConverter()
    {
        clients.statusRequester = &conv;
        clients.statusDecoders = &conv;
        return clients;
    }
    WriteConfirmation confirm{ctx, withConverter(), set, set.changes()};

    // Converter counter before the write; the frame carries that + 1 (255 -> 0 -> 1).
    void sendWrite(std::uint8_t converterBefore)
    {
        conv.counter = converterBefore;
        conv.V25_Status_anfordern();
        conv.requestsAt.clear();
        load(sampleImage());
        ChangeTracker::packing(ctx.state.sw);   // what the write step does before packing
        ASSERT_TRUE(set.Parameter_übernehmen());
        // what Parametersatz senden does
        LinkBusy::release(ctx.state.sw);
        ctx.state.confirm.WriteConfirmPending = true;
        ctx.state.confirm.WriteCheckCount = 0;
        status.back = ParameterColour::Sending;
        confirm.TimerCheckParameter().setEnabled(true);
        reporter.boxes.clear();
    }
};
}

TEST_F(ConfirmFixture, DecisionTable)
{
    enum Outcome { Confirmed, Refused, Quiet };
    struct Case {
        int before;                       // converter counter before the write
        std::optional<int> after;         // what it reports after the write (nullopt: silent)
        int language;
        bool paramSetChanged;
        Outcome outcome;
        const char* box;
    };
    const Case cases[] = {
        {7, 8, 0, true, Confirmed, "Parametersatz erfolgreich übertragen !"},
        {7, 8, 1, true, Confirmed, "Parameter correct received !"},
        // Any code but 1 shows German (a stray byte from the converter's set too).
        {7, 8, 2, true, Confirmed, "Parametersatz erfolgreich übertragen !"},
        {7, 8, 255, true, Confirmed, "Parametersatz erfolgreich übertragen !"},
        {7, 8, 9, true, Confirmed, "Parametersatz erfolgreich übertragen !"},
        {7, 7, 0, true, Refused, "Parameter: falsche Prüfsumme - ignoriere Daten !"},
        {7, 7, 1, true, Refused, "parameter: wrong checksum - ignoring data !"},
        {7, 7, 2, true, Refused, "Parameter: falsche Prüfsumme - ignoriere Daten !"},
        {7, std::nullopt, 0, true, Refused, "Parameter: falsche Prüfsumme - ignoriere Daten !"},
        {7, 9, 0, true, Quiet, nullptr},         // above the sent counter
        {7, 8, 0, false, Quiet, nullptr},        // equal, but nothing was pending
        {254, 255, 0, true, Confirmed, "Parametersatz erfolgreich übertragen !"},  // the wrap
        {254, 254, 0, true, Refused, "Parameter: falsche Prüfsumme - ignoriere Daten !"},
        {255, 1, 0, true, Confirmed, "Parametersatz erfolgreich übertragen !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << "->" << (c.after ? *c.after : -1)
                                        << " lang " << c.language);
        ctx.state.req.withdraw(Request::ReadParams);
        sendWrite(std::uint8_t(c.before));
        ctx.state.sw.LanguageCode = std::uint8_t(c.language);
        if (!c.paramSetChanged)
            set.changes().loaded();   // a read-back came in between
        const int refreshes = pages.refreshes;
        conv.counter = c.after ? std::optional<std::uint8_t>(std::uint8_t(*c.after)) : std::nullopt;

        ctx.scheduler.advance(999);
        EXPECT_TRUE(reporter.boxes.isEmpty());
        ctx.scheduler.advance(1);  // the check, 1000 ms after the send
        if (c.box) {
            ASSERT_EQ(reporter.boxes.size(), 1);
            EXPECT_EQ(reporter.boxes[0].text, QString::fromUtf8(c.box));
            EXPECT_EQ(reporter.boxes[0].title,
                      c.language == 1 ? "Data transfer:" : "Datenübertragung:");
            // Raised by a timer: the box does not hold the link.
            EXPECT_FALSE(reporter.boxes[0].waited);
        } else {
            EXPECT_TRUE(reporter.boxes.isEmpty());
        }
        switch (c.outcome) {
        case Confirmed:
            EXPECT_EQ(status.back, ParameterColour::Loaded);
            EXPECT_FALSE(ctx.state.sw.ParamSetChanged);
            EXPECT_TRUE(ctx.state.req.ReadParamsRequest);
            EXPECT_EQ(pages.refreshes, refreshes + 1);
            break;
        case Refused:
            EXPECT_EQ(status.back, ParameterColour::Refused);
            EXPECT_TRUE(ctx.state.sw.ParamSetChanged);
            EXPECT_FALSE(ctx.state.req.ReadParamsRequest);
            break;
        case Quiet:
            EXPECT_EQ(status.back, ParameterColour::Sending);
            break;
        }
        ctx.scheduler.advance(2500);  // let the chain end
        EXPECT_EQ(conv.requestsAt.size(), 2u);
    }
}

TEST_F(ConfirmFixture, ChainTimeLineAndOneShots)
{
    sendWrite(7);
    conv.counter = 8;
    const qint64 t0 = ctx.clock.monotonicMs();
    ctx.scheduler.advance(10000);
    ASSERT_EQ(conv.requestsAt.size(), 2u);
    EXPECT_EQ(conv.requestsAt[0] - t0, 500);
    EXPECT_EQ(conv.requestsAt[1] - t0, 2500);
    EXPECT_EQ(reporter.boxes.size(), 1);
    EXPECT_FALSE(confirm.TimerCheckParameter().isEnabled());
    EXPECT_FALSE(confirm.TimerCheckParameter2().isEnabled());
    EXPECT_FALSE(confirm.TimerCheckStatus().isEnabled());
    EXPECT_FALSE(confirm.TimerCheckStatus2().isEnabled());
    EXPECT_EQ(ctx.state.confirm.NextSequenceNumber, 9);
}

TEST_F(ConfirmFixture, StatusRequestWaitsWhileThePortIsBusy)
{
    sendWrite(7);
    conv.counter = 8;
    const qint64 t0 = ctx.clock.monotonicMs();
    LinkBusy::hold(ctx.state.sw);  // a long reception is under way
    ctx.scheduler.advance(1200);
    EXPECT_TRUE(conv.requestsAt.empty());
    EXPECT_TRUE(reporter.boxes.isEmpty());
    LinkBusy::release(ctx.state.sw);
    ctx.scheduler.advance(300);  // next try at 1500 ms
    ASSERT_EQ(conv.requestsAt.size(), 1u);
    EXPECT_EQ(conv.requestsAt[0] - t0, 1500);
    ctx.scheduler.advance(500);
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].text, "Parametersatz erfolgreich übertragen !");
}

TEST_F(ConfirmFixture, CounterOverriddenDuringStartupConfirmsNothing)
{
    sendWrite(7);
    conv.counter = 7;  // the converter did not store the set
    ctx.state.sw.StartupInProgress = 1;
    ctx.scheduler.advance(1000);
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(status.back, ParameterColour::Sending);
    EXPECT_TRUE(ctx.state.sw.ParamSetChanged);
}

TEST(JudgeWriteTest, NothingPendingIsNeverConfirmed)
{
    EXPECT_EQ(judgeWrite(8, 8, false, true, false, true), WriteCheck::Neither);
    EXPECT_EQ(judgeWrite(3, 8, false, true, false, true), WriteCheck::Neither);
    EXPECT_EQ(judgeWrite(0, 255, true, true, false, true), WriteCheck::Confirmed);
    EXPECT_EQ(judgeWrite(0, 1, true, true, false, true), WriteCheck::Refused);
    // Equal counters prove nothing when no status record arrived since the frame was built.
    EXPECT_EQ(judgeWrite(8, 8, true, true, false, false), WriteCheck::Refused);
}

TEST_F(ConfirmFixture, FirstWriteWithoutAnyStatusRecordIsNotConfirmed)
{
    // No status record ever arrived: the next counter is still 0, so the frame carries 0, and
    // the converter stays silent afterwards. Equal zeros must not read as a confirmation.
    conv.counter.reset();
    load(sampleImage());
    ChangeTracker::packing(ctx.state.sw);
    ASSERT_TRUE(set.Parameter_übernehmen());
    ASSERT_EQ(ctx.state.confirm.SentSequenceNumber, 0);
    ASSERT_EQ(ctx.state.confirm.ReportedSequenceNumber, 0);
    LinkBusy::release(ctx.state.sw);   // what Parametersatz senden does
    ctx.state.confirm.WriteConfirmPending = true;
    ctx.state.confirm.WriteCheckCount = 0;
    reporter.boxes.clear();
    confirm.TimerCheckParameter().setEnabled(true);
    ctx.scheduler.advance(4000);
    ASSERT_FALSE(reporter.boxes.isEmpty());
    EXPECT_EQ(reporter.boxes[0].text, "Parameter: falsche Prüfsumme - ignoriere Daten !");
    EXPECT_EQ(status.back, ParameterColour::Refused);
}
