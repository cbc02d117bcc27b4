// The wizard's run on the main window's logical frame: the entry and its refusals, the page
// order, the cancel and the finish with its commit.
#include <gtest/gtest.h>

#include "wizard/wizard_navigation.h"
#include "wizard_rig.h"

namespace {
const QString Status = FormName::Statusanzeige;
const QString Offline = QStringLiteral("Sie sind offline, der Assistent kann nicht ausgeführt werden !");
const QString NoSet =
    QStringLiteral("Es ist kein Parametersatz geladen, der Assistent kann nicht ausgeführt werden !");

struct WizardFlowTest : ::testing::Test, WizardRig {
    QString pauseCaption() const { return frame.field(Fld::Command_Pause).text; }
    QString pauseTip() const { return frame.field(Fld::Command_Pause).toolTip; }
    bool wizardButton() const { return frame.control(Ctl::Command_Wizard).enabled; }

    // Started, then shown `page` as the page order would.
    void startOn(const QString& page)
    {
        flow.start();
        ASSERT_TRUE(flow.running());
        frame.setShown(FormName::Wizzard_001, false);
        frame.setShown(page, true);
        pages.calls.clear();
    }
};
}

// Each way the entry is refused leaves everything as it was: polling, the pause button, the
// wizard button, the windows and the working copy.
TEST_F(WizardFlowTest, EntryGates)
{
    const struct {
        const char* name;
        bool statusShown;
        bool online;
        bool setAccepted;
        QString message;   // empty: none
        bool starts;
    } cases[] = {
        {"status display hidden", false, true, true, {}, false},
        {"offline", true, false, true, Offline, false},
        {"offline without a set", true, false, false, Offline, false},
        {"online without a set", true, true, false, NoSet, false},
        {"online with a set", true, true, true, {}, true},
    };
    for (const auto& c : cases) {
        WizardRig rig;
        if (c.setAccepted)
            rig.acceptSet();
        rig.st.sw.Online = c.online;
        if (!c.statusShown) {
            rig.frame.setShown(Status, false);
            rig.frame.setShown(FormName::Ereignislog, true);
        }
        const QStringList windowsBefore = rig.frame.shownWindows();
        const WizardCopies copiesBefore = rig.flow.copies();
        rig.flow.start();

        EXPECT_EQ(rig.flow.running(), c.starts) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(rig.reporter.boxes.isEmpty()) << c.name;
        } else {
            ASSERT_EQ(rig.reporter.boxes.size(), 1) << c.name;
            EXPECT_EQ(rig.reporter.boxes[0].text, c.message) << c.name;
            EXPECT_EQ(rig.reporter.boxes[0].title, QStringLiteral("Inbetriebnahme Assistent"));
            EXPECT_EQ(rig.reporter.boxes[0].buttons, MsgButtons::Ok);
        }
        if (c.starts)
            continue;
        EXPECT_TRUE(rig.st.sw.PollingActive) << c.name;
        EXPECT_EQ(rig.frame.field(Fld::Command_Pause).text, QStringLiteral("I I")) << c.name;
        EXPECT_EQ(rig.frame.field(Fld::Command_Pause).toolTip, QStringLiteral("Pause")) << c.name;
        EXPECT_TRUE(rig.frame.control(Ctl::Command_Wizard).enabled) << c.name;
        QStringList windowsAfter = rig.frame.shownWindows();
        QStringList before = windowsBefore;
        windowsAfter.sort();
        before.sort();
        EXPECT_EQ(windowsAfter, before) << c.name;
        EXPECT_EQ(rig.flow.copies(), copiesBefore) << c.name;
        EXPECT_TRUE(rig.pages.calls.isEmpty()) << c.name;
    }
}

