// What the automatic recording sees of the converter: a span in which the live state went
// unseen long enough to hide a whole trip ends at the next sighting, or where the recording's
// own fetch takes the line; the fetch itself is no such span.
#include <gtest/gtest.h>

#include "trip/recording_sight.h"

namespace {

TEST(RecordingSight, ASpanLongerThanATripEndsAtTheNextSighting)
{
    struct Step {
        const char* what;
        qint64 atMs;
        bool ownFetch;      // the recording's own fetch takes the line at atMs (else a sighting)
        qint64 fetchEndMs;  // ... and gives it back (0: no fetch)
        std::optional<qint64> blind;
    };
    const Step steps[] = {
        {"first sighting", 1000, false, 0, std::nullopt},
        {"the polling", 1330, false, 0, std::nullopt},
        {"the watch under a view", 2330, false, 0, std::nullopt},
        {"exactly a trip's length", 4330, false, 0, std::nullopt},
        {"longer than a trip", 6331, false, 0, 2001},
        {"the own fetch, 6 s on the line", 7000, true, 13000, std::nullopt},
        {"after the fetch's build", 14000, false, 0, std::nullopt},
        {"the own fetch after a long span ends it", 20000, true, 26000, 6000},
        {"after that fetch", 27000, false, 0, std::nullopt},
    };
    RecordingSight sight;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.ownFetch) {
            EXPECT_EQ(sight.ownFetchBegins(s.atMs), s.blind);
            sight.ownFetchEnds(s.fetchEndMs);
        } else {
            EXPECT_EQ(sight.seen(s.atMs), s.blind);
        }
    }
}

}  // namespace
