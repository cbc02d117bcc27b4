/*
 * Runs work after a pause of the serial link: each pause() holds the link and queues its follow-up
 * by due time, and one IntervalTimer is re-armed for the earliest entry; once no entry is left
 * waiting, the pause ends before the due work runs.
 */
#include "common/link_pause.h"

#include <algorithm>

#include "common/link_busy.h"

LinkPause::LinkPause(AppContext& ctx)
    : ctx_(ctx), timer_(ctx.scheduler, QStringLiteral("LinkPause"), 0)
{
    timer_.setHandler([this] { fire(); });
}

void LinkPause::pause(int ms, std::function<void()> then)
{
    LinkBusy::beginPause(ctx_.state.sw);
    // A pause of 0 ms or less still waits 1 ms, so the follow-up never runs inside pause().
    const qint64 due = ctx_.clock.monotonicMs() + std::max(ms, 1);
    // upper_bound places the new entry after any with the same due time, so equal times run in the
    // order queued.
    const auto at = std::upper_bound(waiting_.begin(), waiting_.end(), due,
                                     [](qint64 d, const Waiting& w) { return d < w.due; });
    waiting_.insert(at, Waiting{due, std::move(then)});
    arm();
}

void LinkPause::arm()
{
    timer_.setEnabled(false);
    if (waiting_.empty())
        return;
    const qint64 now = ctx_.clock.monotonicMs();
    timer_.setInterval(int(std::max<qint64>(1, waiting_.front().due - now)));
    timer_.setEnabled(true);
}

void LinkPause::fire()
{
    const qint64 now = ctx_.clock.monotonicMs();
    std::vector<std::function<void()>> due;
    while (!waiting_.empty() && waiting_.front().due <= now) {
        // Taken out of the queue before any of them runs, so a callback that queues a new pause
        // does not disturb this loop.
        due.push_back(std::move(waiting_.front().then));
        waiting_.erase(waiting_.begin());
    }
    if (waiting_.empty())
        LinkBusy::endPause(ctx_.state.sw);
    arm();
    // The work after each pause, in due order; it may start a pause of its own.
    for (auto& then : due)
        if (then)
            then();
    if (!active())
        whenEnded();
}
