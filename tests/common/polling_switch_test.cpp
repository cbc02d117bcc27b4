// The cyclic polling's switch and the pause button's pause: the button's pause ends with its
// release, or with the polling resumed by a view or dialog that paused it over the pause; a pause
// pressed since the polling was last paused stands whatever else resumes it (the view's close,
// the start procedure, the reconnect).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_state.h"

namespace {

enum class Step {
    PausePressed,
    ReleasePressed,
    PollingPaused,    // a view opens, a dialog or a view's own request stops the polling
    PollingResumed,   // a view closes, a dialog ends, the start procedure, the reconnect
};

struct SwitchCase {
    const char* what;
    std::vector<Step> steps;
    bool paused;   // the button's pause stands at the end
};

const SwitchCase switchCases[] = {
    {"the pause, then resumed by anything else", {Step::PausePressed, Step::PollingResumed}, true},
    {"the pause, released", {Step::PausePressed, Step::ReleasePressed}, false},
    {"a view over the pause, closed", {Step::PausePressed, Step::PollingPaused, Step::PollingResumed}, false},
    {"in a view: released, paused, the view closed",
     {Step::PollingPaused, Step::ReleasePressed, Step::PausePressed, Step::PollingResumed}, true},
    {"in a view over the pause: released, paused, the view closed",
     {Step::PausePressed, Step::PollingPaused, Step::ReleasePressed, Step::PausePressed, Step::PollingResumed},
     true},
    {"in a view: released, the view closed", {Step::PollingPaused, Step::ReleasePressed, Step::PollingResumed},
     false},
    {"a view's request again after the pause in it, the view closed",
     {Step::PollingPaused, Step::PausePressed, Step::PollingPaused, Step::PollingResumed}, false},
    {"the pause through two resumptions, then released",
     {Step::PausePressed, Step::PollingResumed, Step::PollingResumed, Step::ReleasePressed}, false},
};

TEST(PollingSwitch, ThePauseButtonsPauseEndsOnlyWithItsReleaseOrAViewOpenedOverIt)
{
    for (const SwitchCase& c : switchCases) {
        SCOPED_TRACE(c.what);
        Switches sw;
        sw.setPollingActive(true);
        for (Step s : c.steps) {
            switch (s) {
            case Step::PausePressed: sw.pauseByButton(); break;
            case Step::ReleasePressed: sw.resumeByButton(); break;
            case Step::PollingPaused: sw.setPollingActive(false); break;
            case Step::PollingResumed: sw.setPollingActive(true); break;
            }
            // Nothing is polled while the button's pause stands.
            EXPECT_FALSE(sw.PausedByButton && sw.PollingActive);
        }
        EXPECT_EQ(bool(sw.PausedByButton), c.paused);
        if (c.steps.back() != Step::PollingPaused) {
            EXPECT_EQ(bool(sw.PollingActive), !c.paused);
        }
    }
}

}  // namespace
