/*
 * Tracks when the live state was last seen, through live-state replies or the recording's own
 * fetch, and reports a gap longer than BlindMs as the span that could hide a trip.
 */
#include "trip/recording_sight.h"

std::optional<qint64> RecordingSight::blindUntil(qint64 nowMs) const
{
    // Example: last seen at 1000, now 3000 is a gap of exactly 2000 and not blind; at 3001 the
    // result is 2001.
    if (!lastSeen_ || nowMs - *lastSeen_ <= BlindMs)
        return std::nullopt;
    return nowMs - *lastSeen_;
}

std::optional<qint64> RecordingSight::seen(qint64 nowMs)
{
    const std::optional<qint64> blind = blindUntil(nowMs);
    lastSeen_ = nowMs;
    lastLive_ = true;
    return blind;
}

std::optional<qint64> RecordingSight::ownFetchBegins(qint64 nowMs)
{
    const std::optional<qint64> blind = blindUntil(nowMs);
    // Only a blind span is closed when the fetch begins; otherwise the earlier sighting stands
    // until ownFetchEnds.
    if (blind)
        lastSeen_ = nowMs;
    lastLive_ = false;
    return blind;
}

void RecordingSight::ownFetchEnds(qint64 nowMs)
{
    lastSeen_ = nowMs;
    lastLive_ = false;
}
