// The pause button pressed twice, whatever the line is doing as the presses come: a reply coming
// in, the one-second pause after a trip's record, the start procedure, the terminal or modem
// window, a file dialog, a view. Each press does what the button showed as it was pressed, and
// nothing the line does meanwhile or afterwards undoes it. Checked against the converter: once
// a press has paused, it hears no live-state request and the status line says trips are not
// recorded; once one has resumed, it is asked again within a moment and the note is gone.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QLocale>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "link/ui/terminal_forms.h"
#include "support/modal_watch.h"
#include "trip_recording_fixture.h"
#include "wizard/ui/wizard_page.h"

namespace {

constexpr int RecordSamples = 200;   // 11602 bytes, about 6 s on the line
constexpr int IntoMs = 1000;         // the first press, this far into what the line does
constexpr int BetweenMs = 200;       // the second press after the first, while it still does it
constexpr int QuietMs = 3000;        // how long a paused converter hears no live-state request
// A resumed converter is asked within this: the polling's next tick, or a view's trip watch.
constexpr int AskedWithinMs = 2000;
const QString PauseNote = QStringLiteral("Pause: Fahrten werden nicht aufgezeichnet !");

// What the line is doing as the first press comes.
enum class Doing {
    Polling,
    RecordingsRecord,   // the automatic recording's trip record coming in
    TripBuild,          // the one-second pause after it: the commands are held
    RecordByHand,       // "Grafik holen"'s record coming in
    BuildByHand,        // the one-second pause after it, its view to come
    WholeLog,           // the whole event log coming in (service menu)
    NewestLog,          // the event log view's newest part coming in
    StartAfterReset,
    TerminalWindow,
    ModemWindow,
    FileDialog,         // a modal wait: the open dialog of a parameter file stands
    PageView,           // the installation page open, closed again after the presses
    Wizard,             // the commissioning wizard, cancelled after the presses
    ReconnectPending,   // the converter answers again while the reconnect a release armed is due
};

// When the second press comes.
enum class Second {
    While,        // while the line still does it
    InTheBuild,   // in the one-second pause after the record (held there)
    After,        // once the line is done with it (a window or a view closed)
};

struct PressCase {
    const char* name;
    Doing doing;
    Second second;
    // The button shows "I I" as the first press comes (a pause); under a view or a dialog that
    // stopped the polling it shows ">" (resume).
    bool firstPauses = true;
};
std::ostream& operator<<(std::ostream& os, const PressCase& c) { return os << c.name; }

const PressCase pressCases[] = {
    {"Polling", Doing::Polling, Second::While},
    {"Polling_ThenAfter", Doing::Polling, Second::After},
    {"RecordingsRecord", Doing::RecordingsRecord, Second::While},
    {"RecordingsRecord_ThenInItsBuild", Doing::RecordingsRecord, Second::InTheBuild},
    {"RecordingsRecord_ThenAfter", Doing::RecordingsRecord, Second::After},
    {"TripBuild", Doing::TripBuild, Second::While},
    {"TripBuild_ThenAfter", Doing::TripBuild, Second::After},
    // After it the graph's view stands, without the button's bar.
    {"RecordByHand", Doing::RecordByHand, Second::While},
    {"RecordByHand_ThenInItsBuild", Doing::RecordByHand, Second::InTheBuild},
    {"BuildByHand", Doing::BuildByHand, Second::While},
    {"WholeLog", Doing::WholeLog, Second::While, false},
    {"WholeLog_ThenAfter", Doing::WholeLog, Second::After, false},
    {"NewestLog", Doing::NewestLog, Second::While, false},
    {"NewestLog_ThenAfter", Doing::NewestLog, Second::After, false},
    {"StartAfterReset", Doing::StartAfterReset, Second::While},
    {"StartAfterReset_ThenAfter", Doing::StartAfterReset, Second::After},
    {"TerminalWindow", Doing::TerminalWindow, Second::While},
    {"TerminalWindow_ThenAfter", Doing::TerminalWindow, Second::After},
    {"ModemWindow", Doing::ModemWindow, Second::While},
    {"ModemWindow_ThenAfter", Doing::ModemWindow, Second::After},
    {"FileDialog", Doing::FileDialog, Second::While, false},
    {"FileDialog_ThenAfter", Doing::FileDialog, Second::After, false},
    {"PageView", Doing::PageView, Second::While, false},
    {"PageView_ThenAfter", Doing::PageView, Second::After, false},
    {"Wizard", Doing::Wizard, Second::While, false},
    {"Wizard_ThenAfter", Doing::Wizard, Second::After, false},
    {"ReconnectPending", Doing::ReconnectPending, Second::While},
    {"ReconnectPending_ThenAfter", Doing::ReconnectPending, Second::After},
};

class PausePress : public TripRecordingE2E, public ::testing::WithParamInterface<PressCase> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        TripRecordingE2E::SetUp();
    }

    Line& line() { return p->program.link().line(); }
    bool receiving(ReceptionKind kind) { return line().reception() && line().reception()->kind == kind; }
    QString status() { return statusBox(QStringLiteral("Text_Option3")); }
    int liveStateRequests() const { return int(sim.commands().count(QStringLiteral("AZ?"))); }
    std::string why()
    {
        const auto& sw = p->st.sw;
        return QStringLiteral("online %1, owner %2, reception %3, link paused %4, polling %5, paused by button %6, "
                              "view %7, button '%8', line '%9' | %10")
            .arg(sw.Online)
            .arg(int(LineOwner(sw.Owner)))
            .arg(line().reception().has_value())
            .arg(bool(sw.LinkPaused))
            .arg(bool(sw.PollingActive))
            .arg(bool(sw.PausedByButton))
            .arg(int(p->frame.view()))
            .arg(p->frame.field(Fld::Command_Pause).text)
            .arg(status())
            .arg(sim.commands().join(' ').right(400))
            .toStdString();
    }

    // The button pressed as the technician presses it: "I I" pauses, ">" resumes. Taken at once,
    // or held while a pause holds the commands.
    void press()
    {
        const bool pauses = p->frame.field(Fld::Command_Pause).text != QStringLiteral(">");
        presses_.push_back(pauses);
        ASSERT_TRUE(p->commands.run(Ctl::Command_Pause) || p->st.sw.LinkPaused) << "the press refused | " << why();
    }
    // The first press, and the second while the line still does what it does.
    void pressTwice()
    {
        press();
        runFor(BetweenMs);
        press();
    }

    // The line back with the polling loop, no reply coming in, the commands free.
    bool settled()
    {
        const auto& sw = p->st.sw;
        return !line().reception() && !sw.LinkPaused && sw.Owner == LineOwner::Polling && !sw.StartupInProgress
               && !p->frame.startRunning() && sw.Online;
    }
    // What the button, the converter and the status line show once the line has settled: as the
    // last press showed the button.
    void expectTheLastPressHeld(const char* when)
    {
        ASSERT_FALSE(presses_.empty());
        ASSERT_TRUE(runUntil([&] { return settled(); }, 30000)) << when << ": the line never settled | " << why();
        EXPECT_EQ(p->frame.field(Fld::Command_Pause).text, presses_.back() ? ">" : "I I")
            << when << ": the button does not show it | " << why();
        const int asked = liveStateRequests();
        if (presses_.back()) {
            runFor(QuietMs);
            EXPECT_EQ(liveStateRequests(), asked)
                << when << ": the converter is asked for its live state under the pause | " << why();
            EXPECT_TRUE(status().contains(PauseNote)) << when << ": no pause note | " << why();
        } else {
            EXPECT_TRUE(runUntil([&] { return liveStateRequests() > asked; }, AskedWithinMs))
                << when << ": the converter is not asked for its live state again | " << why();
            EXPECT_TRUE(runUntil([&] { return !status().contains(PauseNote); }, 1000))
                << when << ": the pause note stands | " << why();
        }
    }

    // The line brought to doing `d`; `during` runs while it does, `inTheBuild` (the record rows)
    // in the one-second pause after its record; then what the technician opened is closed again.
    void whileTheLine(Doing d, const std::function<void()>& during, const std::function<void()>& inTheBuild)
    {
        switch (d) {
        case Doing::Polling: during(); break;
        case Doing::RecordingsRecord:
        case Doing::TripBuild: {
            paceOnTheClock(QStringLiteral("AZA"));
            tripUntilItsFetch(RecordSamples, 3000);
            ASSERT_TRUE(runUntil([&] { return receiving(ReceptionKind::TripRecord); }, 3000)) << why();
            if (d == Doing::RecordingsRecord) {
                runFor(IntoMs);
                during();
            }
            ASSERT_TRUE(runUntil([&] { return !line().reception() && p->st.sw.LinkPaused; }, 15000)) << why();
            runFor(200);
            if (d == Doing::TripBuild)
                during();
            if (inTheBuild)
                inTheBuild();
            break;
        }
        case Doing::RecordByHand:
        case Doing::BuildByHand: {
            // The converter's trip, kept by the recording, fetched again by hand.
            const QStringList before = tripFiles();
            tripUntilItsFetch(30, 3000);
            ASSERT_TRUE(waitForNewFile(before)) << why();
            paceOnTheClock(QStringLiteral("AZA"));
            ASSERT_TRUE(p->commands.run(Ctl::Command5)) << why();
            ASSERT_TRUE(runUntil([&] { return receiving(ReceptionKind::TripRecord); }, 3000)) << why();
            runFor(IntoMs / 4);
            if (d == Doing::RecordByHand)
                during();
            ASSERT_TRUE(runUntil([&] { return !line().reception() && p->st.sw.LinkPaused; }, 15000)) << why();
            runFor(200);
            if (d == Doing::BuildByHand)
                during();
            if (inTheBuild)
                inTheBuild();
            break;
        }
        case Doing::WholeLog:
            enterServiceMode();
            sim.setEventCount(255);
            paceOnTheClock(QStringLiteral("AEA"));
            wholeLogComingIn(IntoMs);
            ASSERT_TRUE(receiving(ReceptionKind::EventLogAll)) << why();
            during();
            break;
        case Doing::NewestLog:
            paceOnTheClock(QStringLiteral("AEB"));
            ASSERT_TRUE(p->commands.run(Ctl::Command3)) << why();
            ASSERT_TRUE(runUntil([&] { return receiving(ReceptionKind::EventLogNewest); }, 3000)) << why();
            runFor(IntoMs / 4);
            during();
            break;
        case Doing::StartAfterReset:
            // Pressed while the start still holds the line (its identification).
            ASSERT_TRUE(p->commands.run(Ctl::Command_Reset)) << why();
            runFor(IntoMs / 10);
            ASSERT_EQ(p->st.sw.Owner, LineOwner::Start) << why();
            during();
            ASSERT_EQ(p->st.sw.Owner, LineOwner::Start) << why();
            break;
        case Doing::TerminalWindow:
        case Doing::ModemWindow: {
            const bool terminal = d == Doing::TerminalWindow;
            if (terminal)
                enterServiceMode();
            ASSERT_TRUE(p->commands.run(terminal ? Ctl::Menü_Terminal : Ctl::Command8)) << why();
            const FormId form = terminal ? FormName::Terminal_Emulation : FormName::Terminalfenster_minimiert;
            ASSERT_TRUE(p->frame.isShown(form)) << why();
            runFor(IntoMs);
            during();
            runFor(IntoMs);
            QWidget* w = p->mainWindow.registry().existing(form);
            ASSERT_NE(w, nullptr);
            if (terminal)
                static_cast<Form_Terminal_Emulation*>(w)->button(QStringLiteral("Command_Schließen"))->click();
            else
                static_cast<Form_Terminalfenster_minimiert*>(w)->button(QStringLiteral("Command_schließen"))->click();
            break;
        }
        case Doing::FileDialog: {
            NextDialog dialog;
            dialog.answer([&] {
                runFor(IntoMs);
                during();
                runFor(IntoMs);
            });
            ASSERT_TRUE(p->commands.run(Ctl::Command10)) << why();
            EXPECT_EQ(dialog.answered(), 1) << why();
            break;
        }
        case Doing::PageView:
            ASSERT_TRUE(p->commands.run(Ctl::Command4)) << why();
            runFor(IntoMs);
            during();
            runFor(IntoMs);
            ASSERT_TRUE(p->commands.run(Ctl::Command_Schließen)) << why();
            break;
        case Doing::Wizard: {
            ASSERT_TRUE(p->commands.run(Ctl::Command_Wizard)) << why();
            ASSERT_TRUE(p->frame.isShown(FormName::Wizzard_001)) << why();
            runFor(IntoMs);
            during();
            runFor(IntoMs);
            auto* page = static_cast<WizardPage*>(p->mainWindow.registry().existing(FormName::Wizzard_001));
            ASSERT_NE(page, nullptr);
            page->cancelButton()->click();
            break;
        }
        case Doing::ReconnectPending: {
            // The live state's replies lost until the link is offline; the pause pressed then and
            // released once they are whole again: the converter answers at once, and the
            // reconnect the release armed is due 10 s later.
            sim::Faults lost;
            lost.silent = true;
            sim.setFaultsFor(QStringLiteral("AZ?"), lost);
            ASSERT_TRUE(runUntil([&] { return !p->st.sw.Online; }, 15000)) << why();
            ASSERT_TRUE(p->commands.run(Ctl::Command_Pause)) << why();
            runFor(IntoMs);
            sim.clearFaultsFor(QStringLiteral("AZ?"));
            ASSERT_TRUE(p->commands.run(Ctl::Command_Pause)) << why();
            ASSERT_TRUE(runUntil([&] { return p->st.sw.Online; }, 3000)) << why();
            ASSERT_TRUE(p->timers.isTimerEnabled(LinkTimer::Timer_Reconnect)) << why();
            runFor(IntoMs);
            during();
            ASSERT_TRUE(runUntil([&] { return !p->timers.isTimerEnabled(LinkTimer::Timer_Reconnect); }, 12000))
                << why();
            break;
        }
        }
    }

    std::vector<bool> presses_;   // each press: whether the button showed "I I" (a pause)
};

TEST_P(PausePress, EachPressHoldsWhateverTheLineIsDoing)
{
    const PressCase c = GetParam();
    startRecordingAll();
    switch (c.second) {
    case Second::While:
        whileTheLine(c.doing, [&] { pressTwice(); }, {});
        expectTheLastPressHeld("after the second press");
        break;
    case Second::InTheBuild:
        whileTheLine(c.doing, [&] { press(); }, [&] { press(); });
        expectTheLastPressHeld("after the second press, given in the record's build");
        break;
    case Second::After:
        whileTheLine(c.doing, [&] { press(); }, {});
        expectTheLastPressHeld("after the first press");
        press();
        expectTheLastPressHeld("after the second press");
        break;
    }
    // The button answers each press as it is given, held or not.
    EXPECT_EQ(presses_, (std::vector<bool>{c.firstPauses, !c.firstPauses})) << why();
}

INSTANTIATE_TEST_SUITE_P(Lines, PausePress, ::testing::ValuesIn(pressCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