TEST_F(WizardFlowTest, EntryPausesPollingLoadsTheCopyAndShowsTheWelcomePage)
{
    acceptSet();
    set.model().setValue(Var::ParCalibrationMode, 3);
    flow.savePage().no();   // a previous run's answer
    flow.start();

    EXPECT_FALSE(st.sw.PollingActive);
    EXPECT_FALSE(wizardButton());
    EXPECT_EQ(pauseCaption(), QStringLiteral(">"));
    EXPECT_EQ(pauseTip(), QStringLiteral("Übertragung fortsetzen"));
    EXPECT_EQ(shownWizardPages(), QStringList{FormName::Wizzard_001});
    EXPECT_FALSE(frame.isShown(Status));
    EXPECT_EQ(frame.view(), MainView::Wizard);
    // The copy holds the model (mode 3 as mode 1) before the pages show it.
    EXPECT_EQ(flow.copies().WizEncoderPulsesPerRev, 1024);
    EXPECT_EQ(flow.copies().WizBrakingDistanceV1, 800);
    EXPECT_EQ(flow.copies().WizCalibrationMode, 1);
    EXPECT_EQ(pages.calls, QStringList({"show", "reset"}));
    EXPECT_TRUE(flow.savePage().resultText().isEmpty());
    EXPECT_FALSE(flow.savePage().forwardEnabled());
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(WizardFlowTest, EntryInEnglishShowsTheEnglishPauseTip)
{
    acceptSet();
    st.sw.LanguageCode = 1;
    flow.start();
    EXPECT_EQ(pauseTip(), QStringLiteral("resume"));
}

// Each row of the page order: "weiter" shows the next page and hides its own, "zurück" the
// previous one; the ends do nothing.
TEST_F(WizardFlowTest, PageOrder)
{
    acceptSet();
    const struct {
        const char16_t* page;
        const char16_t* next;
        const char16_t* previous;
    } order[] = {
        {u"Form_Wizzard_001", u"Form_Wizzard_001a", nullptr},
        {u"Form_Wizzard_001a", u"Form_Wizzard_002", u"Form_Wizzard_001"},
        {u"Form_Wizzard_002", u"Form_Wizzard_003", u"Form_Wizzard_001"},
        {u"Form_Wizzard_003", u"Form_Wizzard_004", u"Form_Wizzard_002"},
        {u"Form_Wizzard_004", u"Form_Wizzard_005", u"Form_Wizzard_003"},
        {u"Form_Wizzard_005", u"Form_Wizzard_006", u"Form_Wizzard_004"},
        {u"Form_Wizzard_006", u"Form_Wizzard_007", u"Form_Wizzard_005"},
        {u"Form_Wizzard_007", nullptr, u"Form_Wizzard_006"},
    };
    ASSERT_EQ(wizardSteps().size(), std::size(order));
    for (const auto& row : order) {
        const QString page = QString::fromUtf16(row.page);
        for (bool forward : {true, false}) {
            const char16_t* target = forward ? row.next : row.previous;
            startOn(page);
            const bool moved = forward ? flow.forward(page) : flow.back(page);
            EXPECT_EQ(moved, target != nullptr) << page.toStdString() << forward;
            const QString expected = target ? QString::fromUtf16(target) : page;
            EXPECT_EQ(shownWizardPages(), QStringList{expected}) << page.toStdString() << forward;
            EXPECT_EQ(pages.calls, target ? QStringList{QStringLiteral("apply ") + page} : QStringList())
                << page.toStdString();
            flow.cancel(expected);
        }
    }
}

TEST_F(WizardFlowTest, ForwardRulesAndTheFinishPage)
{
    const struct {
        const char16_t* page;
        ForwardRule rule;
    } rules[] = {
        {u"Form_Wizzard_001", ForwardRule::Always},
        {u"Form_Wizzard_001a", ForwardRule::AfterSaveAnswer},
        {u"Form_Wizzard_002", ForwardRule::BothConfirmations},
        {u"Form_Wizzard_003", ForwardRule::Always},
        {u"Form_Wizzard_004", ForwardRule::AnySpeedUsed},
        {u"Form_Wizzard_005", ForwardRule::Always},
        {u"Form_Wizzard_006", ForwardRule::Always},
        {u"Form_Wizzard_007", ForwardRule::Never},
    };
    for (const auto& r : rules) {
        const WizardStep* s = wizardStep(QString::fromUtf16(r.page));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->forward, r.rule) << QString::fromUtf16(r.page).toStdString();
    }
    EXPECT_EQ(wizardStep(FormName::Statusanzeige), nullptr);
    // Only the last page finishes.
    acceptSet();
    startOn(FormName::Wizzard_006);
    EXPECT_FALSE(flow.finish(FormName::Wizzard_006));
    EXPECT_FALSE(st.req.WriteParamsRequest);
    EXPECT_TRUE(flow.running());
}

