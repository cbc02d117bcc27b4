// A message box inside a polling tick runs a nested event loop: the watchdog that fires in it
// must not restart the start procedure under the tick's feet, only after the tick has ended.
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "support/qt_print.h"

namespace {

// A box that stays open for a while, serving events as a modal box does.
class ModalBoxReporter : public RecordingReporter {
public:
    explicit ModalBoxReporter(ProgramState*& state) : state_(state) {}
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons,
                   MsgIcon icon) override
    {
        const MsgResult r = RecordingReporter::show(text, title, buttons, icon);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < openMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (state_ && state_->sw.StartupInProgress)
                restartedWhileOpen = true;
        }
        return r;
    }
    int openMs = 0;
    bool restartedWhileOpen = false;

private:
    ProgramState*& state_;
};

TEST_F(ProgramE2E, WatchdogInsideABoxOfATickRestartsOnlyAfterTheTick)
{
    ProgramState* state = nullptr;
    ModalBoxReporter modal(state);
    program = std::make_unique<Program>(modal, dir.filePath(QStringLiteral("korqmt4.ini")));
    p = std::make_unique<ProgramParts>(*program);
    program->onEnd = [this] { ++ended; };
    state = &p->st;

    // Every parameter reply fails its sum: no set is accepted, so a write is refused with a box.
    sim::Faults badSet;
    badSet.badSum = true;
    badSet.onlyFor = QStringLiteral("AP?");
    sim.setFaults(badSet);
    program->start();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(p->st.sw.Online);
    ASSERT_EQ(p->st.sw.StartupInProgress, 0);
    ASSERT_FALSE(p->params.hasAcceptedSet());

    // The box stays open longer than the watchdog's 5 s.
    modal.openMs = 6000;
    p->st.req.WriteParamsRequest = true;
    ASSERT_TRUE(runUntil([&] { return !modal.boxes.isEmpty(); }, 2000));
    EXPECT_EQ(modal.boxes.first().text, QStringLiteral("Kein Parametersatz geladen - nichts gesendet !"));
    EXPECT_FALSE(modal.restartedWhileOpen);
    // The watchdog did fire in the box; the start procedure follows the tick.
    ASSERT_TRUE(runUntil([&] { return p->st.sw.StartupInProgress == 1; }, 1000));
    EXPECT_EQ(modal.boxes.size(), 1);
    // ... and brings the link back.
    ASSERT_TRUE(runUntil([&] { return p->st.sw.Online && p->st.sw.StartupInProgress == 0; }, 6000));
    EXPECT_FALSE(p->st.sw.CommBusy);
}

}
