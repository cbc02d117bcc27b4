// The tests' watch for a modal window: it answers the window that comes, once; one that nothing
// came for stops when its holder stops it, drops or goes, or when its test ends, answers no
// later window and lets go of everything it held (a watch that held itself outlived the program
// as a leak).
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "support/modal_watch.h"

namespace {

// The event loop turned for `ms` (a watch polls every 10 ms).
void turnFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A modal dialog raised now; it closes itself after `standMs` unless answered. True when the
// watch answered it.
bool dialogAnswered(int standMs = 300)
{
    QDialog d;
    bool closedByItself = false;
    QTimer::singleShot(standMs, &d, [&] {
        closedByItself = true;
        d.reject();
    });
    d.exec();
    return !closedByItself;
}

TEST(ModalWatch, AnswersTheWindowThatComesOnceAndLetsGoOfWhatItHeld)
{
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    int acted = 0;
    whenModalOpen<QDialog>([held = std::move(held), &acted](QDialog* d) {
        ++acted;
        d->reject();
    });
    EXPECT_TRUE(dialogAnswered());
    EXPECT_FALSE(dialogAnswered(100)) << "a watch answers one window only";
    EXPECT_EQ(acted, 1);
    turnFor(50);
    EXPECT_TRUE(watched.expired()) << "the watch still holds what it held after it acted";
}

struct Ending {
    const char* name;
    // Sets a watch that holds `held`, then ends it (or not) as its holder or the test would.
    std::function<void(std::shared_ptr<int> held)> setAndEnd;
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class ModalWatchEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(ModalWatchEnding, AWatchNothingCameForAnswersNoLaterWindowAndLetsGo)
{
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    GetParam().setAndEnd(std::move(held));
    turnFor(50);   // polled a few times, nothing came
    EXPECT_TRUE(watched.expired()) << "an ended watch still holds what it held";
    EXPECT_FALSE(dialogAnswered(100)) << "an ended watch answered a later window";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ModalWatchEnding,
    ::testing::Values(
        Ending{"StoppedByItsHolder",
               [](std::shared_ptr<int> held) {
                   whenModalOpen<QDialog>([held](QDialog* d) { d->reject(); }).stop();
               }},
        Ending{"ItsTestEnded",
               [](std::shared_ptr<int> held) {
                   whenModalOpen<QDialog>([held](QDialog* d) { d->reject(); });
                   endModalWatches();
               }},
        Ending{"NextDialogDropped",
               [](std::shared_ptr<int> held) {
                   static NextDialog dialog;   // outlives the case: only the drop ends it
                   dialog.answer([held] {});
                   dialog.drop();
               }},
        Ending{"NextDialogAnsweringAnew",
               [](std::shared_ptr<int> held) {
                   static NextDialog dialog;
                   dialog.answer([held] {});
                   dialog.answer({});   // the new watch stands; the first is gone
                   dialog.drop();
               }},
        Ending{"NextDialogGone",
               [](std::shared_ptr<int> held) {
                   NextDialog dialog;
                   dialog.answer([held] {});
               }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST(ModalWatch, NextDialogAnswersWhileItStandsAndCountsIt)
{
    NextDialog dialog;
    bool stoodOpen = false;
    dialog.answer([&] { stoodOpen = QApplication::activeModalWidget() != nullptr; });
    EXPECT_TRUE(dialogAnswered());
    EXPECT_TRUE(stoodOpen);
    EXPECT_EQ(dialog.answered(), 1);
    EXPECT_FALSE(dialogAnswered(100));
    EXPECT_EQ(dialog.answered(), 1);
}

}  // namespace
