// Test runner: a headless QApplication around GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include "support/modal_watch.h"

namespace {
// A watch for a window that never came ends with its test: it must not answer a later test's.
class EndModalWatches : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { endModalWatches(); }
};
}  // namespace

int main(int argc, char** argv)
{
    // The waits of the tests on the line (tests/support/virtual_time.h) are short and many:
    // a sleep ends when asked, not up to 50 us later.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndModalWatches);
    return RUN_ALL_TESTS();
}