// A step never leads to a page the program does not have: the page stays.
TEST_F(WizardFlowTest, NoStepToAMissingPage)
{
    acceptSet();
    pages.missing << FormName::Wizzard_005;
    startOn(FormName::Wizzard_004);
    EXPECT_FALSE(flow.forward(FormName::Wizzard_004));
    EXPECT_EQ(shownWizardPages(), QStringList{FormName::Wizzard_004});
    EXPECT_TRUE(flow.back(FormName::Wizzard_004));
    EXPECT_EQ(shownWizardPages(), QStringList{FormName::Wizzard_003});
}

// An entry refused in a box of the page stops the step where it is.
TEST_F(WizardFlowTest, ARefusedEntryStopsEveryStep)
{
    acceptSet();
    const ParameterModel before = set.model();
    startOn(FormName::Wizzard_007);
    pages.refuseEntry = true;
    EXPECT_FALSE(flow.back(FormName::Wizzard_007));
    EXPECT_FALSE(flow.finish(FormName::Wizzard_007));
    EXPECT_EQ(shownWizardPages(), QStringList{FormName::Wizzard_007});
    EXPECT_EQ(set.model(), before);
    EXPECT_FALSE(st.req.WriteParamsRequest);
    EXPECT_FALSE(st.sw.PollingActive);
    EXPECT_TRUE(flow.running());
}

// The cancel is one behaviour on every page: the model untouched, polling and the pause button
// back, the wizard button enabled, the status display instead of the page. The copy keeps its
// edits until the next entry loads the model again.
TEST_F(WizardFlowTest, CancelOnAnyPageLeavesTheModelAsItWas)
{
    acceptSet();
    const ParameterModel before = set.model();
    for (const WizardStep& s : wizardSteps()) {
        const QString& page = s.page.name();
        startOn(page);
        flow.copies().WizBrakingDistanceV1 = 4321;
        flow.copies().WizRatedPower = 999;
        flow.cancel(page);

        EXPECT_EQ(set.model(), before) << page.toStdString();
        EXPECT_FALSE(flow.running());
        EXPECT_TRUE(st.sw.PollingActive);
        EXPECT_FALSE(st.req.WriteParamsRequest);
        EXPECT_FALSE(st.sw.ParamSetChanged);
        EXPECT_TRUE(wizardButton());
        EXPECT_EQ(pauseCaption(), QStringLiteral("I I"));
        EXPECT_EQ(pauseTip(), QStringLiteral("Pause"));
        EXPECT_TRUE(frame.isShown(Status));
        EXPECT_TRUE(shownWizardPages().isEmpty()) << page.toStdString();
        EXPECT_EQ(frame.view(), MainView::Home);
        EXPECT_EQ(pages.calls, QStringList{QStringLiteral("drop ") + page});
        EXPECT_EQ(flow.copies().WizBrakingDistanceV1, 4321);
    }
    EXPECT_TRUE(parameterPages.shown.empty());
    flow.start();
    EXPECT_EQ(flow.copies().WizBrakingDistanceV1, 800);
    EXPECT_EQ(flow.copies().WizRatedPower, before.value(Var::ParRatedPower));
}

TEST_F(WizardFlowTest, CancelInEnglishGivesTheEnglishPauseTip)
{
    acceptSet();
    st.sw.LanguageCode = 1;
    startOn(FormName::Wizzard_003);
    flow.cancel(FormName::Wizzard_003);
    EXPECT_EQ(pauseTip(), QStringLiteral("halt"));
}

