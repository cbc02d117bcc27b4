// The link's shared switches: each request has its own flag, and the link is held by LinkBusy
// for exactly as long as a transfer (or whoever it hands over to) keeps it.
#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

#include "common/link_busy.h"

namespace {

struct RequestCase {
    Request request;
    RequestFlags::Flag RequestFlags::*flag;
};

const RequestCase Requests[] = {
    {Request::Reconnect, &RequestFlags::ReconnectRequest},
    {Request::ReadVersion, &RequestFlags::ReadVersionRequest},
    {Request::ReadState, &RequestFlags::ReadStateRequest},
    {Request::ReadStatus, &RequestFlags::ReadStatusRequest},
    {Request::ReadParams, &RequestFlags::ReadParamsRequest},
    {Request::WriteParams, &RequestFlags::WriteParamsRequest},
    {Request::ReadEventLogAll, &RequestFlags::ReadEventLogAllRequest},
    {Request::ReadEventLogRest, &RequestFlags::ReadEventLogRestRequest},
    {Request::ReadTripRecords, &RequestFlags::ReadTripRecordsRequest},
    {Request::ClearEventLog, &RequestFlags::ClearEventLogRequest},
    {Request::AutoTripRecord, &RequestFlags::AutoTripRecordRequest},
    {Request::Terminal, &RequestFlags::TerminalRequest},
};

int raisedCount(const RequestFlags& req)
{
    int n = 0;
    for (const RequestCase& c : Requests)
        n += req.*c.flag ? 1 : 0;
    return n;
}

TEST(RequestFlags, EachRequestRaisesAndWithdrawsItsOwnFlagOnly)
{
    for (const RequestCase& c : Requests) {
        SCOPED_TRACE(int(c.request));
        RequestFlags req;
        req.raise(c.request);
        EXPECT_TRUE(req.*c.flag);
        EXPECT_TRUE(req.raised(c.request));
        EXPECT_EQ(raisedCount(req), 1);

        // Withdrawing it leaves the others raised.
        for (const RequestCase& other : Requests)
            req.raise(other.request);
        req.withdraw(c.request);
        EXPECT_FALSE(req.*c.flag);
        EXPECT_FALSE(req.raised(c.request));
        EXPECT_EQ(raisedCount(req), int(std::size(Requests)) - 1);
    }
}

// How a transfer leaves its scope.
enum class Exit { End, EarlyReturn, Failure, HandedOver };

void transfer(Switches& sw, Exit exit, bool& heldInside)
{
    LinkBusy busy(sw);
    heldInside = sw.CommBusy;
    if (exit == Exit::EarlyReturn)
        return;
    if (exit == Exit::Failure)
        throw std::runtime_error("port failed");
    if (exit == Exit::HandedOver)
        busy.handOver();
}

TEST(LinkBusy, ATransferHoldsTheLinkUntilItsScopeEndsUnlessItHandsItOver)
{
    for (const Exit exit : {Exit::End, Exit::EarlyReturn, Exit::Failure, Exit::HandedOver}) {
        SCOPED_TRACE(int(exit));
        Switches sw;
        bool heldInside = false;
        try {
            transfer(sw, exit, heldInside);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(exit, Exit::Failure);
        }
        EXPECT_TRUE(heldInside);
        EXPECT_EQ(bool(sw.CommBusy), exit == Exit::HandedOver);
        // Whoever took the hold over ends it.
        LinkBusy::release(sw);
        EXPECT_FALSE(sw.CommBusy);
    }
}

TEST(LinkBusy, ATransferEndingInsideAnotherHoldFreesTheLink)
{
    // As the requests have always done: the one that ends frees the link, whoever held it.
    Switches sw;
    LinkBusy::hold(sw);
    bool heldInside = false;
    transfer(sw, Exit::End, heldInside);
    EXPECT_TRUE(heldInside);
    EXPECT_FALSE(sw.CommBusy);
}

// Another owner (a reception, the start, the terminal) keeps the line against every release
// until it hands it back to the polling loop; handed back during a pause, the line is free once
// the pause ends.
TEST(LinkBusy, AnotherOwnerKeepsTheLineUntilItHandsItBack)
{
    for (const LineOwner owner : {LineOwner::Reception, LineOwner::Start, LineOwner::Terminal}) {
        for (const bool paused : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(owner) << (paused ? " handed back during a pause" : ""));
            Switches sw;
            {
                LinkBusy request(sw);
                request.handOverTo(owner);
            }
            EXPECT_TRUE(sw.CommBusy);
            EXPECT_EQ(sw.Owner, owner);
            LinkBusy::release(sw);   // someone else frees the link: the owner keeps it
            bool heldInside = false;
            transfer(sw, Exit::End, heldInside);   // a transfer that ends inside it as well
            EXPECT_TRUE(sw.CommBusy);
            if (paused)
                LinkBusy::beginPause(sw);
            LinkBusy::handTo(sw, LineOwner::Polling);
            EXPECT_EQ(sw.Owner, LineOwner::Polling);
            EXPECT_EQ(bool(sw.CommBusy), paused);
            LinkBusy::endPause(sw);
            EXPECT_FALSE(sw.CommBusy);
        }
    }
}

}  // namespace
