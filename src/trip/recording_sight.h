#pragma once
// Whether the automatic recording could have missed a trip. The live state is seen at every
// decoded live-state reply; once it has not been seen for longer than a whole trip takes (another
// reply on the line, a terminal window, the pause, replies lost or damaged, the link down), a
// trip may have begun and ended unseen. The recording's own fetch of the converter's last trip
// tells as much as a sighting at its end: a trip that begins and ends while it is on the line
// cannot be seen at all.
#include <QtGlobal>
#include <optional>

class RecordingSight {
public:
    // The shortest a lift trip takes: the live state unseen for longer may hide a whole trip.
    static constexpr qint64 BlindMs = 2000;

    // A live-state record was decoded at `nowMs`. Returns how long the live state went unseen
    // when that was long enough to hide a trip (the span ends here), else nothing.
    std::optional<qint64> seen(qint64 nowMs);
    // The live state has gone unseen long enough to hide a trip.
    bool blind(qint64 nowMs) const { return blindUntil(nowMs).has_value(); }
    // The recording's own fetch takes the line at `nowMs`: a span before it ends here (the
    // fetch asks for the converter's last trip).
    std::optional<qint64> ownFetchBegins(qint64 nowMs);
    // ... and gives it back: the converter's last trip is known as of now.
    void ownFetchEnds(qint64 nowMs);
    // The last sight was of the live state itself (a fetch tells the converter's last trip, not
    // whether one runs).
    bool lastSightLive() const { return lastLive_; }

private:
    std::optional<qint64> blindUntil(qint64 nowMs) const;
    std::optional<qint64> lastSeen_;
    bool lastLive_ = false;
};