// The stator picture that page 005 opens goes with the wizard, by cancel and by finish; a step
// between the pages leaves it open.
TEST_F(WizardFlowTest, TheStatorPictureClosesWithTheWizard)
{
    const QString picture = FormName::Statorwiderstand;
    acceptSet();
    startOn(FormName::Wizzard_005);
    frame.setShown(picture, true);
    ASSERT_TRUE(flow.forward(FormName::Wizzard_005));
    EXPECT_TRUE(frame.isShown(picture));
    flow.cancel(FormName::Wizzard_006);
    EXPECT_FALSE(frame.isShown(picture));

    startOn(FormName::Wizzard_007);
    frame.setShown(picture, true);
    ASSERT_TRUE(flow.finish(FormName::Wizzard_007));
    EXPECT_FALSE(frame.isShown(picture));
}

// The finish commits the copy, raises the write, gives polling and the pause button back and
// shows the status display; the parameter pages are shown the committed values.
TEST_F(WizardFlowTest, FinishCommitsThenRaisesTheWrite)
{
    acceptSet();
    const ParameterModel before = set.model();
    startOn(FormName::Wizzard_007);
    flow.copies().WizBrakingDistanceV1 = 1230;
    flow.copies().WizEncoderTracks = 0;
    flow.copies().WizDecelerationV0 = 777;
    ASSERT_TRUE(flow.finish(FormName::Wizzard_007));

    EXPECT_EQ(set.model().value(Var::ParBrakingDistanceV1), 1230);
    EXPECT_EQ(set.model().value(Var::ParEncoderTracks), 0);
    EXPECT_EQ(set.model().value(Var::ParDecelerationV0), before.value(Var::ParDecelerationV0));
    EXPECT_TRUE(st.sw.ParamSetChanged);
    EXPECT_TRUE(st.req.WriteParamsRequest);
    EXPECT_TRUE(st.sw.PollingActive);
    EXPECT_TRUE(wizardButton());
    EXPECT_EQ(pauseCaption(), QStringLiteral("I I"));
    EXPECT_EQ(pauseTip(), QStringLiteral("Pause"));
    EXPECT_TRUE(frame.isShown(Status));
    EXPECT_TRUE(shownWizardPages().isEmpty());
    EXPECT_FALSE(flow.running());
    ASSERT_EQ(parameterPages.shown.size(), 1u);
    EXPECT_EQ(parameterPages.shown[0].value(Var::ParBrakingDistanceV1), 1230);
    EXPECT_EQ(parameterPages.encoderInputs, 1);
    EXPECT_EQ(pages.calls, QStringList{QStringLiteral("apply ") + FormName::Wizzard_007});
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// A copy that cannot be committed is reported; nothing is written, no write is raised and the
// wizard stays where it was.
TEST_F(WizardFlowTest, AFailedCommitChangesNothing)
{
    acceptSet();
    const ParameterModel before = set.model();
    startOn(FormName::Wizzard_007);
    flow.copies().WizRatedPower = 500;
    flow.copies().WizFluxBoostF0 = 40;
    flow.copies().WizSpeedCtrlILimit = 256;
    EXPECT_FALSE(flow.finish(FormName::Wizzard_007));

    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Wizard"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Wizard Fertigstellen\r\n6\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_TRUE(reporter.boxes[0].text.contains(QStringLiteral("WizSpeedCtrlILimit")));
    EXPECT_EQ(set.model(), before);
    EXPECT_FALSE(st.req.WriteParamsRequest);
    EXPECT_FALSE(st.sw.ParamSetChanged);
    EXPECT_FALSE(st.sw.PollingActive);
    EXPECT_FALSE(wizardButton());
    EXPECT_EQ(shownWizardPages(), QStringList{FormName::Wizzard_007});
    EXPECT_TRUE(parameterPages.shown.empty());
    EXPECT_TRUE(flow.running());
}
