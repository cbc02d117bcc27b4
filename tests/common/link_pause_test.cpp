// A pause on the program's clock: it holds the link for its length while the event loop and the
// other timers go on, then runs what follows it; the link is left as its holders left it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "common/link_busy.h"
#include "common/link_pause.h"
#include "support/recording_reporter.h"

namespace {

struct Pause : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    Switches& sw = ctx.state.sw;
    LinkPause pause{ctx};
    QStringList done;

    Pause() { ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0))); }
    std::function<void()> mark(const QString& what)
    {
        return [this, what] { done << what + (sw.CommBusy ? " held" : " free"); };
    }
};

TEST_F(Pause, HoldsTheLinkForItsLengthWhileTheEventLoopAndOtherTimersRun)
{
    int ticks = 0;
    IntervalTimer other(ctx.scheduler, QStringLiteral("other"), 300, [&ticks] { ++ticks; });
    other.setEnabled(true);
    pause.pause(1000, mark("after"));
    EXPECT_TRUE(sw.CommBusy);
    EXPECT_TRUE(sw.LinkPaused);
    EXPECT_TRUE(pause.active());

    bool posted = false;
    QTimer::singleShot(0, [&posted] { posted = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(posted);
    ctx.scheduler.advance(999);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_TRUE(sw.CommBusy);

    ctx.scheduler.advance(1);
    EXPECT_EQ(done, QStringList{"after free"});
    EXPECT_FALSE(sw.LinkPaused);
    EXPECT_FALSE(pause.active());
}

TEST_F(Pause, TheLinkEndsAsItsHoldersLeftIt)
{
    struct Row {
        const char* what;
        bool heldBefore;
        bool releasedDuring;
        bool heldAfter;
    };
    const Row rows[] = {
        {"free before", false, false, false},
        {"held by a reception that goes on", true, false, true},
        {"held by a reception that ended during the pause", true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.heldBefore)
            LinkBusy::hold(sw);
        pause.pause(1000, {});
        ctx.scheduler.advance(500);
        if (r.releasedDuring)
            LinkBusy::release(sw);
        EXPECT_TRUE(sw.CommBusy);   // a release waits for the end of the pause
        ctx.scheduler.advance(500);
        EXPECT_EQ(bool(sw.CommBusy), r.heldAfter);
        EXPECT_FALSE(sw.LinkPaused);
        LinkBusy::release(sw);
    }
}

TEST_F(Pause, PausesStartedMeanwhileEndEachAtItsTimeAndTheLastFreesTheLink)
{
    pause.pause(1000, mark("first"));
    ctx.scheduler.advance(400);
    pause.pause(1000, mark("second"));
    ctx.scheduler.advance(600);
    EXPECT_EQ(done, QStringList{"first held"});
    EXPECT_TRUE(sw.LinkPaused);
    ctx.scheduler.advance(399);
    EXPECT_EQ(done.size(), 1);
    ctx.scheduler.advance(1);
    EXPECT_EQ(done, (QStringList{"first held", "second free"}));
    EXPECT_FALSE(sw.LinkPaused);
}

TEST_F(Pause, WhatFollowsAPauseMayPauseAgain)
{
    pause.pause(1000, [this] { pause.pause(1000, mark("second")); });
    ctx.scheduler.advance(1000);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_TRUE(sw.LinkPaused);
    ctx.scheduler.advance(1000);
    EXPECT_EQ(done, QStringList{"second free"});
}

// Whoever waits for the link (the commands given meanwhile) is told once the last pause and the
// work after it are done, with the link as the pause left it; not while a pause follows.
TEST_F(Pause, TellsWhenTheLastPauseAndItsWorkAreDone)
{
    pause.whenEnded = [this] { done << QStringLiteral("ended") + (sw.LinkPaused ? " paused" : ""); };
    pause.pause(1000, [this] {
        done << QStringLiteral("first");
        pause.pause(500, mark("second"));
    });
    ctx.scheduler.advance(1000);
    EXPECT_EQ(done, QStringList{"first"});
    ctx.scheduler.advance(500);
    EXPECT_EQ(done, (QStringList{"first", "second free", "ended"}));
    pause.pause(300, {});
    ctx.scheduler.advance(300);
    EXPECT_EQ(done.size(), 4);
    EXPECT_EQ(done.last(), QStringLiteral("ended"));
}

}  // namespace
