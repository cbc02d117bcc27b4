// Which boxes wait for their answer (and count as the program's modal waits meanwhile), and
// how boxes raised from timers stay off each other.
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "support/recording_reporter.h"

namespace {

struct Boxes : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    IntervalTimer timer{ctx.scheduler, QStringLiteral("raiser"), 100};

    void SetUp() override
    {
        ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        reporter.leaveNoticesOpen(true);   // nobody clicks
    }
    // Runs `raise` as the handler of a timer, as the link's steps run.
    void fromTimer(const std::function<void()>& raise)
    {
        timer.setHandler([this, raise] {
            timer.setEnabled(false);
            raise();
        });
        timer.setEnabled(true);
        ctx.scheduler.advance(100);
    }
    QStringList texts() const
    {
        QStringList l;
        for (const ReportedBox& b : reporter.boxes)
            l << b.text + (b.waited ? "/modal" : "/open");
        return l;
    }
};

struct WaitCase {
    const char* name;
    MsgButtons buttons;
    bool fromTimer;
    bool waits;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTest, OnlyInformationFromATimerGoesOnWithoutAnAnswer)
{
    const WaitCase& c = GetParam();
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ctx.clock.setManual(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    reporter.answerNext(MsgResult::Cancel);
    bool countedWhileOpen = false;   // among the program's modal waits
    reporter.whileAsking = [&] { countedWhileOpen = ctx.modalWaits.any(); };
    MsgResult answer = MsgResult::Yes;
    IntervalTimer t(ctx.scheduler, QStringLiteral("t"), 50, [&] {
        t.setEnabled(false);
        answer = reporter.show("Frage", "Titel", c.buttons);
    });
    if (c.fromTimer) {
        t.setEnabled(true);
        ctx.scheduler.advance(50);
    } else {
        answer = reporter.show("Frage", "Titel", c.buttons);
    }
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].waited, c.waits);
    // A box that waited carries the answer given; one that did not says Ok at once.
    EXPECT_EQ(answer, c.waits ? MsgResult::Cancel : MsgResult::Ok);
    EXPECT_EQ(countedWhileOpen, c.waits);
    EXPECT_FALSE(ctx.modalWaits.any());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WaitTest,
    ::testing::Values(WaitCase{"OkFromACommand", MsgButtons::Ok, false, true},
                      WaitCase{"OkFromATimer", MsgButtons::Ok, true, false},
                      WaitCase{"OkCancelFromATimer", MsgButtons::OkCancel, true, true},
                      WaitCase{"YesNoFromATimer", MsgButtons::YesNo, true, true},
                      WaitCase{"YesNoCancelFromACommand", MsgButtons::YesNoCancel, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boxes, ABoxOfAKindOnScreenIsNotOpenedAgainUntilItIsClosed)
{
    for (int i = 0; i < 5; ++i)
        fromTimer([&] {
            reporter.show("TimeOut", "COM1");
            reporter.show("TimeOut", "COM2");   // another port: another box
        });
    EXPECT_EQ(texts(), (QStringList{"TimeOut/open", "TimeOut/open"}));
    EXPECT_EQ(reporter.onScreen().size(), 2);
    EXPECT_EQ(reporter.mostOfOneKindOnScreen, 1);

    // A command's box of the same kind is not shown beside it either.
    EXPECT_EQ(reporter.show("TimeOut", "COM1"), MsgResult::Ok);
    EXPECT_EQ(reporter.boxes.size(), 2);

    reporter.closeNotices();
    fromTimer([&] { reporter.show("TimeOut", "COM1"); });
    EXPECT_EQ(reporter.boxes.size(), 3);
    EXPECT_FALSE(reporter.boxes[2].waited);
}

TEST_F(Boxes, ABoxFromATimerWaitsUntilAModalBoxHasClosed)
{
    // While the question is open its event loop runs the timers; their boxes queue behind it.
    reporter.whileAsking = [&] {
        fromTimer([&] {
            reporter.show("Verbindung", "COM1");
            reporter.show("Verbindung", "COM1");
            reporter.show("Status", "COM1");
        });
        EXPECT_EQ(reporter.boxes.size(), 1);   // only the question itself
        EXPECT_EQ(reporter.queued().size(), 2);
        EXPECT_TRUE(reporter.modalBoxOpen());
    };
    const MsgResult r = reporter.show("Überschreiben?", "Datei speichern", MsgButtons::YesNoCancel);
    EXPECT_EQ(r, MsgResult::Yes);
    EXPECT_EQ(texts(), (QStringList{"Überschreiben?/modal", "Verbindung/open", "Status/open"}));
    EXPECT_TRUE(reporter.queued().isEmpty());
    EXPECT_FALSE(reporter.modalBoxOpen());
}

// A box withdrawn while it waits behind a modal one never opens; one of that kind on screen
// and the others in the queue are left as they are.
TEST_F(Boxes, AQueuedBoxWithdrawnDoesNotOpen)
{
    fromTimer([&] { reporter.show("Verbindung", "COM1"); });
    bool withdrawn = false;
    bool again = true;
    reporter.whileAsking = [&] {
        fromTimer([&] {
            reporter.show("Verbindung", "COM2");
            reporter.show("Status", "COM2");
        });
        withdrawn = reporter.withdrawQueued("Verbindung", "COM2");
        again = reporter.withdrawQueued("Verbindung", "COM2");
    };
    reporter.show("Frage", "Titel", MsgButtons::OkCancel);
    EXPECT_TRUE(withdrawn);
    EXPECT_FALSE(again);
    EXPECT_FALSE(reporter.withdrawQueued("Verbindung", "COM1"));   // on screen, not queued
    EXPECT_EQ(texts(), (QStringList{"Verbindung/open", "Frage/modal", "Status/open"}));
    EXPECT_EQ(reporter.onScreen().size(), 2);
}

// A box withdrawn goes wherever it is: queued behind a modal box it never opens; on screen the
// program closes it, recorded apart from a click; not there, nothing happens. A box of another
// kind stays, and the kind withdrawn opens again when it is raised again.
struct WithdrawCase {
    const char* name;
    // Puts "Verbindung" (COM1) where the case has it and withdraws it; returns the answer.
    std::function<bool(Boxes&)> withdrawIt;
    bool answer;
    QStringList opened;      // the boxes opened by then
    QStringList withdrawn;   // those the program closed, with the count opened before each
};
void PrintTo(const WithdrawCase& c, std::ostream* os) { *os << c.name; }

struct Withdraw : Boxes, ::testing::WithParamInterface<WithdrawCase> {
    QStringList withdrawnTexts() const
    {
        QStringList l;
        for (const WithdrawnBox& b : reporter.withdrawn)
            l << b.text + "/" + b.title + "@" + QString::number(b.afterBoxes);
        return l;
    }
};

TEST_P(Withdraw, TakesTheBoxBackWhereverItIs)
{
    const WithdrawCase& c = GetParam();
    fromTimer([&] { reporter.show("Status", "COM1"); });   // another kind, on screen throughout
    EXPECT_EQ(c.withdrawIt(*this), c.answer);
    EXPECT_EQ(texts(), c.opened);
    EXPECT_EQ(withdrawnTexts(), c.withdrawn);
    EXPECT_TRUE(reporter.queued().isEmpty());
    ASSERT_FALSE(reporter.onScreen().isEmpty());
    EXPECT_EQ(reporter.onScreen().first().text, "Status");

    // Nothing of its kind is counted on screen any more: raised again, it opens.
    const qsizetype before = reporter.boxes.size();
    fromTimer([&] { reporter.show("Verbindung", "COM1"); });
    ASSERT_EQ(reporter.boxes.size(), before + 1);
    EXPECT_EQ(reporter.boxes.last().text, "Verbindung");
    EXPECT_TRUE(reporter.withdraw("Verbindung", "COM1"));
    EXPECT_FALSE(reporter.withdraw("Verbindung", "COM1"));   // gone already
}

INSTANTIATE_TEST_SUITE_P(
    Where, Withdraw,
    ::testing::Values(
        WithdrawCase{"Queued",
                     [](Boxes& b) {
                         bool answer = false;
                         b.reporter.whileAsking = [&] {
                             b.fromTimer([&] { b.reporter.show("Verbindung", "COM1"); });
                             answer = b.reporter.withdraw("Verbindung", "COM1");
                         };
                         b.reporter.show("Frage", "Titel", MsgButtons::OkCancel);
                         b.reporter.whileAsking = nullptr;
                         return answer;
                     },
                     true, {"Status/open", "Frage/modal"}, {}},
        WithdrawCase{"OnScreen",
                     [](Boxes& b) {
                         b.fromTimer([&] { b.reporter.show("Verbindung", "COM1"); });
                         return b.reporter.withdraw("Verbindung", "COM1");
                     },
                     true, {"Status/open", "Verbindung/open"}, {"Verbindung/COM1@2"}},
        WithdrawCase{"OnScreenBesideAModalBox",
                     [](Boxes& b) {
                         b.fromTimer([&] { b.reporter.show("Verbindung", "COM1"); });
                         bool answer = false;
                         b.reporter.whileAsking = [&] { answer = b.reporter.withdraw("Verbindung", "COM1"); };
                         b.reporter.show("Frage", "Titel", MsgButtons::OkCancel);
                         b.reporter.whileAsking = nullptr;
                         return answer;
                     },
                     true, {"Status/open", "Verbindung/open", "Frage/modal"}, {"Verbindung/COM1@3"}},
        WithdrawCase{"ClickedAwayBefore",
                     [](Boxes& b) {
                         b.fromTimer([&] { b.reporter.show("Verbindung", "COM1"); });
                         b.reporter.closeNotices();
                         b.fromTimer([&] { b.reporter.show("Status", "COM1"); });
                         return b.reporter.withdraw("Verbindung", "COM1");
                     },
                     false, {"Status/open", "Verbindung/open", "Status/open"}, {}},
        WithdrawCase{"NeverShown",
                     [](Boxes& b) { return b.reporter.withdraw("Verbindung", "COM1"); },
                     false, {"Status/open"}, {}},
        WithdrawCase{"OnlyUnderAnotherTitle",
                     [](Boxes& b) {
                         b.fromTimer([&] { b.reporter.show("Verbindung", "COM2"); });
                         const bool answer = b.reporter.withdraw("Verbindung", "COM1");
                         EXPECT_EQ(b.reporter.onScreen().size(), 2);
                         b.reporter.withdraw("Verbindung", "COM2");
                         return answer;
                     },
                     false, {"Status/open", "Verbindung/open"}, {"Verbindung/COM2@2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boxes, AQueuedBoxAlreadyOnScreenIsNotOpenedTwice)
{
    fromTimer([&] { reporter.show("Verbindung", "COM1"); });
    reporter.whileAsking = [&] { fromTimer([&] { reporter.show("Verbindung", "COM1"); }); };
    reporter.show("Frage", "Titel", MsgButtons::OkCancel);
    EXPECT_EQ(texts(), (QStringList{"Verbindung/open", "Frage/modal"}));
    EXPECT_EQ(reporter.onScreen().size(), 1);
}

}
